/*
 * Builds the Preferences dialog on a tab widget: a file load/save page with a file-type combo, a
 * property grid and a description panel, a devices page of grouped check boxes and a developer
 * page, with check boxes taken from the SettingBoxes table, plus checksum and serialization pages
 * that belong to the form but are never tabs. Showing the form restores its placement, shows the
 * developer tab only in debug mode, loads the check boxes from Config() and rebuilds the file-type
 * list and grid; hiding saves placement and pops the status entry. The grid has at most one open
 * property editor, recorded in openRow_, which EndPropertyEdit closes before a row change, a
 * file-type change, a save or a cancel. OK and Cancel run through TApplication::Attempt and close
 * the dialog only when it succeeds.
 */
#include "ui/dialogs/TConfigForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/checksums/TChecksumList.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "ui/app/TApplication.h"
#include "ui/dialogs/SerializationControls.h"
#include "ui/dialogs/SettingBoxes.h"
#include "ui/dialogs/TStringInputForm.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/THexEdit.h"
#include "ui/widgets/TPropertyGrid.h"

namespace zuv::ui {

namespace {

// Page and group are compared by content; an empty group matches the boxes placed straight on the
// page.
bool Shows(const SettingBox& box, const char* page, const std::string& group) {
    return box.page == std::string_view(page) && box.group == group;
}

// The groups of a page's boxes, in the order of the table.
std::vector<std::string> GroupsOn(const char* page) {
    // A linear search keeps each group once, at its first row: table groups A, B, A give {A, B}.
    std::vector<std::string> groups;
    for (const SettingBox& box : SettingBoxes()) {
        if (box.page == std::string_view(page) &&
            std::find(groups.begin(), groups.end(), box.group) == groups.end())
            groups.emplace_back(box.group);
    }
    return groups;
}

// The count sizes a group box before its boxes are made.
int BoxesIn(const char* page, const std::string& group) {
    const auto boxes = SettingBoxes();
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const SettingBox& box) {
        return Shows(box, page, group);
    }));
}

// After "File Load/Save" and "Devices".
constexpr int DeveloperPageIndex = 2;

constexpr int FormWidth = 560;
constexpr int FormHeight = 470;
// With a height of 470 the buttons sit at 437, and the tab widget ends 6 above them at 431.
constexpr int ButtonTop = FormHeight - 33;

} // namespace

TConfigForm::TConfigForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      pages_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowTitle(QStringLiteral("Preferences"));
    FixSizeInFont(*this, {FormWidth, FormHeight});
    pages_->setObjectName(QStringLiteral("PageControl1"));
    BuildFileLoadSavePage();
    BuildDevicesPage();
    BuildDeveloperPage();
    BuildChecksumPage();
    BuildSerializationPage();
    // OK at 560 - 172 = 388 and Cancel at 472, both 75 wide, leave a gap of 9 between them and 13
    // to the right edge.
    bitBtn2_ =
        AddButton(this, "BitBtn2", QStringLiteral("OK"), {FormWidth - 172, ButtonTop, 75, 25});
    bitBtn1_ =
        AddButton(this, "BitBtn1", QStringLiteral("Cancel"), {FormWidth - 88, ButtonTop, 75, 25});
    // As the default button, OK takes Enter.
    bitBtn2_->setDefault(true);
    AddPageKeys();
    connect(bitBtn2_, &QPushButton::clicked, this, &TConfigForm::BitBtn2Click);
    connect(bitBtn1_, &QPushButton::clicked, this, &TConfigForm::BitBtn1Click);
}

QWidget* TConfigForm::AddPage(const char* name, const QString& caption) {
    // The page has no parent until addTab gives it to the tab widget.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages_->addTab(page, caption);
    return page;
}

