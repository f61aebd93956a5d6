#pragma once
// Runs a click script inside the program, on its GUI thread. Each step waits until the window or
// control it names is there and usable, then acts as a person would; a step that does not come
// about in time ends the run at once. Every window that appears is saved as a picture, and the
// course of the run goes line by line into a report file. The steps can also check that every
// button and menu item of a window was used.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/OtherProgramWindow.h"
#include "e2e/PointerClick.h"
#include "e2e/ScriptStep.h"

class QAbstractButton;
class QAction;
class QMenu;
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
    QAbstractButton* FindButton(const QString& name) const;
    QMenu* FindMenu(const QString& name) const;
    // A command a person used: the button of a window, the item of a menu.
    void Used(const QWidget& window, const QAbstractButton& button);
    void Used(const QMenu* menu, const QAction& item);

    Attempt Window(const Args& args);
    Attempt Caption(const Args& args);
    Attempt Click(const Args& args);
    Attempt MouseClick(const Args& args);
    Attempt TitleBar(const Args& args);
    Attempt Whole(const Args& args);
    bool Settled(const QWidget& window);
    Attempt Type(const Args& args);
    Attempt Key(const Args& args);
    Attempt Pick(const Args& args);
    Attempt Menu(const Args& args);
    Attempt Expect(const Args& args);
    Attempt Unseen(const Args& args);
    Attempt Shot(const Args& args);
    Attempt Gone(const Args& args);
    Attempt Log(const Args& args);
    Attempt Clipboard(const Args& args);
    Attempt Grid(const Args& args);
    Attempt Wheel(const Args& args);
    Attempt Active(const Args& args);
    Attempt Keyboard(const Args& args);
    Attempt Press(const Args& args);
    Attempt OnTop(const Args& args);
    Attempt Under(const Args& args);
    Attempt Unmapped(const Args& args);
    Attempt Minimise(const Args& args);
    Attempt Cover(const Args& args);
    Attempt Uncover(const Args& args);
    Attempt Greyed(const Args& args);
    Attempt GreyedItem(const Args& args);
    Attempt Walked(const Args& args);
    void CheckWalked();
    Attempt Focus(const Args& args);
    Attempt Selected(const Args& args);
    Attempt Select(const Args& args);
    Attempt Pointer(const Args& args);
    Attempt Drag(const Args& args);
    Attempt Popup(const Args& args);
    Attempt Offer(const Args& args);
    Attempt Picture(const Args& args);
    Attempt Looks(const Args& args);
    // A control of the current window (a button by its caption or name, another control by its
    // name), enabled in a window the window manager has placed, for the pointer; else null, and
    // what is awaited.
    QWidget* ControlForPointer(const QString& name, Attempt& waiting);
    Attempt ClickControl(const QString& name, PointerButton button, int clicks);
    QWidget* ControlToPicture(const QString& name, Attempt& waiting);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    std::ofstream report_;
    std::string shotPrefix_;
    int shotCount_ = 0;
    QPointer<QWidget> current_;
    // The windows showing at the last look, with their titles.
    std::set<std::pair<const QWidget*, QString>> pictured_;
    std::set<QString> seenNames_;
    // The buttons and menu items the steps used, as "window/button" and "menu/item".
    std::set<QString> used_;
    // The windows whose buttons and menu items must all have been used by the end of the run.
    std::vector<QString> walked_;
    std::chrono::steady_clock::time_point stepStarted_;
    // The frame a window had at the last poll, and for how many polls it kept it.
    QRect settledFrame_;
    int settledTicks_ = 0;
    // For how many polls on end the X server named the awaited window as the active one.
    int keyboardTicks_ = 0;
    // The window of another program that the steps put over one of the program's.
    std::unique_ptr<OtherProgramWindow> otherWindow_;
    // The controls' pictures as the screen showed them, by name.
    std::map<QString, QImage> pictures_;
};

} // namespace zuv::test
