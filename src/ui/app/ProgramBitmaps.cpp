/*
 * Loads pixmaps from the program's Qt resources, upper-casing bitmap names first, and cuts a glyph
 * strip into an icon.
 */
#include "ui/app/ProgramBitmaps.h"

namespace zuv::ui {

QPixmap LoadProgramBitmap(const QString& name) {
    return QPixmap(QStringLiteral(":/bitmaps/") + name.toUpper());
}

QPixmap LoadProgramPicture(const QString& name) {
    return QPixmap(QStringLiteral(":/pictures/") + name);
}

QIcon IconFromGlyphs(const QPixmap& bitmap, int glyphs) {
    if (bitmap.isNull())
        return QIcon();
    if (glyphs < 1)
        glyphs = 1;
    // Equal slices: a 32-pixel strip of 2 glyphs gives two 16-pixel slices, the second from x 16.
    const int width = bitmap.width() / glyphs;
    QIcon icon(bitmap.copy(0, 0, width, bitmap.height()));
    if (glyphs > 1)
        icon.addPixmap(bitmap.copy(width, 0, width, bitmap.height()), QIcon::Disabled);
    return icon;
}

} // namespace zuv::ui
