#pragma once
// Whether a window lies whole on top of the screen as the person saw it when pressing the key or
// button that started the present command: shown, not minimised, and no other window over any
// part of it. The window manager's stacking from just before that press counts, not the one
// after it raised the window pressed in, so a key and a click on the same screen are judged
// alike, however the windows came to lie as they do; a command that no press of the X server's
// started (a program's call) is judged by the screen as it is. Where the window system does not
// say how it stacks its windows (Qt's offscreen platform, a window manager that does not announce
// it), a shown window that is not minimised counts as on top.
#include <QObject>
#include <QWidget>
#include <optional>

#include "ui/widgets/TStackingFeed.h"
#include "ui/widgets/TStackingHistory.h"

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
    TStackingHistory history_;
    TStackingFeed feed_{history_};
    // The X server's time of the press whose command may be running; none when the last press
    // came from elsewhere or its command has run.
    std::optional<uint32_t> press_;
};

} // namespace zuv::ui
