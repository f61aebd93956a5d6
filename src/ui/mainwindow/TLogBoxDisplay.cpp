#include "ui/mainwindow/TLogBoxDisplay.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace zuv::ui {

// An empty pane still holds one empty block; log lines are never empty.
int TLogBoxDisplay::Count() const {
    const QTextDocument* document = logBox_.document();
    return document->isEmpty() ? 0 : document->blockCount();
}

std::string TLogBoxDisplay::Line(int index) const {
    return logBox_.document()->findBlockByNumber(index).text().toLatin1().toStdString();
}

void TLogBoxDisplay::BeginUpdate() {
    logBox_.setUpdatesEnabled(false);
}

void TLogBoxDisplay::EndUpdate() {
    logBox_.setUpdatesEnabled(true);
}

void TLogBoxDisplay::DeleteFirst() {
    if (Count() == 0)
        return;
    QTextCursor cursor(logBox_.document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    if (!cursor.hasSelection() || Count() == 1)
        cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void TLogBoxDisplay::Append(const std::string& line) {
    logBox_.appendPlainText(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

} // namespace zuv::ui
