/*
 * Creates controls as children of the given parent, which owns and deletes them, at fixed pixel
 * rectangles. Each gets an object name, read as Latin-1, by which lookups such as findChild can
 * find it. The example group adds three rows of two labels, a notation and its meaning, and the
 * group owns those labels.
 */
#include "ui/DialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/THexEdit.h"

namespace zuv::ui {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    return label;
}

THexEdit* AddHexEdit(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* edit = new THexEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setText(text);
    edit->setGeometry(place);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

QGroupBox* AddNotationExamples(QWidget* parent, const QRect& place) {
    auto* group = new QGroupBox(QStringLiteral("Examples"), parent);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(place);
    const struct {
        const char* example;
        const char* meaning;
    } rows[] = {
        {"'string' ", "ASCII string"},
        {"1234", "Hex 0x12  0x34"},
        {"'string'0D0A", "string w/newline"},
    };
    // Rows sit 18 pixels apart from 18 down, so the tops are 18, 36 and 54; the example column
    // starts at x 10 (width 90) and the meaning at x 105 (width 110).
    int top = 18;
    for (const auto& row : rows) {
        (new QLabel(QString::fromLatin1(row.example), group))->setGeometry(10, top, 90, 16);
        (new QLabel(QString::fromLatin1(row.meaning), group))->setGeometry(105, top, 110, 16);
        top += 18;
    }
    return group;
}

} // namespace zuv::ui