// A page that never shows is no tab at all: no key, click or wheel on the tabs can reach it, and
// no opening can start on it. The form keeps it, and its controls, hidden.
QWidget* TConfigForm::AddHiddenPage(const char* name) {
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(name));
    page->hide();
    return page;
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages from any control: a combo box or a grid with the
// focus would take them as keys of its own, and the pages would stop turning there.
void TConfigForm::AddPageKeys() {
    const auto turn = [this](int step) {
        const int count = pages_->count();
        if (count > 0)
            pages_->setCurrentIndex((pages_->currentIndex() + step + count) % count);
    };
    connect(new QShortcut(QKeySequence::NextChild, this), &QShortcut::activated, this,
            [turn] { turn(1); });
    connect(new QShortcut(QKeySequence::PreviousChild, this), &QShortcut::activated, this,
            [turn] { turn(-1); });
}

// Calls with an unchanged state do nothing, so this can run on every showing.
void TConfigForm::ShowDeveloperPage(bool shown) {
    const int index = pages_->indexOf(developerPage_);
    if (shown && index < 0) {
        pages_->insertTab(DeveloperPageIndex, developerPage_, DeveloperPage);
    } else if (!shown && index >= 0) {
        pages_->removeTab(index);
        // removeTab neither deletes the page nor gives it a new parent; reparenting to the form
        // keeps it owned by the form and out of view, like the hidden pages, so its check boxes
        // still exist for LoadSettings and SaveSettings.
        developerPage_->setParent(this);
        developerPage_->hide();
    }
}

// Boxes are 18 high and 22 apart from top: with top 20, three boxes land at 20, 42 and 64.
void TConfigForm::AddCheckBoxes(QWidget* parent, const char* page, const std::string& group,
                                int top) {
    for (const SettingBox& setting : SettingBoxes()) {
        if (!Shows(setting, page, group))
            continue;
        auto* box = new QCheckBox(QString::fromLatin1(setting.caption), parent);
        box->setObjectName(QString::fromLatin1(setting.name));
        PlaceInFont(*box, {10, top, FormWidth - 60, 18});
        // The map is keyed by object name; LoadSettings, SaveSettings and SetHints look every
        // table row up here, so each row must have been built on some page.
        checkBoxes_[setting.name] = box;
        top += 22;
    }
}

void TConfigForm::BuildFileLoadSavePage() {
    QWidget* page = AddPage("FileLoadSave", FilePage);
    AddLabel(page, "Label1", QStringLiteral("Properties for File Type: "), {8, 10, 150, 17});
    fileTypeBox_ = new QComboBox(page);
    fileTypeBox_->setObjectName(QStringLiteral("FileTypeBox"));
    PlaceInFont(*fileTypeBox_, {160, 6, 200, 22});
    // activated fires only on a user's choice, not on setCurrentIndex, so LoadSettings refilling
    // the combo calls nothing; FormShow calls FileTypeBoxChange itself.
    connect(fileTypeBox_, &QComboBox::activated, this, &TConfigForm::FileTypeBoxChange);
    AddLabel(page, "PropertyLabel", QStringLiteral("Property"), {10, 34, 100, 16});
    AddLabel(page, "ValueLabel", QStringLiteral("Value"), {424, 34, 100, 16});
    properties_ = new TPropertyGrid(page);
    properties_->setObjectName(QStringLiteral("Properties"));
    PlaceInFont(*properties_, {8, 52, 527, 164});
    // A change of current cell may be refused; a press or RowEntered opens the editor on a row
    // that is already current.
    connect(properties_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { GridRowChosen(row, previousRow); });
    connect(properties_, &QTableWidget::cellPressed, this,
            [this](int row, int) { GridRowPressed(row); });
    connect(properties_, &TPropertyGrid::RowEntered, this, &TConfigForm::GridRowPressed);
    // Scrolling closes the editor and reopens it only if its row stays in view.
    connect(properties_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TConfigForm::PropertiesTopLeftChanged);
    auto* panel = new QGroupBox(QStringLiteral("Description"), page);
    panel->setObjectName(QStringLiteral("DescriptionPanel"));
    PlaceInFont(*panel, {8, 222, 527, 64});
    description_ = AddLabel(panel, "Description", {}, {8, 18, 511, 42});
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Check boxes begin at 294, below the description panel, which ends at 286.
    AddCheckBoxes(page, FilePage, "", 294);
}

