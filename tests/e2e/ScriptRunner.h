#pragma once
// Runs a click script inside the program, on its GUI thread. Each step waits until the window or
// control it names is there and usable, then acts as a person would; a step that does not come
// about in time ends the run at once. Every window that appears is saved as a picture, and the
// course of the run goes line by line into a report file.
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScriptStep.h"

class QWidget;

namespace zuv::test {

class ScriptRunner : public QObject {
    Q_OBJECT
public:
    ScriptRunner(std::vector<ScriptStep> steps, const std::string& reportPath,
                 std::string shotPrefix, QObject* parent);

    void Start();

private:
    // An empty Waiting lets the step go ahead with its Action (which may be empty).
    struct Attempt {
        std::string Waiting;
        std::function<void()> Action;
    };
    using Args = std::vector<QString>;

    void Tick();
    void Schedule();
    Attempt Try(const ScriptStep& step);
    void NoteNewWindows();
    void SaveShot(QWidget& window, const QString& name);
    [[noreturn]] void Fail(const std::string& reason);
    void Report(const std::string& line);

    QWidget* FindWindow(const QString& titleOrName) const;
    QWidget* FindControl(const QString& name) const;

    Attempt Window(const Args& args);
    Attempt Caption(const Args& args);
    Attempt Click(const Args& args);
    Attempt Type(const Args& args);
    Attempt Key(const Args& args);
    Attempt Pick(const Args& args);
    Attempt Menu(const Args& args);
    Attempt Expect(const Args& args);
    Attempt Unseen(const Args& args);
    Attempt Shot(const Args& args);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    std::ofstream report_;
    std::string shotPrefix_;
    int shotCount_ = 0;
    QPointer<QWidget> current_;
    // The windows showing at the last look, with their titles.
    std::set<std::pair<const QWidget*, QString>> pictured_;
    std::set<QString> seenNames_;
    std::chrono::steady_clock::time_point stepStarted_;
};

} // namespace zuv::test
