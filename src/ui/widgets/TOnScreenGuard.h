#pragma once
// Watches the application's windows as they are shown and keeps each one wholly on its screen:
// once before the window appears, with the frame the window manager drew around windows so far,
// and again once the window manager has framed it, with its own frame.
#include <QMargins>
#include <QObject>

class QCoreApplication;
class QWidget;
class QWindow;

namespace zuv::ui {

class TOnScreenGuard : public QObject {
    Q_OBJECT
public:
    // Watches the application's events from now on.
    explicit TOnScreenGuard(QCoreApplication* application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Showing(QWindow& handle, QWidget& window);
    void Framed(QWindow& handle, QWidget& window);
    QMargins KnownFrame();
    static void Fit(QWidget& window, const QMargins& frame);

    QMargins lastFrame_;
};

} // namespace zuv::ui
