#pragma once
// Whether a window is the one on top, the one the person sees whole. Where the window system
// tells (an X server), what it shows decides: a window that another lies over is not on top. The
// window a press went to is the exception: the window manager raises it before the program sees
// the press, so for that one the window counts as it lay before the press, as last looked at
// when nothing of the person's was on its way (the window activated or worked in, another of the
// program's windows appearing, the program raising it).
// Without a window system to ask (Qt's offscreen platform) the program's own notion decides: the
// window is the active one, or it was until the press that started the present command; a second
// press or key in another window since means that window has come over it.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace zuv::ui {

class TTopWindowWatch : public QObject {
    Q_OBJECT
public:
    explicit TTopWindowWatch(QWidget& window);
    ~TTopWindowWatch() override;
    TTopWindowWatch(const TTopWindowWatch&) = delete;
    TTopWindowWatch& operator=(const TTopWindowWatch&) = delete;

    // The present command came from a press or key in the other window.
    bool OnTop(const QWidget& pressedIn) const;
    // The program brought the window up over the others.
    void Raised() { coveredBefore_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ActiveUntilThePress() const;
    void CountInput(QWidget& widget, const QEvent& event, bool here);
    void LookAtTheScreen();

    QWidget& window_;
    // Presses and keys in other windows since this one was last active or worked in; one event
    // seen on its way from a control to the controls around it counts once.
    int inputsElsewhere_ = 0;
    const QEvent* lastInput_ = nullptr;
    QPointer<QWidget> lastReceiver_;
    // Whether another window lay over this one when last looked at; none looked yet.
    bool coveredBefore_ = true;
    // The program's windows shown and not yet on the screen.
    QSet<const QObject*> appearing_;
};

} // namespace zuv::ui
