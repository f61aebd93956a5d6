// What the main window shows of the active device: its ranges, the operations and extra
// functions its library offers, the programmer's modules for it, the splits and sets, the
// checksums and, in debug mode, the libraries' own menus.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/devices/TDeviceFunction.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/log/TLog.h"
#include "framework/settings/SettingNames.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/CommaText.h"
#include "ui/app/ProgramBitmaps.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/bufferedit/THexGrid.h"
#include "ui/mainwindow/MainFormTag.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/THexEdit.h"

namespace zuv::ui {

namespace {

constexpr int AliasItem = 6; // the seventh item of Device.AutoSelect
// The object-name prefix of the menu items BuildMiscFunctions adds; ClearMiscFunctions finds them
// by it.
const char* const MiscCommandPrefix = "MiscCommand";

} // namespace

void TMainForm::SelectDeviceAtStart() {
    deviceChosen_ = true;
    // The setting is reset to false before auto-selection, so the read below gives true only if
    // something during AutoSelectDevice wrote it.
    Config().WriteHiddenBool(setting::SuppressDevicePointers.Section,
                             setting::SuppressDevicePointers.Key, false);
    // The display, modules and aux menu are refreshed only when auto-selection succeeds.
    if (peers_.AutoSelectDevice(programmer_)) {
        RefreshDeviceDisplay();
        ShowModules();
        ShowDeviceAuxMenu();
    }
    // With a device, the function buttons are enabled and the pointer fields follow the setting.
    // Without one, the pointers stay usable and the functions do not.
    if (ActiveDevDLL) {
        deviceFunctions_->setEnabled(true);
        EnableDevicePointers(!Config().ReadHiddenBool(setting::SuppressDevicePointers.Section,
                                                      setting::SuppressDevicePointers.Key));
    } else {
        EnableDevicePointers(true);
        deviceFunctions_->setEnabled(false);
    }
    // The panels may have changed, so the minimum size and layout are worked out again.
    UpdateMinimumSize();
}

void TMainForm::ShowDeviceAuxMenu() {
    // This runs only in debug mode with an active device; otherwise the menu is left as it was.
    if (!DebugMode || !ActiveDevDLL)
        return;
    // Emptied on every rebuild: a library without a menu leaves none of the last one's items.
    auxDev_->clear();
    std::vector<std::string> lines;
    if (!ActiveDevDLL->FillAuxMenu(&lines))
        return;
    // The library's command may have changed the buffer.
    AddAuxItems(*auxDev_, lines, [this](int32_t line) {
        // The device is checked at click time, because it may be gone by the time an item built
        // earlier is chosen.
        if (ActiveDevDLL)
            ActiveDevDLL->AuxItemClick(line);
        peers_.BufferEditor.RefreshGrids();
    });
    auxDev_->menuAction()->setVisible(true);
}

void TMainForm::ShowProgrammerAuxMenu() {
    std::vector<std::string> lines;
    if (!programmer_->FillAuxMenu(&lines))
        return;
    auxProg_->clear();
    // Clicks check programmer_ when they happen, not when the menu is built.
    AddAuxItems(*auxProg_, lines, [this](int32_t line) {
        if (programmer_)
            programmer_->AuxItemClick(line);
    });
    auxProg_->menuAction()->setVisible(true);
}

void TMainForm::AddAuxItems(QMenu& menu, const std::vector<std::string>& lines,
                            const std::function<void(int32_t line)>& click) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // Line numbers start at 1: the first line's item passes 1.
        const auto line = static_cast<int32_t>(i + 1);
        // The lambda copies click, because the reference parameter ends with this call while the
        // items live on.
        connect(menu.addAction(QString::fromStdString(lines[i])), &QAction::triggered, this,
                [click, line] { click(line); });
    }
}

void TMainForm::DeviceChanged() {
    RefreshDeviceDisplay();
    UpdateCaption();
}

