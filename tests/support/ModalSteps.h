#pragma once
// Works a chain of modal windows from inside their own event loops: each step runs on the next
// modal window that comes up, in order (a file dialog, then the options form, ...).
// A step that fails (an assertion, an exception) closes its window and every modal window after
// it, so that the test ends at once with the step's message; so does a window that its step left
// up for longer than a step may take.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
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
    // How long a window may stay up after its step ran; a step acts at once.
    static constexpr qint64 PatienceMs = 10000;

    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal == last_) {
            if (!failed_ && sinceStep_.isValid() && sinceStep_.elapsed() > PatienceMs)
                Fail(*modal,
                     "still open " + std::to_string(PatienceMs / 1000) + " s after its step ran");
            return;
        }
        last_ = modal;
        titles_ << modal->windowTitle();
        modal->installEventFilter(this);
        sinceStep_.invalidate();
        if (failed_ || steps_.empty()) {
            unexpected_ = !failed_;
            modal->close();
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        Run(step, *modal);
    }

    void Run(const Step& step, QWidget& modal) {
        const QPointer<QWidget> window = &modal;
        const bool failedBefore = ::testing::Test::HasFailure();
        try {
            step(modal);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the step threw: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "the step threw";
        }
        if (!window)
            return;
        if (!failedBefore && ::testing::Test::HasFailure())
            Fail(*window, "its step failed");
        else
            sinceStep_.start();
    }

    // Ends the chain: this window closes, and so does every modal window after it.
    void Fail(QWidget& modal, const std::string& why) {
        failed_ = true;
        ADD_FAILURE() << "modal window \"" << modal.windowTitle().toStdString()
                      << "\" closed: " << why;
        steps_.clear();
        modal.close();
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    QStringList titles_;
    QElapsedTimer sinceStep_;
    bool unexpected_ = false;
    bool failed_ = false;
};

// The window's child of that name; a step or test without it fails (it throws) instead of
// following a null pointer.
template <class Widget> Widget& ChildOf(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    if (!widget)
        throw std::runtime_error("\"" + window.windowTitle().toStdString() + "\" has no " + name);
    return *widget;
}

// The file dialog's filter of a file type ("Intel HEX (*.hex *.ihx)"), found by the type's
// name, so that another type in the list moves nothing.
inline QString NameFilterOf(const QFileDialog& dialog, const std::string& typeName) {
    const QString start = QString::fromStdString(typeName) + " (";
    for (const QString& filter : dialog.nameFilters()) {
        if (filter.startsWith(start))
            return filter;
    }
    throw std::runtime_error("the file dialog offers no type " + typeName);
}

// The file dialog's step: the file chosen under the filter of its type, then accepted.
inline ModalSteps::Step ChooseFile(const std::string& path, const std::string& typeName) {
    return [path, typeName](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectNameFilter(NameFilterOf(dialog, typeName));
        dialog.selectFile(QString::fromStdString(path));
        static_cast<QDialog&>(dialog).accept(); // through the public slot
    };
}

// The file dialog's step as a person types a path: the type chosen, the whole path typed into
// the name field, then accepted; unlike ChooseFile, it also takes a file the dialog does not list.
inline ModalSteps::Step TypeFile(const std::string& path, const std::string& typeName) {
    return [path, typeName](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectNameFilter(NameFilterOf(dialog, typeName));
        ChildOf<QLineEdit>(dialog, "fileNameEdit").setText(QString::fromStdString(path));
        static_cast<QDialog&>(dialog).accept();
    };
}

// The options form's OK.
inline ModalSteps::Step PressOk() {
    return [](QWidget& form) { ChildOf<QPushButton>(form, "OKBtn").click(); };
}

} // namespace zuv::test