void TConfigForm::BuildDevicesPage() {
    QWidget* page = AddPage("Devices", DevicesPage);
    int top = 6;
    for (const std::string& group : GroupsOn(DevicesPage)) {
        auto* box = new QGroupBox(QString::fromStdString(group), page);
        // Each group box is 24 + 22 * rows high and the next starts 30 + 22 * rows lower, leaving
        // 6 between boxes: two rows give height 68 and the next top 6 + 74 = 80.
        const int rows = BoxesIn(DevicesPage, group);
        PlaceInFont(*box, {8, top, FormWidth - 40, 24 + 22 * rows});
        AddCheckBoxes(box, DevicesPage, group, 20);
        top += 30 + 22 * rows;
    }
}

void TConfigForm::BuildDeveloperPage() {
    developerPage_ = AddPage("Developer", DeveloperPage);
    AddCheckBoxes(developerPage_, DeveloperPage, "", 10);
}

void TConfigForm::BuildChecksumPage() {
    QWidget* page = AddHiddenPage("Checksum");
    AddLabel(page, "SchemeLabel", QStringLiteral("Scheme"), {8, 10, 60, 17});
    PlaceInFont(*new QComboBox(page), {70, 8, 180, 21});
    QPushButton* add = AddButton(page, "BitBtn3", QStringLiteral("New"), {260, 8, 60, 23});
    add->setToolTip(QStringLiteral("Click here to create a new, scheme from scratch"));
    connect(add, &QPushButton::clicked, this, &TConfigForm::BitBtn3Click);
    AddButton(page, "ChecksumCopy", QStringLiteral("Copy"), {326, 8, 60, 23});
    AddButton(page, "ChecksumDelete", QStringLiteral("Delete"), {392, 8, 60, 23});
    checksumInBuffer_ =
        new QCheckBox(QStringLiteral("Place the checksum in the buffer at address "), page);
    checksumInBuffer_->setObjectName(QStringLiteral("ChecksumInBuffer"));
    PlaceInFont(*checksumInBuffer_, {8, 40, 280, 18});
    connect(checksumInBuffer_, &QCheckBox::clicked, this, &TConfigForm::ChecksumInBufferClick);
    checksumAtAddress_ = AddHexEdit(page, "ChecksumAtAddress", "00000000", {292, 38, 80, 21});
    // The address edit stays disabled until the check box above it is ticked.
    checksumAtAddress_->setEnabled(false);
    auto* kinds = new QTabWidget(page);
    PlaceInFont(*kinds, {8, 68, FormWidth - 40, 200});
    QWidget* simple = new QWidget;
    kinds->addTab(simple, QStringLiteral("Simple"));
    kinds->addTab(new QWidget, QStringLiteral("CRC"));
    AddLabel(simple, "BitsLabel", QStringLiteral("Number of valid bits in the checksum"),
             {8, 10, 220, 17});
    auto* bits = new QSpinBox(simple);
    bits->setRange(1, 32);
    bits->setValue(16);
    PlaceInFont(*bits, {232, 8, 60, 21});
}

void TConfigForm::BuildSerializationPage() {
    AddSerializationControls(AddHiddenPage("Serialization"));
}

QCheckBox* TConfigForm::CheckBox(const std::string& name) const {
    const auto found = checkBoxes_.find(name);
    // An unknown name gives nullptr rather than adding an entry.
    return found == checkBoxes_.end() ? nullptr : found->second;
}

void TConfigForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TConfigForm::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