void TMainForm::RefreshDeviceDisplay() {
    // The caption and ranges come before the function buttons, whose rebuild lays out the panels
    // again; the modules come last.
    UpdateCaption();
    ShowDeviceRange();
    ShowBufferRange();
    UpdateFunctionButtons();
    UpdateMinimumSize();
    ShowModules();
}

void TMainForm::ShowDeviceRange() {
    // Without a device or its geometry, the fields keep what they showed.
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    const TDevGeometry& geometry = *ActiveDevDLL->Geometry();
    devOffsetStart_->SetValue(static_cast<uint32_t>(geometry.StartAddress()));
    devOffsetEnd_->SetValue(static_cast<uint32_t>(geometry.EndAddress()));
}

void TMainForm::ShowBufferRange() {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    const TDevGeometry& geometry = *ActiveDevDLL->Geometry();
    const auto base = static_cast<uint32_t>(geometry.BufferBase());
    const auto end = static_cast<uint32_t>(geometry.LastBufferAddress());
    buffOffsetStart_->SetValue(base);
    buffOffsetEnd_->SetValue(end);
    // The edit buffer is given the same range the fields show.
    EditBuffer().SetWriteWindow(base, end);
    TBufferEditForm& editor = peers_.BufferEditor;
    // A visible editor scrolled past the new end is moved back to it. With an end of 0x7FF and the
    // grid at 0x1000, the grid moves to 0x7FF and both grids refresh.
    if (editor.isVisible() && end < editor.HexGrid1()->Address()) {
        editor.HexGrid1()->SetAddress(end);
        editor.RefreshGrids();
    }
}

void TMainForm::UpdateFunctionButtons() {
    // Without a device, the five buttons keep their last state; the extra functions are rebuilt
    // either way.
    if (ActiveDevDLL) {
        progButton_->setEnabled(ActiveDevDLL->HasProgramDevice());
        readButton_->setEnabled(ActiveDevDLL->HasReadDevice());
        eraseButton_->setEnabled(ActiveDevDLL->HasEraseDevice());
        verifyButton_->setEnabled(ActiveDevDLL->HasVerifyDevice());
        blankChkButton_->setEnabled(ActiveDevDLL->HasBlankCheckDevice());
    }
    BuildMiscFunctions();
}

