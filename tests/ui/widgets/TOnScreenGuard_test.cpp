#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "support/RectText.h"
#include "ui/widgets/WholeOnScreen.h"

using zuv::test::RectText;

namespace {

// The window system places a maximised, full-screen or minimised window itself: the guard that
// keeps windows on the screen leaves such a window alone, and it keeps the normal place it was
// given, the one it goes back to, even where that runs past the screen's edge.
TEST(TOnScreenGuard, LeavesMaximisedFullScreenAndMinimisedWindowsToTheWindowSystem) {
    zuv::ui::KeepWindowsOnScreen();
    // A window already up tells the guard the frame around windows.
    QWidget framed;
    framed.setGeometry(100, 100, 300, 200);
    framed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&framed));
    ASSERT_FALSE(framed.windowHandle()->frameMargins().isNull());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect pastTheRightEdge(screen.right() - 100, 100, 300, 200);
    for (const Qt::WindowState state :
         {Qt::WindowMaximized, Qt::WindowFullScreen, Qt::WindowMinimized}) {
        SCOPED_TRACE(state);
        QWidget window;
        window.setGeometry(pastTheRightEdge);
        window.setWindowState(state);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.windowState(), state);
        EXPECT_EQ(RectText(window.normalGeometry()), RectText(pastTheRightEdge));
    }

    // A window in its normal state is brought back whole.
    QWidget window;
    window.setGeometry(pastTheRightEdge);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << RectText(window.frameGeometry());
}

} // namespace