void TConfigForm::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button, which drops the property edits.
    if (event->key() == Qt::Key_Escape) {
        bitBtn1_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TConfigForm::FormShow() {
    Status().Push("Setting preferrences", this);
    if (!RestoreFormPlacement(*this))
        CentreOverOpener(*this);
    // The developer tab is settled before the pages are placed and the settings loaded, and before
    // SetHints reads DebugMode.
    ShowDeveloperPage(DebugMode);
    PlaceInFont(*pages_, {0, 0, FormWidth, ButtonTop - 6});
    // The combo is refilled first because FileTypeBoxChange reads its current index.
    LoadSettings();
    FileTypeBoxChange();
    SetHints();
}

// The forms outlive the globals.
void TConfigForm::FormHide() {
    SaveFormPlacement(*this);
    if (StatusStack)
        StatusStack->Pop(this);
}

void TConfigForm::LoadSettings() {
    // The previous choice survives if that index still exists: position 4 with three types becomes
    // -1, then 0; with no types the index stays -1.
    const int position = fileTypeBox_->currentIndex();
    std::vector<std::string> names;
    FileTypes().GetNames(&names);
    fileTypeBox_->clear();
    for (const std::string& name : names)
        fileTypeBox_->addItem(QString::fromStdString(name));
    fileTypeBox_->setCurrentIndex(position < fileTypeBox_->count() ? position : -1);
    if (fileTypeBox_->count() > 0 && fileTypeBox_->currentIndex() < 0)
        fileTypeBox_->setCurrentIndex(0);
    // Each box is read from its setting, including the developer boxes while their tab is hidden.
    for (const SettingBox& setting : SettingBoxes())
        checkBoxes_[setting.name]->setChecked(
            Config().ReadBool(setting.stored.Section, setting.stored.Key));
}

void TConfigForm::SaveSettings() {
    // The open editor is ended first, so its value is among the properties applied.
    EndPropertyEdit();
    FileTypes().ApplyProperties();
    // Each write saves the session file, so writes go in the order of the Written numbers, not
    // table order.
    for (const SettingBox* setting : SettingBoxesInWriteOrder())
        Config().WriteBool(setting->stored.Section, setting->stored.Key,
                           checkBoxes_[setting->name]->isChecked());
}

void TConfigForm::SetHints() {
    for (const SettingBox& setting : SettingBoxes()) {
        // In debug mode, rows marked namedInDebugMode show "Section.Key" instead of their hint.
        const std::string hint =
            DebugMode && setting.namedInDebugMode
                ? std::string(setting.stored.Section) + "." + setting.stored.Key
                : setting.hint;
        checkBoxes_[setting.name]->setToolTip(QString::fromStdString(hint));
    }
}

void TConfigForm::EndPropertyEdit() {
    // An out-of-range or absent row ends nothing, yet openRow_ is still cleared and the grid
    // repainted, so the cells show the edited values.
    if (fileType_ && openRow_ >= 0 && openRow_ < PropertyCount())
        fileType_->Property(openRow_)->EndEdit();
    openRow_ = -1;
    RepaintGrid();
}

void TConfigForm::BitBtn2Click() {
    // If saving fails, the dialog stays open with the edits in place.
    if (TApplication::Attempt([this] { SaveSettings(); }))
        accept();
}

void TConfigForm::BitBtn1Click() {
    const bool ended = TApplication::Attempt([this] {
        EndPropertyEdit();
        FileTypes().RevertProperties();
    });
    if (ended)
        reject();
}

void TConfigForm::FileTypeBoxChange() {
    description_->clear();
    const int position = fileTypeBox_->currentIndex();
    if (position >= 0 && position < FileTypes().Count()) {
        // The old type's editor is ended before the switch; if that fails, the old type stays.
        if (!TApplication::Attempt([this] { EndPropertyEdit(); }))
            return;
        fileType_ = FileTypes().Item(position);
        const int count = PropertyCount();
        // A type with no properties still gets one disabled, empty row.
        properties_->setRowCount(count > 0 ? count : 1);
        for (int row = 0; row < properties_->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                auto* item = new QTableWidgetItem;
                item->setFlags(count > 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                         : Qt::NoItemFlags);
                properties_->setItem(row, column, item);
            }
        }
        // The description follows the row that is current before the reset below.
        const int current = std::max(properties_->currentRow(), 0);
        if (count > 0 && current < count)
            description_->setText(
                QString::fromStdString(fileType_->Property(current)->Description()));
    }
    // Only a move away from row 0 opens row 0's editor; the reset itself is silent.
    const bool elsewhere = properties_->currentRow() > 0;
    SetGridRow(0);
    if (elsewhere)
        TApplication::Attempt([this] { PropertiesSelectCell(0); });
    RepaintGrid();
}

