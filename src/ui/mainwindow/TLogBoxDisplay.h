#pragma once
// The main window's log pane as the log's display: one line of the pane per log line. A line is
// shown as UTF-8 when it is valid UTF-8, else one character per byte (Latin-1); either way a line
// read back has the bytes it was written with. New lines wait and reach the pane together once
// the program is back in its event loop, so a library that logs a million lines in one call
// costs little per line; until then the log sees them as it wrote them.
#include <QObject>
#include <deque>
#include <string>

#include "framework/log/TLogDisplay.h"

class QPlainTextEdit;

namespace zuv::ui {

class TLogBoxDisplay : public QObject, public TLogDisplay {
    Q_OBJECT
public:
    explicit TLogBoxDisplay(QPlainTextEdit& logBox) : logBox_(logBox) {}

    int Count() const override;
    std::string Line(int index) const override;
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void DeleteFirst() override;
    void Append(const std::string& line) override;

    // Puts the waiting lines into the pane now.
    void Flush();
    // Empties the pane and forgets every line.
    void Clear();

private:
    // Once per turn of the event loop.
    void PostFlush();
    void KeepTheViewAtTheStart();

    QPlainTextEdit& logBox_;
    // The lines as written: those in the pane (less the ones to go at the next flush), then those
    // still waiting for it.
    std::deque<std::string> shown_;
    std::deque<std::string> waiting_;
    int dropFromPane_ = 0;
    bool flushPosted_ = false;
};

} // namespace zuv::ui
