#pragma once
// Small helpers shared by the dialogs: placing controls at their given places, wide enough for
// their captions in the font they show them in, the examples of the hexadecimal-and-text notation.
#include <QRect>
#include <QString>
#include <QStyleOptionButton>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zuv::ui {

class THexEdit;

// The style option a push button paints itself with (Qt keeps its own builder protected).
QStyleOptionButton PushButtonOption(const QPushButton& button);
// The width at which the control shows its caption and glyph whole in its own font.
int CaptionWidth(const QWidget& control);
// Widens the control to that width; never narrows it.
void WidenToCaption(QWidget& control);
// Widens the window so that its title bar shows its caption whole.
void WidenToTitle(QWidget& window);
// Grows a word-wrapped label to the height its text needs at its width, and its parent with it,
// moving the controls below the label down: a text wraps differently in every font.
void GrowToWrappedText(QLabel& label);

// The places are given at the default font and taken in the parent's font.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);
THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& text, const QRect& place);
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place);

// The group "Examples" that the fill and search dialogs show beside their data field.
QGroupBox* AddNotationExamples(QWidget* parent, const QRect& place);

} // namespace zuv::ui
