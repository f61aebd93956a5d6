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
#include <exception>
#include <stdexcept>
#include <vector>

#include "framework/checksums/TChecksumList.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TFileTypeList.h"
#include "framework/log/TStatusStack.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "ui/app/TApplication.h"
#include "ui/dialogs/SerializationControls.h"
#include "ui/dialogs/TStringInputForm.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/THexEdit.h"
#include "ui/widgets/TPropertyGrid.h"

namespace zuv::ui {

namespace {

struct SettingBox {
    const char* name;
    const char* caption;
    const char* page;
    const char* group; // empty: straight on the page
    SettingName stored;
    const char* hint; // outside debug mode
    bool namedInDebugMode;
};

const char* const FilePage = "File Load/Save";
const char* const DevicesPage = "Devices";
const char* const DeveloperPage = "Developer";

const SettingBox SettingBoxes[] = {
    {"FileLoadConfirms", "Ask for confirmation before loading a file", FilePage, "",
     setting::FileConfirms, "", false},
    {"FileOpSuccessDialogs", "Skip  \"Load/Save successful\" dialogs", FilePage, "",
     setting::FileSuppressSuccessDialog, "", false},
    {"UnixEOL", "Use UNIX Eon Of Line style on ASCII File types", FilePage, "",
     setting::FileUnixEolStyle, "", false},
    {"SuppressLoadfile", "Suppress Load File Options dialog when reloading a file", FilePage, "",
     setting::ReloadSuppressLoadfile,
     "Normally when you re-load a file, the Load File Dialog is displayed.\nThis checkbox "
     "suppresses that behavior, and loads the file with the\nprevious pointer settings.",
     true},
    {"SuppressManID", "Skip checking manufacturer ID", DevicesPage, "All Operations",
     setting::DeviceSuppressManufacturerID,
     "Suppress the checking of Device ID.  This option should be used\nwith care. This option is "
     "not available on some devices, by request\nof the device manufacturer.",
     true},
    {"SuppressDevID", "Skip checking of device ID", DevicesPage, "All Operations",
     setting::DeviceSuppressDeviceID,
     "Suppress the checking of Device ID.  From time to time, a device ID\ndoes not match the "
     "data sheet, but you need to program the device\nanyway.  This option should be used with "
     "care. This option is not\navailable on some devices, by request of the device "
     "manufacturer.",
     true},
    {"SuppressDevSuccessful", "Skip \"operation successful\" dialog", DevicesPage, "All Operations",
     setting::DeviceSuppressSuccessfulMessage, "", true},
    {"AllowUpdateBuffer", "Update buffer with partial data on cancelled read", DevicesPage,
     "Read Operation", setting::UserAbortAllowUpdateBuffer,
     "Normally, when you cancel a read operation, the partially-read\ndata from the device is "
     "thrown away.  Check this to place the\npartial data into the buffer.",
     true},
    {"SuprressBlankcheck", "Skip Blank-Check device before programming", DevicesPage,
     "Program Operation", setting::DeviceSuppressBlankcheck,
     "Check this if you do not want to check\nthat the device is blank before programming.", true},
    {"AllowSkipBlankcheck", "Do not cancel program operation after cancelling blank-check",
     DevicesPage, "Program Operation", setting::UserAbortAllowSkipBlankChk,
     "If you check this, you will be able to cancel the blank-check\nbefore program without "
     "cancelling the program operation itself.",
     true},
    {"SuppressVerify", "Skip verify after programming", DevicesPage, "Program Operation",
     setting::DeviceSuppressVerify,
     "This option suppresses verify after programming operation.  This can\nincrease "
     "programming throughput when programming large numbers of devices,\nat the expense of "
     "reliability - therefore, use with caution.",
     true},
    {"SuppressPEConfirm", "Skip Program Confirmation Dialog (Also skips Erase confirmation)",
     DevicesPage, "Program Operation", setting::GlobalNoConfirm,
     "Normally, when programming or erasing a device, a dialog box is\ndisplayed that confirms "
     "the user's intention to program or erase\nthe device.  If checked, this option will "
     "suppress these dialogs,\nand cause programming or erasing to begin immediately.",
     true},
    {"SuppressEraseBlankcheck", "Skip Blank-check after erase", DevicesPage, "Erase Operation",
     setting::DeviceSuppressEraseBlankcheck,
     "Check this if you do not want to verify\nthe device is blank after erasure.", true},
    {"ProgDebug", "Programmer CPU Debugging windiow", DeveloperPage, "", setting::DebugFormEnable,
     "Enable the programmer debugger.", true},
};

// OK writes the settings in this order, each write saving the session file.
const char* const WriteOrder[] = {
    "FileLoadConfirms",      "FileOpSuccessDialogs",    "UnixEOL",           "SuprressBlankcheck",
    "AllowSkipBlankcheck",   "AllowUpdateBuffer",       "SuppressDevID",     "SuppressManID",
    "SuppressVerify",        "SuppressEraseBlankcheck", "SuppressPEConfirm", "ProgDebug",
    "SuppressDevSuccessful", "SuppressLoadfile"};

const SettingBox& BoxNamed(const std::string& name) {
    for (const SettingBox& box : SettingBoxes) {
        if (name == box.name)
            return box;
    }
    throw std::logic_error("no setting box " + name);
}

// After "File Load/Save" and "Devices".
constexpr int DeveloperPageIndex = 2;

constexpr int FormWidth = 560;
constexpr int FormHeight = 470;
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
    bitBtn2_ =
        AddButton(this, "BitBtn2", QStringLiteral("OK"), {FormWidth - 172, ButtonTop, 75, 25});
    bitBtn1_ =
        AddButton(this, "BitBtn1", QStringLiteral("Cancel"), {FormWidth - 88, ButtonTop, 75, 25});
    bitBtn2_->setDefault(true);
    AddPageKeys();
    connect(bitBtn2_, &QPushButton::clicked, this, &TConfigForm::BitBtn2Click);
    connect(bitBtn1_, &QPushButton::clicked, this, &TConfigForm::BitBtn1Click);
}

QWidget* TConfigForm::AddPage(const char* name, const QString& caption) {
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

void TConfigForm::ShowDeveloperPage(bool shown) {
    const int index = pages_->indexOf(developerPage_);
    if (shown && index < 0) {
        pages_->insertTab(DeveloperPageIndex, developerPage_, DeveloperPage);
    } else if (!shown && index >= 0) {
        pages_->removeTab(index);
        developerPage_->setParent(this);
        developerPage_->hide();
    }
}

void TConfigForm::AddCheckBoxes(QWidget* parent, const char* page, const char* group, int top) {
    for (const SettingBox& setting : SettingBoxes) {
        if (std::string(setting.page) != page || std::string(setting.group) != group)
            continue;
        auto* box = new QCheckBox(QString::fromLatin1(setting.caption), parent);
        box->setObjectName(QString::fromLatin1(setting.name));
        PlaceInFont(*box, {10, top, FormWidth - 60, 18});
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
    connect(fileTypeBox_, &QComboBox::activated, this, &TConfigForm::FileTypeBoxChange);
    AddLabel(page, "PropertyLabel", QStringLiteral("Property"), {10, 34, 100, 16});
    AddLabel(page, "ValueLabel", QStringLiteral("Value"), {424, 34, 100, 16});
    properties_ = new TPropertyGrid(page);
    properties_->setObjectName(QStringLiteral("Properties"));
    PlaceInFont(*properties_, {8, 52, 527, 164});
    connect(properties_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { GridRowChosen(row, previousRow); });
    connect(properties_, &QTableWidget::cellPressed, this,
            [this](int row, int) { GridRowPressed(row); });
    connect(properties_, &TPropertyGrid::RowEntered, this, &TConfigForm::GridRowPressed);
    connect(properties_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TConfigForm::PropertiesTopLeftChanged);
    auto* panel = new QGroupBox(QStringLiteral("Description"), page);
    panel->setObjectName(QStringLiteral("DescriptionPanel"));
    PlaceInFont(*panel, {8, 222, 527, 64});
    description_ = AddLabel(panel, "Description", {}, {8, 18, 511, 42});
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddCheckBoxes(page, FilePage, "", 294);
}

void TConfigForm::BuildDevicesPage() {
    QWidget* page = AddPage("Devices", DevicesPage);
    int top = 6;
    for (const char* group :
         {"All Operations", "Read Operation", "Program Operation", "Erase Operation"}) {
        auto* box = new QGroupBox(QString::fromLatin1(group), page);
        int rows = 0;
        for (const SettingBox& setting : SettingBoxes)
            rows += std::string(setting.group) == group;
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
    ShowDeveloperPage(DebugMode);
    PlaceInFont(*pages_, {0, 0, FormWidth, ButtonTop - 6});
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
    const int position = fileTypeBox_->currentIndex();
    std::vector<std::string> names;
    FileTypes().GetNames(&names);
    fileTypeBox_->clear();
    for (const std::string& name : names)
        fileTypeBox_->addItem(QString::fromStdString(name));
    fileTypeBox_->setCurrentIndex(position < fileTypeBox_->count() ? position : -1);
    if (fileTypeBox_->count() > 0 && fileTypeBox_->currentIndex() < 0)
        fileTypeBox_->setCurrentIndex(0);
    for (const SettingBox& setting : SettingBoxes)
        checkBoxes_[setting.name]->setChecked(
            Config().ReadBool(setting.stored.Section, setting.stored.Key));
}

void TConfigForm::SaveSettings() {
    EndPropertyEdit();
    FileTypes().ApplyProperties();
    for (const char* name : WriteOrder) {
        const SettingBox& setting = BoxNamed(name);
        Config().WriteBool(setting.stored.Section, setting.stored.Key,
                           checkBoxes_[name]->isChecked());
    }
}

void TConfigForm::SetHints() {
    for (const SettingBox& setting : SettingBoxes) {
        const std::string hint =
            DebugMode && setting.namedInDebugMode
                ? std::string(setting.stored.Section) + "." + setting.stored.Key
                : setting.hint;
        checkBoxes_[setting.name]->setToolTip(QString::fromStdString(hint));
    }
}

void TConfigForm::EndPropertyEdit() {
    if (fileType_ && openRow_ >= 0 && openRow_ < PropertyCount())
        fileType_->Property(openRow_)->EndEdit();
    openRow_ = -1;
    RepaintGrid();
}

void TConfigForm::BitBtn2Click() {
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
        if (!TApplication::Attempt([this] { EndPropertyEdit(); }))
            return;
        fileType_ = FileTypes().Item(position);
        const int count = PropertyCount();
        properties_->setRowCount(count > 0 ? count : 1);
        for (int row = 0; row < properties_->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                auto* item = new QTableWidgetItem;
                item->setFlags(count > 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                         : Qt::NoItemFlags);
                properties_->setItem(row, column, item);
            }
        }
        const int current = std::max(properties_->currentRow(), 0);
        if (count > 0 && current < count)
            description_->setText(
                QString::fromStdString(fileType_->Property(current)->Description()));
    }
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
    return QString::fromStdString(column == 0 ? property->Caption() : property->EditedValue());
}

bool TConfigForm::PropertiesSelectCell(int row) {
    description_->clear();
    if (!fileType_ || row < 0 || row >= PropertyCount())
        return false;
    EndPropertyEdit();
    OpenEditor(row);
    return true;
}

void TConfigForm::OpenEditor(int row) {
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
        if (fileType_ && row >= 0 && row < PropertyCount() && row >= topRow &&
            row - topRow < properties_->VisibleRowCount())
            OpenEditor(row);
    });
}

void TConfigForm::GridRowChosen(int row, int previousRow) {
    if (row == previousRow)
        return;
    bool selected = false;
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
    const QSignalBlocker quiet(properties_);
    properties_->setCurrentCell(row, 0);
}

void TConfigForm::RepaintGrid() {
    for (int row = 0; row < properties_->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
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
    if (!stringInput_)
        return;
    stringInput_->Msg()->setText(QStringLiteral("Please enter a name for the new checksum type"));
    if (stringInput_->exec() != QDialog::Accepted)
        return;
    TApplication::Attempt(
        [this] { Checksums().Add(stringInput_->StringBox()->text().toStdString()); });
}

} // namespace zuv::ui
