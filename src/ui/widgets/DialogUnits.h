#pragma once
// The forms give their places and sizes in pixels at the default font. These turn them into
// pixels of the font a window shows: across by the font's average letter width, down by its line
// height, each against the default font's, as dialog units do. A smaller font keeps the given
// sizes, so nothing shrinks below what the forms were drawn at.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zuv::ui {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    // In the font of the window that holds the widget.
    explicit DialogUnits(const QWidget& widget);

    int X(int across) const;
    int Y(int down) const;
    QPoint Point(const QPoint& given) const;
    QSize Size(const QSize& given) const;
    // Both edges are turned, so controls that were apart stay apart.
    QRect Place(const QRect& given) const;

    // The width a window needs to show the caption whole in its title bar, with the window
    // manager's glyph and buttons beside it; measured in the window's font made bold, which no
    // title font of a window manager outgrows.
    static int TitleWidth(const QWidget& window);

private:
    double across_;
    double down_;
};

// Sets the control's place, given at the default font, in its window's font.
void PlaceInFont(QWidget& control, const QRect& given);
// The form's size, given at the default font, in its font; fixed when the form is not sizeable.
void SizeInFont(QWidget& form, const QSize& given);
void FixSizeInFont(QWidget& form, const QSize& given);

} // namespace zuv::ui
