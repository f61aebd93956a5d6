#include "ui/mainwindow/TLogBoxDisplay.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace zuv::ui {

namespace {

QByteArrayView Bytes(const std::string& line) {
    return {line.data(), static_cast<qsizetype>(line.size())};
}

// The line as UTF-8 when it is valid UTF-8 (a byte-order mark kept as a character), else one
// character per byte.
QString Shown(const std::string& line) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(Bytes(line));
    return utf8.hasError() ? QString::fromLatin1(Bytes(line)) : text;
}

} // namespace

int TLogBoxDisplay::Count() const {
    return static_cast<int>(shown_.size() + waiting_.size());
}

std::string TLogBoxDisplay::Line(int index) const {
    const auto at = static_cast<size_t>(index);
    return at < shown_.size() ? shown_.at(at) : waiting_.at(at - shown_.size());
}

void TLogBoxDisplay::DeleteFirst() {
    if (!shown_.empty()) {
        shown_.pop_front();
        ++dropFromPane_;
        PostFlush();
    } else if (!waiting_.empty()) {
        waiting_.pop_front();
    }
}

void TLogBoxDisplay::Append(const std::string& line) {
    waiting_.push_back(line);
    PostFlush();
}

void TLogBoxDisplay::PostFlush() {
    if (flushPosted_)
        return;
    flushPosted_ = true;
    QMetaObject::invokeMethod(this, &TLogBoxDisplay::Flush, Qt::QueuedConnection);
}

void TLogBoxDisplay::Flush() {
    flushPosted_ = false;
    if (dropFromPane_ > 0) {
        QTextCursor cursor(logBox_.document());
        if (shown_.empty()) {
            cursor.select(QTextCursor::Document);
        } else {
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, dropFromPane_);
        }
        cursor.removeSelectedText();
        dropFromPane_ = 0;
    }
    for (std::string& line : waiting_) {
        logBox_.appendPlainText(Shown(line));
        shown_.push_back(std::move(line));
    }
    waiting_.clear();
    KeepTheViewAtTheStart();
}

// A pane that was not shown while lines came brings its cursor into view when it shows again.
// At the end of a long line that would carry the view sideways, hiding every line's start; at
// the start of the last line, with the view at the lines' start, it shows the newest lines from
// their start. A person's selection stays.
void TLogBoxDisplay::KeepTheViewAtTheStart() {
    if (logBox_.isVisible() || logBox_.textCursor().hasSelection())
        return;
    logBox_.setTextCursor(QTextCursor(logBox_.document()->lastBlock()));
    logBox_.horizontalScrollBar()->setValue(0);
}

void TLogBoxDisplay::Clear() {
    shown_.clear();
    waiting_.clear();
    dropFromPane_ = 0;
    logBox_.clear();
}

} // namespace zuv::ui
