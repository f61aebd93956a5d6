#pragma once
// The program's own pictures, kept as Qt resources: the bitmaps named as the program names them
// ("ENABLED", "DISABLED", "NOPIC", "GENFUNCTICON") and the larger pictures of its forms.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zuv::ui {

// The bitmap of that name; a null pixmap when the program has none of that name.
QPixmap LoadProgramBitmap(const QString& name);

// The picture of that name (About, SplashBackground, VadezevoSplash, DezadSplash).
QPixmap LoadProgramPicture(const QString& name);

// A button icon from a bitmap of glyphs side by side: the first shows the enabled button, the
// second (when there is one) the disabled button.
QIcon IconFromGlyphs(const QPixmap& bitmap, int glyphs);

} // namespace zuv::ui
