#pragma once
// The keyboard state as the platform's asynchronous query reports it: Held while a key is down,
// PressedSinceQuery when it went down since the last query of that key. Qt offers no such
// query, so one application-wide filter watches every key event.
#include <QObject>
#include <cstdint>
#include <unordered_map>

namespace zuv::ui {

class TAsyncKeyState : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t Held = 0x8000;
    static constexpr uint16_t PressedSinceQuery = 0x0001;

    // Starts watching, once per application.
    static void Install();
    // The state of a Qt::Key; clears its PressedSinceQuery bit.
    static uint16_t Query(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TAsyncKeyState(QObject* owner) : QObject(owner) {}

    static TAsyncKeyState* instance_;
    std::unordered_map<int, uint16_t> keys_;
};

} // namespace zuv::ui
