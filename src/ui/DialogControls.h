#pragma once
// Small helpers shared by the dialogs: placing controls at their given places, the examples of
// the hexadecimal-and-text notation, centring on the screen and showing a refused action.
#include <QRect>
#include <QString>
#include <exception>

class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zuv::ui {

class THexEdit;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);
THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& text, const QRect& place);
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place);

// The group "Examples" that the fill and search dialogs show beside their data field.
QGroupBox* AddNotationExamples(QWidget* parent, const QRect& place);

// Top and left at the screen's halves minus the form's halves.
void CentreOnScreen(QWidget& form);

// An error that stopped a user's action, in a box captioned with the application's name.
void ShowRefusal(const std::exception& error);

} // namespace zuv::ui
