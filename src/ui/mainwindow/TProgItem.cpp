/*
 * Builds one chooser entry from a loaded driver by copying its path and name and picking a
 * thumbnail, with two fallbacks so the entry still has a picture when the driver gives none.
 */
#include "ui/mainwindow/TProgItem.h"

#include "framework/libraries/TProgDLL.h"
#include "ui/app/ProgramBitmaps.h"

namespace zuv::ui {

namespace {

QPixmap ThumbnailOf(const TProgDLL& driver) {
    QPixmap bitmap;
    const std::vector<uint8_t>& thumbnail = driver.Thumbnail();
    // An empty thumbnail and bytes that Qt cannot decode both fall through to the program's own
    // bitmap.
    if (!thumbnail.empty() &&
        bitmap.loadFromData(thumbnail.data(), static_cast<uint>(thumbnail.size())))
        return bitmap;
    bitmap = LoadProgramBitmap(QStringLiteral("NOPIC"));
    if (!bitmap.isNull())
        return bitmap;
    // Used only when the program bitmap is missing too: a blank white square of the chooser's
    // size.
    bitmap = QPixmap(TProgItem::ThumbnailSize, TProgItem::ThumbnailSize);
    bitmap.fill(Qt::white);
    return bitmap;
}

} // namespace

TProgItem::TProgItem(TProgDLL& driver)
    : libraryPath_(driver.LibraryPath()), programmerName_(driver.GetProgrammerName()),
      bitmap_(ThumbnailOf(driver)) {}

} // namespace zuv::ui
