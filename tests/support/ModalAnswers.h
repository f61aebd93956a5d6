#pragma once
// Answers the modal windows that come up while a test runs, in order: each answer gets the
// next modal window. Every window that finds no answer left is closed and counted.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace zuv::test {

class ModalAnswers {
public:
    using Answer = std::function<void(QWidget&)>;

    ModalAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }

    ModalAnswers& Then(Answer answer) {
        answers_.push_back(std::move(answer));
        return *this;
    }
    size_t Pending() const { return answers_.size(); }
    int Unanswered() const { return unanswered_; }
    // The window titles of every modal window seen, in order.
    const QStringList& Titles() const { return titles_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_)
            return;
        last_ = modal;
        titles_ << modal->windowTitle();
        if (answers_.empty()) {
            ++unanswered_;
            modal->close();
            return;
        }
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(*modal);
    }

    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QWidget> last_;
    QStringList titles_;
    int unanswered_ = 0;
};

} // namespace zuv::test
