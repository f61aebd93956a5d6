#pragma once
// One entry of the programmer chooser: a driver's library path, its programmer name and its
// thumbnail, kept after the driver itself has been unloaded again.
#include <QPixmap>
#include <string>

namespace zuv {
class TProgDLL;
}

namespace zuv::ui {

class TProgItem {
public:
    static constexpr int ThumbnailSize = 100;

    // The driver's "THUMB100" picture, else the program's "NOPIC", else an empty 100 x 100.
    explicit TProgItem(TProgDLL& driver);

    const std::string& LibraryPath() const { return libraryPath_; }
    const std::string& ProgrammerName() const { return programmerName_; }
    const QPixmap& Bitmap() const { return bitmap_; }

private:
    std::string libraryPath_;
    std::string programmerName_;
    QPixmap bitmap_;
};

} // namespace zuv::ui
