#pragma once
// Whether a window is the one on top, the one the person last worked in: it is the active window,
// or it was until the press that started the present command (a press in another window makes
// that one active and the window manager raises it before the program sees the press). A second
// press or key in another window since means that window has come over it.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zuv::ui {

class TTopWindowWatch : public QObject {
    Q_OBJECT
public:
    explicit TTopWindowWatch(QWidget& window);
    ~TTopWindowWatch() override;
    TTopWindowWatch(const TTopWindowWatch&) = delete;
    TTopWindowWatch& operator=(const TTopWindowWatch&) = delete;

    bool OnTop() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    // Presses and keys in other windows since this one was last active or worked in; one event
    // seen on its way from a control to the controls around it counts once.
    int inputsElsewhere_ = 0;
    const QEvent* lastInput_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

} // namespace zuv::ui
