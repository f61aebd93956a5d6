#pragma once
// The keyboard goes back to the window that asked once a box, a question or a dialog closes. The
// window manager hands it to whatever it chooses, often the owner of the window that closed: a
// dialog that the main window opens through the buffer editor would leave the editor with it.
// Watches every window of the application; one is made with the message boxes.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace zuv::ui {

class TKeyboardReturn : public QObject {
    Q_OBJECT
public:
    // Watches the application's windows from now on; the application forgets the watch when it
    // goes.
    explicit TKeyboardReturn(QObject* parent = nullptr);

    // The window that asks now: the newest modal window showing, else the window that is due to
    // get the keyboard back, else the window the person last worked in, else the active one; null
    // when none shows.
    QWidget* Asker() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(QWidget& window);
    void Hidden(QWidget& window);
    void GiveBack();

    // The last active window that is no modal one.
    QPointer<QWidget> worked_;
    // The modal windows showing, oldest first, each with the window that asked for it.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> modals_;
    // The window that gets the keyboard once no modal window shows any more.
    QPointer<QWidget> pending_;
};

} // namespace zuv::ui