QString TConfigForm::PropertiesDrawCell(int column, int row) const {
    if (!fileType_ || row >= PropertyCount())
        return {};
    const TFileTypeProp* property = fileType_->Property(row);
    // Column 0 shows the caption and column 1 the edited value; rows beyond the count, like the
    // placeholder row, are blank.
    return QString::fromStdString(column == 0 ? property->Caption() : property->EditedValue());
}

bool TConfigForm::PropertiesSelectCell(int row) {
    description_->clear();
    // False tells GridRowChosen to restore the previous row.
    if (!fileType_ || row < 0 || row >= PropertyCount())
        return false;
    EndPropertyEdit();
    OpenEditor(row);
    return true;
}

void TConfigForm::OpenEditor(int row) {
    // openRow_ is set before BeginEdit, so EndPropertyEdit can close this editor even if BeginEdit
    // fails.
    openRow_ = row;
    TFileTypeProp* property = fileType_->Property(row);
    properties_->BeginEdit(*property, row);
    description_->setText(QString::fromStdString(property->Description()));
}

void TConfigForm::PropertiesTopLeftChanged() {
    TApplication::Attempt([this] {
        EndPropertyEdit();
        const int row = properties_->currentRow();
        openRow_ = row;
        const int topRow = properties_->rowAt(0);
        // The editor reopens only if the row is visible: with top row 3 and 8 rows in view, row 5
        // reopens and row 12 does not.
        if (fileType_ && row >= 0 && row < PropertyCount() && row >= topRow &&
            row - topRow < properties_->VisibleRowCount())
            OpenEditor(row);
    });
}

void TConfigForm::GridRowChosen(int row, int previousRow) {
    if (row == previousRow)
        return;
    bool selected = false;
    // A failed Attempt leaves selected false, so a failure also restores the old row.
    TApplication::Attempt([&] { selected = PropertiesSelectCell(row); });
    if (!selected)
        SetGridRow(previousRow);
}

// A press on the row that is already current changes no row, yet opens its editor all the same;
// so does Tab arriving at the grid.
// After a change of row the editor is open already; after a refused one the row is the old one.
void TConfigForm::GridRowPressed(int row) {
    if (row != properties_->currentRow() || row == openRow_)
        return;
    TApplication::Attempt([&] { PropertiesSelectCell(row); });
}

void TConfigForm::SetGridRow(int row) {
    // Blocking signals keeps the forced row from reaching GridRowChosen again.
    const QSignalBlocker quiet(properties_);
    properties_->setCurrentCell(row, 0);
}

void TConfigForm::RepaintGrid() {
    for (int row = 0; row < properties_->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            // Cells are made by FileTypeBoxChange; before its first run there are none, so none
            // are written.
            if (QTableWidgetItem* item = properties_->item(row, column))
                item->setText(PropertiesDrawCell(column, row));
        }
    }
}

int TConfigForm::PropertyCount() const {
    return fileType_ ? fileType_->PropertyCount() : 0;
}

void TConfigForm::ChecksumInBufferClick() {
    checksumAtAddress_->setEnabled(checksumInBuffer_->isChecked());
}

void TConfigForm::BitBtn3Click() {
    // Without a prompt set through SetStringInput, New does nothing.
    if (!stringInput_)
        return;
    stringInput_->Msg()->setText(QStringLiteral("Please enter a name for the new checksum type"));
    if (stringInput_->exec() != QDialog::Accepted)
        return;
    TApplication::Attempt(
        [this] { Checksums().Add(stringInput_->StringBox()->text().toStdString()); });
}

} // namespace zuv::ui
