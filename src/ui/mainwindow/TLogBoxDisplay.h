#pragma once
// The main window's log pane as the log's display: one line of the pane per log line. Log lines
// are 8-bit text shown one character per byte (Latin-1), so a line read back from the pane has
// the bytes it was written with.
#include "framework/log/TLogDisplay.h"

class QPlainTextEdit;

namespace zuv::ui {

class TLogBoxDisplay : public TLogDisplay {
public:
    explicit TLogBoxDisplay(QPlainTextEdit& logBox) : logBox_(logBox) {}

    int Count() const override;
    std::string Line(int index) const override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void DeleteFirst() override;
    void Append(const std::string& line) override;

private:
    QPlainTextEdit& logBox_;
};

} // namespace zuv::ui
