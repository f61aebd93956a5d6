/*
 * Builds a fixed layout of labels, buttons, combo boxes, hex edits and a group of radio buttons as
 * children of the parent, so Qt's parent-child ownership keeps those created here. Each control is
 * positioned by PlaceInFont from a rectangle given as x, y, width and height.
 */
#include "ui/dialogs/SerializationControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

// Creates a combo box owned by the parent, names it and adds the items in the given order; an
// empty list leaves it without entries.
QComboBox* AddChoice(QWidget* parent, const char* name, const QStringList& items,
                     const QRect& place) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    PlaceInFont(*box, place);
    return box;
}

} // namespace

void AddSerializationControls(QWidget* parent) {
    AddLabel(parent, "SchemeLabel", QStringLiteral("Scheme"), {8, 10, 60, 17});
    // Starts empty; no scheme names are added here.
    AddChoice(parent, "SerializationScheme", {}, {70, 8, 180, 21});
    AddButton(parent, "SerialNew", QStringLiteral("New"), {260, 8, 60, 23});
    AddButton(parent, "SerialCopy", QStringLiteral("Copy"), {326, 8, 60, 23});
    AddButton(parent, "SerialDelete", QStringLiteral("Delete"), {392, 8, 60, 23});

    auto* types = new QGroupBox(QStringLiteral("Serialization type"), parent);
    types->setObjectName(QStringLiteral("SerializationType"));
    PlaceInFont(*types, {8, 40, 180, 136});
    const char* const typeNames[] = {"Incremental", "Walking Bit", "Registry Key", "File", "DLL"};
    // The five radio buttons are stacked 22 apart inside the group box, with tops at 20, 42, 64,
    // 86 and 108, so the last ends at 126, within the box's height of 136.
    int top = 20;
    for (const char* typeName : typeNames) {
        PlaceInFont(*new QRadioButton(QString::fromLatin1(typeName), types), {10, top, 160, 18});
        top += 22;
    }

    // Right-hand column: labels at x 200 and fields at x 310, each row 28 below the last, with
    // field tops from 42 to 154.
    AddLabel(parent, "BlockLengthLabel", QStringLiteral("Block length"), {200, 44, 100, 17});
    AddHexEdit(parent, "BlockLength", "00000001", {310, 42, 80, 21});
    AddLabel(parent, "AddressLabel", QStringLiteral("Starting address"), {200, 72, 100, 17});
    AddHexEdit(parent, "SerialAddress", "00000000", {310, 70, 80, 21});
    AddLabel(parent, "FillLabel", QStringLiteral("Fill pattern"), {200, 100, 100, 17});
    PlaceInFont(*new QLineEdit(parent), {310, 98, 140, 21});
    AddLabel(parent, "ByteOrderLabel", QStringLiteral("Byte order"), {200, 128, 100, 17});
    AddChoice(parent, "ByteOrder", {"Low byte first", "High byte first"}, {310, 126, 140, 21});
    AddLabel(parent, "BitOrderLabel", QStringLiteral("Bit order"), {200, 156, 100, 17});
    AddChoice(parent, "BitOrder", {"Low bit first", "High bit first"}, {310, 154, 140, 21});
}

} // namespace zuv::ui