void TMainForm::ClearMiscFunctions() {
    // Only direct children are taken, which are the misc buttons.
    for (QPushButton* button :
         miscFunctionPanel_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        delete button;
    // Hidden and with no height, the panel takes no room when StackFromTop and LowestChildBottom
    // run over the function panel.
    miscFunctionPanel_->hide();
    miscFunctionPanel_->resize(miscFunctionPanel_->width(), 0);
    // actions() returns a copy, and destroying a QAction removes it from the menu.
    for (QAction* item : deviceFuncMenu_->actions()) {
        if (item->objectName().startsWith(MiscCommandPrefix))
            delete item;
    }
}

QPushButton* TMainForm::AddMiscButton(const QString& caption, int32_t tag) {
    // New buttons follow the spacing of Erase and Blank Check. Stored at 8 and 36, the step is 28,
    // so a button added when the panel already holds two goes to 2 * 28 + 8 = 64, scaled to
    // pixels.
    const int firstOffset = eraseButton_->y();
    const int step = blankChkButton_->y() - eraseButton_->y();
    const auto controls = static_cast<int>(
        miscFunctionPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    auto* button = new QPushButton(caption, miscFunctionPanel_);
    // The x position and size copy the Erase button, which FitFunctionButtons has already sized.
    button->setGeometry(eraseButton_->x(), step * controls + firstOffset, eraseButton_->width(),
                        eraseButton_->height());
    // The tag carries the function's ID for MiscButtonClick; the byte swap button gets 0.
    button->setProperty(TagProperty, tag);
    // A child made after its parent has been shown stays hidden unless it is shown itself.
    button->show();
    return button;
}

void TMainForm::BuildMiscFunctions() {
    ClearMiscFunctions();
    // The byte swap button comes first and takes the top slot. It appears only for 16-bit words
    // and only when the settings do not suppress it.
    if (ActiveDevDLL && ActiveDevDLL->Geometry() && ActiveDevDLL->Geometry()->WordBits() == 16 &&
        !Config().ReadHiddenBool(setting::SuppressByteSwap.Section, setting::SuppressByteSwap.Key))
        AddByteSwapButton();
    if (ActiveDevDLL) {
        for (int32_t i = 0; i < ActiveDevDLL->MiscFunctionCount(); ++i) {
            const TDeviceFunction& function = *ActiveDevDLL->MiscFunction(i);
            const QString caption = QString::fromStdString(function.FunctionName());
            QPushButton* button = AddMiscButton(caption, function.FunctionID());
            QPixmap glyph;
            // Without a glyph, or with data QPixmap cannot decode, the program's default glyph is
            // used.
            if (!function.HasGlyph() ||
                !glyph.loadFromData(function.Glyph().data(),
                                    static_cast<uint>(function.Glyph().size())))
                glyph = LoadProgramBitmap(TDeviceFunction::DefaultGlyphName);
            button->setIcon(IconFromGlyphs(glyph, function.GlyphCount()));
            button->setToolTip(QString::fromStdString(function.Tooltip()));
            connect(button, &QPushButton::clicked, this, &TMainForm::MiscButtonClick);

            // The menu item repeats the button: it is named with the MiscCommand prefix and the
            // list index, and tagged with the same function ID.
            QAction* item = deviceFuncMenu_->addAction(caption);
            item->setObjectName(MiscCommandPrefix + QString::number(i));
            item->setProperty(TagProperty, function.FunctionID());
            connect(item, &QAction::triggered, this, &TMainForm::MiscMenuClick);
        }
        // The buttons are refitted so the new captions fit, then the new buttons are put in Tab
        // order.
        FitFunctionButtons();
        TabThroughMiscButtons();
        const auto count = static_cast<int>(
            miscFunctionPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
        if (count > 0) {
            const int firstOffset = eraseButton_->y();
            const int step = blankChkButton_->y() - eraseButton_->y();
            // The height holds the buttons plus the first offset above and below them. Three
            // buttons with a step of 28 and an offset of 8 give 84 + 16 = 100 units, scaled; the
            // count includes the byte swap button.
            miscFunctionPanel_->resize(miscFunctionPanel_->width(), step * count + 2 * firstOffset);
            miscFunctionPanel_->show();
        }
    }
    // This runs with or without a device, so a cleared panel gives up its room.
    UpdateMinimumSize();
}

// The extra functions' buttons lie under Read, and Tab takes them there, in their order.
void TMainForm::TabThroughMiscButtons() {
    // Each button follows the one before it, starting from Read.
    QWidget* previous = readButton_;
    for (QPushButton* button :
         miscFunctionPanel_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

void TMainForm::AddByteSwapButton() {
    // It gets tag 0 and its own click handler rather than MiscButtonClick.
    QPushButton* button = AddMiscButton(QStringLiteral("Byte Swap"), 0);
    button->setObjectName(QStringLiteral("ByteSwapButton"));
    ShowByteSwapState(*button, Config().ReadHiddenBool(setting::DeviceByteSwap.Section,
                                                       setting::DeviceByteSwap.Key));
    connect(button, &QPushButton::clicked, this, &TMainForm::ByteSwapClick);
}

void TMainForm::ShowByteSwapState(QPushButton& button, bool on) {
    // The bitmap holds two glyphs, as IconFromGlyphs is told.
    button.setIcon(IconFromGlyphs(LoadProgramBitmap(on ? "ENABLED" : "DISABLED"), 2));
    button.setToolTip(QStringLiteral("Click here to ") + (on ? "Disable" : "Enable") +
                      " byte swapping");
}

void TMainForm::ShowModules() {
    if (!programmer_)
        return;
    // The alias is the seventh comma-separated item of the auto-select setting.
    const std::vector<std::string> items = SplitCommaText(
        Config().ReadString(setting::DeviceAutoSelect.Section, setting::DeviceAutoSelect.Key));
    // With fewer than seven items or an empty alias, the labels keep their text. "a,b,c,d,e,f,X"
    // gives the alias X.
    if (items.size() <= AliasItem || items[AliasItem].empty())
        return;
    const std::string& alias = items[AliasItem];
    sockMod_->setText(QString::fromStdString(programmer_->GetAdapter(alias)));
    familyMod_->setText(QString::fromStdString(programmer_->GetFamilyModule(alias)));
}

void TMainForm::EnableDevicePointers(bool enabled) {
    // Only the pointer panel's direct children are touched: the four captions and the four range
    // fields, not the checksums.
    for (QWidget* control : devPointerPanel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setEnabled(enabled);
}

// ---- splits and sets ----

void TMainForm::ApplySplits(const TSplitCounts& counts) {
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry())
        return;
    TDevGeometry& geometry = *ActiveDevDLL->Geometry();
    // The dialog refuses such counts; whatever else hands them over is refused here.
    if (const std::string refusal = geometry.SpanRefusal(counts.Splits, counts.Sets);
        !refusal.empty()) {
        ProgramLog().Add("TMainForm: " + refusal, LogWarning);
        return;
    }
    // The counts are set before the selections within them.
    geometry.SetSplits(counts.Splits);
    geometry.SetSelectedSplit(counts.SelectedSplit);
    geometry.SetSets(counts.Sets);
    geometry.SetSelectedSet(counts.SelectedSet);
    ShowDeviceRange();
    // Only the two buffer fields are refreshed from the new geometry.
    buffOffsetStart_->SetValue(static_cast<uint32_t>(geometry.BufferBase()));
    buffOffsetEnd_->SetValue(static_cast<uint32_t>(geometry.LastBufferAddress()));
}

TDevGeometry::ChangeHandler TMainForm::GeometryHandler() {
    // The handler uses only the validity flag; the geometry and the four numbers are ignored.
    return [this](TDevGeometry&, bool valid, int32_t, int32_t, int32_t, int32_t) {
        GeometryChanged(valid);
    };
}

void TMainForm::GeometryChanged(bool valid) {
    // The button is enabled only for valid geometry. Invalid geometry shows the text
    // FitSplitsButton already made room for.
    splitsButton_->setEnabled(valid);
    if (valid)
        ShowSplitsCaption();
    else
        splitsButton_->setText(QStringLiteral("Splits/Sets disabled"));
}

void TMainForm::ShowSplitsCaption() {
    // With no device or geometry, the button is disabled.
    if (!ActiveDevDLL || !ActiveDevDLL->Geometry()) {
        splitsButton_->setEnabled(false);
        return;
    }
    const TDevGeometry& g = *ActiveDevDLL->Geometry();
    // A count of 0 in any place leaves the caption as it was.
    if (g.Splits() == 0 || g.SelectedSplit() == 0 || g.Sets() == 0 || g.SelectedSet() == 0)
        return;
    splitsButton_->setText(
        SplitsCaption({g.Splits(), g.SelectedSplit(), g.Sets(), g.SelectedSet()}));
}

QString TMainForm::SplitsCaption(const TSplitCounts& counts) {
    // SelectedSplit 2 of Splits 4 and SelectedSet 1 of Sets 3 give "Splits(2:4) and Sets(1:3)".
    return QStringLiteral("Splits(%1:%2) and Sets(%3:%4)")
        .arg(counts.SelectedSplit)
        .arg(counts.Splits)
        .arg(counts.SelectedSet)
        .arg(counts.Sets);
}

void TMainForm::ShowChecksum(THexEdit& field, std::optional<int32_t> checksum) {
    // With no checksum the field is emptied; a value is passed on as an unsigned 32-bit number.
    if (checksum)
        field.SetValue(static_cast<uint32_t>(*checksum));
    else
        field.clear();
}

} // namespace zuv::ui
