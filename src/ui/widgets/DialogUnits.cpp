#include "ui/widgets/DialogUnits.h"

#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zuv::ui {

namespace {

// The default font the forms were drawn at (9 point Sans at 96 dots per inch): its average
// letter width and its line height in pixels.
constexpr double DefaultLetterWidth = 7.405;
constexpr double DefaultLineHeight = 13.969;

// Room in a title bar beside the caption, in lines of the title font: the window's glyph, up to
// three buttons and the gaps around them.
constexpr int TitleBarLines = 6;

double LetterWidth(const QFontMetricsF& metrics) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return metrics.horizontalAdvance(letters) / static_cast<double>(letters.size());
}

int Scaled(int given, double factor) {
    return static_cast<int>(std::lround(given * factor));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    across_ = std::max(1.0, LetterWidth(metrics) / DefaultLetterWidth);
    down_ = std::max(1.0, metrics.height() / DefaultLineHeight);
}

DialogUnits::DialogUnits(const QWidget& widget) : DialogUnits(widget.window()->font()) {}

int DialogUnits::X(int across) const {
    return Scaled(across, across_);
}

int DialogUnits::Y(int down) const {
    return Scaled(down, down_);
}

QPoint DialogUnits::Point(const QPoint& given) const {
    return {X(given.x()), Y(given.y())};
}

QSize DialogUnits::Size(const QSize& given) const {
    return {X(given.width()), Y(given.height())};
}

QRect DialogUnits::Place(const QRect& given) const {
    const int left = X(given.x());
    const int top = Y(given.y());
    return {left, top, X(given.x() + given.width()) - left, Y(given.y() + given.height()) - top};
}

int DialogUnits::TitleWidth(const QWidget& window) {
    QFont title = window.font();
    title.setBold(true);
    const QFontMetricsF metrics(title);
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(window.windowTitle()) +
                                      TitleBarLines * metrics.height()));
}

void PlaceInFont(QWidget& control, const QRect& given) {
    control.setGeometry(DialogUnits(control).Place(given));
}

void SizeInFont(QWidget& form, const QSize& given) {
    form.resize(DialogUnits(form).Size(given));
}

void FixSizeInFont(QWidget& form, const QSize& given) {
    form.setFixedSize(DialogUnits(form).Size(given));
}

} // namespace zuv::ui
