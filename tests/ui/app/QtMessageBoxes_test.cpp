#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/MessageBox.h"
#include "ui/app/QtMessageBoxes.h"

using namespace zuv::platform;

namespace {

// Runs the check on the box once it is up, then presses the given button (or Return).
int AnswerBox(const MessageBoxRequest& request, std::function<void(QMessageBox&)> check,
              QMessageBox::StandardButton press = QMessageBox::NoButton) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        check(*box);
        if (press == QMessageBox::NoButton)
            box->defaultButton()->click();
        else
            box->button(press)->click();
    });
    zuv::ui::InstallQtMessageBoxes();
    const int answer = ShowMessageBox(request);
    SetMessageBoxHandler(nullptr);
    return answer;
}

} // namespace

TEST(QtMessageBoxes, ShowsCaptionTextIconAndButtons) {
    const MessageBoxRequest request{"Are you sure?", "Confirm", MsgButtons::YesNo, MsgIcon::Warning,
                                    1};
    const int answer = AnswerBox(request, [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Confirm");
        EXPECT_EQ(box.text(), "Are you sure?");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    });
    EXPECT_EQ(answer, IdNo);
}

TEST(QtMessageBoxes, AnswersWithTheButtonPressed) {
    const struct {
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, IdOk},
        {MsgButtons::YesNoCancel, QMessageBox::Cancel, IdCancel},
        {MsgButtons::AbortRetryIgnore, QMessageBox::Ignore, IdIgnore},
        {MsgButtons::RetryCancel, QMessageBox::Retry, IdRetry},
    };
    for (const auto& c : cases) {
        const MessageBoxRequest request{"text", "caption", c.buttons, MsgIcon::Error, 0};
        EXPECT_EQ(AnswerBox(
                      request,
                      [](QMessageBox& box) { EXPECT_EQ(box.icon(), QMessageBox::Critical); },
                      c.press),
                  c.answer);
    }
}

// Activated as a window manager would, which may take its time.
bool MakeActive(QWidget& window) {
    return QTest::qWaitFor([&window] {
        QApplication::setActiveWindow(&window);
        return QApplication::activeWindow() == &window;
    });
}

// A window asks twice in a row, the second box right after the first is answered (Program with
// nothing loaded): the second box keeps the keyboard until it is answered, also on a window system
// that activates whatever window the program asks for, and the window that asked has it after.
TEST(QtMessageBoxes, TheSecondOfTwoBoxesInARowKeepsTheKeyboard) {
    QWidget asker;
    asker.setWindowTitle(QStringLiteral("asker"));
    asker.show();
    ASSERT_TRUE(MakeActive(asker));
    AnswerBox({"Are you sure?", "Confirm", MsgButtons::YesNo, MsgIcon::None, 0},
              [](QMessageBox&) {});
    QString keyboard; // the window that has it while the second box shows
    AnswerBox({"No data?", "Warning: No file loaded", MsgButtons::YesNo, MsgIcon::Warning, 0},
              [&keyboard](QMessageBox&) {
                  QTest::qWait(100); // the window system does what it was asked
                  const QWidget* active = QApplication::activeWindow();
                  keyboard = active ? active->windowTitle() : QString();
              });
    EXPECT_EQ(keyboard.toStdString(), "Warning: No file loaded");
    EXPECT_TRUE(QTest::qWaitFor([&asker] { return QApplication::activeWindow() == &asker; }));
}

// The main window opens a dialog that belongs to another window, as its load goes through the
// buffer editor; the dialog closes, the window manager hands the keyboard to the dialog's owner,
// and the load's success box comes up: it belongs to the main window, which has the keyboard again
// once the box is gone.
TEST(QtMessageBoxes, ABoxBelongsToTheWindowThatAskedWhichHasTheKeyboardAfterIt) {
    zuv::ui::InstallQtMessageBoxes();
    QWidget asker;
    QWidget owner;
    asker.setObjectName(QStringLiteral("asker"));
    owner.setObjectName(QStringLiteral("owner"));
    asker.show();
    owner.show();
    ASSERT_TRUE(MakeActive(asker));
    QDialog dialog(&owner);
    QTimer::singleShot(0, [&] {
        dialog.accept();
        EXPECT_TRUE(MakeActive(owner));
    });
    dialog.exec();
    const QWidget* parent = nullptr;
    AnswerBox({"File loaded successfully.", "Success", MsgButtons::Ok, MsgIcon::None, 0},
              [&parent](QMessageBox& box) { parent = box.parentWidget(); });
    EXPECT_EQ(parent, &asker);
    EXPECT_TRUE(QTest::qWaitFor([&asker] { return QApplication::activeWindow() == &asker; }))
        << "the keyboard stays with "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : "no window");
}
