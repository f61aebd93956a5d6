#pragma once
// Works a chain of modal windows from inside their own event loops: each step runs on the next
// modal window that comes up, in order (a file dialog, then the options form, ...).
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace zuv::test {

class ModalSteps : public QObject {
public:
    using Step = std::function<void(QWidget&)>;

    ModalSteps() {
        connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    ~ModalSteps() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " modal steps never ran"; }
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    ModalSteps& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    // Some modal window came up and no step was left for it.
    bool Unexpected() const { return unexpected_; }
    size_t Pending() const { return steps_.size(); }
    // The window titles of every modal window seen, in order.
    const QStringList& Titles() const { return titles_; }

protected:
    // A window that was handled and hides again may come up for another step.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == last_ && event->type() == QEvent::Hide) {
            last_->removeEventFilter(this);
            last_ = nullptr;
        }
        return false;
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_)
            return;
        last_ = modal;
        titles_ << modal->windowTitle();
        modal->installEventFilter(this);
        if (steps_.empty()) {
            unexpected_ = true;
            modal->close();
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*modal);
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QStringList titles_;
    bool unexpected_ = false;
};

template <class Widget> Widget& ChildOf(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

// The file dialog's step: the file chosen under the filter (1 is the first), then accepted.
inline ModalSteps::Step ChooseFile(const std::string& path, int filterIndex) {
    return [path, filterIndex](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectNameFilter(dialog.nameFilters().value(filterIndex - 1));
        dialog.selectFile(QString::fromStdString(path));
        static_cast<QDialog&>(dialog).accept(); // through the public slot
    };
}

// The options form's OK.
inline ModalSteps::Step PressOk() {
    return [](QWidget& form) { ChildOf<QPushButton>(form, "OKBtn").click(); };
}

} // namespace zuv::test
