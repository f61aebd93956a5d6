/*
 * A window that edits the virtual buffer through a hex grid and a character grid, with two scroll
 * bars kept in step with each other and buttons to fill, randomize, copy, search, load and save.
 * The grids reach the buffer only through the hook functions here, which check that a buffer
 * exists and that the address can be reached. Dialogs and the main window are reached through the
 * Peers callbacks. Six of them are checked at construction, and RunFillDialog is checked when it
 * is used. Each button command runs through TApplication::Attempt. Fills pause the automatic
 * checksum, and FillRange also pauses the write window, setting it again afterwards.
 */
#include "ui/bufferedit/TBufferEditForm.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <exception>
#include <random>
#include <string>

#include "framework/buffer/TDevGeometry.h"
#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/ActiveDevice.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/log/TStatusStack.h"
#include "platform/MessageBox.h"
#include "ui/app/TApplication.h"
#include "ui/bufferedit/PatternScan.h"
#include "ui/bufferedit/TAsciiGrid.h"
#include "ui/bufferedit/THexGrid.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/RequirePeer.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/TTopWindowWatch.h"

namespace zuv::ui {

namespace {

// The same cap as TVirtBuffer's, so the grids, fills and searches keep their addresses below it.
constexpr uint32_t MaxSize = TVirtBuffer::MaxSize;
// Bytes per grid row, used to turn wheel notches into an address step.
constexpr int64_t RowBytes = 16;

// Addresses the grids may touch: inside the block, or just past it, which grows it. None
// without a buffer: the grids paint whenever asked, also after shut-down.
bool Reachable(uint32_t address) {
    // Example: with a 0x100-byte block, address 0x100 can be reached, because reading it grows the
    // block, but 0x101 cannot.
    return VirtBuffer && address <= VirtBuffer->Size() && address < MaxSize;
}

int GridReadByte(uint32_t address) {
    if (!Reachable(address))
        return 0;
    try {
        return VirtBuffer->ReadByte(address);
    } catch (const std::exception&) {
        return 0; // the block could not grow: the cell shows 0
    }
}

void GridWriteByte(uint32_t address, uint8_t value) {
    if (!Reachable(address))
        return;
    try {
        VirtBuffer->WriteByte(address, value);
    } catch (const std::exception& error) {
        platform::ShowMessageBox(error.what(), "Error", platform::MsgButtons::Ok,
                                 platform::MsgIcon::Warning);
    }
}

uint32_t GridLastAddress() {
    // Without an active device geometry the last address is 0, so the scroll ranges become 0..0.
    const TDevGeometry* geometry = ActiveGeometry();
    return geometry ? static_cast<uint32_t>(geometry->LastBufferAddress()) : 0;
}

// Both grids get the same three hooks, so they read, write and bound the one buffer.
template <class Grid> void SetHooks(Grid& grid) {
    grid.SetReadHook(&GridReadByte);
    grid.SetWriteHook(&GridWriteByte);
    grid.SetLastAddressHook(&GridLastAddress);
}

// A status text pushed by the form for as long as the object lives.
class TStatusScope {
public:
    // Push and Pop get the same caller pointer; the form passes itself.
    TStatusScope(const std::string& text, const void* caller) : status_(Status()), caller_(caller) {
        status_.Push(text, caller_);
    }
    // Popped in the destructor, so the status text goes away even when the fill inside the scope
    // throws.
    ~TStatusScope() {
        Guarded(LoggedAs("TBufferEditForm"), [this] { status_.Pop(caller_); });
    }
    TStatusScope(const TStatusScope&) = delete;
    TStatusScope& operator=(const TStatusScope&) = delete;

private:
    TStatusStack& status_;
    const void* caller_;
};

// The last address of start..end that the buffer can hold, after growing the block to it, so
// that writes over the range cannot fail halfway; none when the range is empty.
std::optional<uint32_t> PrepareRange(TVirtBuffer& buffer, uint32_t start, uint32_t end) {
    // Example: an end of 0xFFFFFFFF is cut to MaxSize - 1, and a start above that cut end gives no
    // range.
    const uint32_t last = std::min(end, MaxSize - 1);
    if (start > last)
        return std::nullopt;
    // Reading the last byte grows the block up front; if it cannot grow, the exception leaves
    // before any byte is written.
    buffer.ReadByte(last);
    return last;
}

// Writes value(i) to the i-th address of start..last with the automatic checksum paused, so it
// is recomputed once at the end.
template <class Value>
void WriteRange(TVirtBuffer& buffer, uint32_t start, uint32_t last, Value value) {
    const bool autoChecksum = buffer.AutoChecksum();
    buffer.SetAutoChecksum(false);
    // The counter is 64-bit, so address <= last ends even if last were the largest 32-bit value.
    for (uint64_t address = start; address <= last; ++address)
        buffer.WriteByte(static_cast<uint32_t>(address), value(address - start));
    buffer.SetAutoChecksum(autoChecksum);
}

// Compares byte by byte through ReadByte, which grows the block as the comparison reaches past it,
// and stops at the first byte that differs.
bool MatchesAt(TVirtBuffer& buffer, uint32_t position, uint32_t length, const uint8_t* data) {
    for (uint32_t i = 0; i < length; ++i) {
        if (buffer.ReadByte(position + i) != data[i])
            return false;
    }
    return true;
}

} // namespace

// RequirePeer stops construction when a required peer is missing, so the fault shows at start-up
// rather than on the first click.
TBufferEditForm::TBufferEditForm(Peers peers, QWidget* owner)
    : QWidget(owner, Qt::Window), peers_(std::move(peers)) {
    RequirePeer(peers_.BufferRange, "TBufferEditForm", "BufferRange");
    RequirePeer(peers_.BuildRecentFilesMenu, "TBufferEditForm", "BuildRecentFilesMenu");
    RequirePeer(peers_.RunSearchDialog, "TBufferEditForm", "RunSearchDialog");
    RequirePeer(peers_.SearchRequest, "TBufferEditForm", "SearchRequest");
    RequirePeer(peers_.SetSearchStart, "TBufferEditForm", "SetSearchStart");
    RequirePeer(peers_.RunCopyDialog, "TBufferEditForm", "RunCopyDialog");
    setObjectName("BufferEditForm");
    setWindowTitle("Buffer Editor");
    FixSizeInFont(*this, {632, 456});
    // Closing the main window ends the program, whether this window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    hexGrid1_ = new THexGrid(this);
    hexGrid1_->setObjectName("HexGrid1");
    hexGrid1_->move(DialogUnits(*this).Point({24, 8}));
    asciiGrid1_ = new TAsciiGrid(this);
    asciiGrid1_->setObjectName("AsciiGrid1");
    asciiGrid1_->move(DialogUnits(*this).Point({432, 8}));
    asciiGrid1_->SetCol(-1);
    hexGrid1_->SetGroup(1);
    asciiGrid1_->SetGroup(1);
    SetHooks(*hexGrid1_);
    SetHooks(*asciiGrid1_);

    scrollBar1_ = new QScrollBar(Qt::Vertical, this);
    scrollBar1_->setObjectName("ScrollBar1");
    PlaceInFont(*scrollBar1_, {612, 8, 17, 360});
    scrollBar2_ = new QScrollBar(Qt::Vertical, this);
    scrollBar2_->setObjectName("ScrollBar2");
    PlaceInFont(*scrollBar2_, {4, 8, 17, 360});
    // A character grid wider than drawn (a font with wide letters) takes the bar at its right and
    // the window's right edge along.
    const int wider = std::max(0, asciiGrid1_->width() - DialogUnits(*this).X(179));
    scrollBar1_->move(scrollBar1_->x() + wider, scrollBar1_->y());
    setFixedWidth(width() + wider);
    for (QScrollBar* bar : {scrollBar1_, scrollBar2_}) {
        // One line step is 256 addresses (16 rows of 16 bytes); one page step is 4096 (256 rows).
        bar->setSingleStep(256);
        bar->setPageStep(4096);
    }
    // Each bar moves the grid and the other bar; ScrollBarScroll blocks the other bar's signal, so
    // the two do not feed back into each other.
    connect(scrollBar1_, &QScrollBar::valueChanged, this,
            [this] { ScrollBarScroll(*scrollBar1_, *scrollBar2_); });
    connect(scrollBar2_, &QScrollBar::valueChanged, this,
            [this] { ScrollBarScroll(*scrollBar2_, *scrollBar1_); });

    auto* bevel1 = new QFrame(this);
    bevel1->setObjectName("Bevel1");
    bevel1->setFrameShape(QFrame::Box);
    bevel1->setFrameShadow(QFrame::Sunken);
    PlaceInFont(*bevel1, {24, 376, 249, 37});

    const auto fill =
        AddButton("FillButton", "Fill", "Fill the entire buffer with a specific data pattern",
                  {30, 382, 75, 25});
    OnClick(fill, &TBufferEditForm::FillButtonClick);
    const auto fillFF = AddButton("FillFFButton", "Fill FF", {}, {111, 382, 75, 25});
    OnClick(fillFF, &TBufferEditForm::FillFFButtonClick);
    const auto fill00 = AddButton("Fill00Button", "Fill 00", {}, {192, 382, 75, 25});
    OnClick(fill00, &TBufferEditForm::Fill00ButtonClick);
    randBtn_ =
        AddButton("RandBtn", "Random", "I shall DESTROY all of your data!!!  BWAHAHAHAAAAAA!!!!",
                  {288, 382, 75, 25});
    OnClick(randBtn_, &TBufferEditForm::RandBtnClick);

    const auto copy =
        AddButton("CopyButton", "Copy", "Copy a block of data from one address to another",
                  {24, 422, 75, 25});
    OnClick(copy, &TBufferEditForm::CopyButtonClick);
    const auto search = AddButton("SearchButton", "Search", "Search for a specific data pattern",
                                  {105, 422, 75, 25});
    OnClick(search, &TBufferEditForm::SearchButtonClick);
    searchAgainBtn_ = AddButton("SearchAgainBtn", "Again", "Search for a specific data pattern",
                                {186, 422, 75, 25});
    // Again stays disabled until a search dialog has been accepted once; SearchButtonClick also
    // reads this state to decide whether to preset the range.
    searchAgainBtn_->setEnabled(false);
    OnClick(searchAgainBtn_, &TBufferEditForm::SearchAgainBtnClick);
    const auto load = AddButton("LoadFileButton", "Load File", {}, {288, 422, 75, 25});
    OnClick(load, &TBufferEditForm::LoadFile);
    const auto save = AddButton("SaveFileButton", "Save File", {}, {369, 422, 75, 25});
    OnClick(save, &TBufferEditForm::SaveFile);
    const auto close = AddButton("CloseBtn", "Close", {}, {536, 422, 75, 25});
    // Close only closes the window and runs no buffer command, so it is not wrapped in Attempt.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The form sees every key before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    onTop_ = std::make_unique<TTopWindowWatch>(*this);
}

// Defined here, where TTopWindowWatch is a complete type, as the unique_ptr member requires.
TBufferEditForm::~TBufferEditForm() = default;

bool TBufferEditForm::OnTop() const {
    return onTop_->OnTop();
}

void TBufferEditForm::RaiseAndActivate() {
    // Clears only the minimized flag, so a maximized state stays, and then brings the window to
    // the front.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

QPushButton* TBufferEditForm::AddButton(const char* name, const QString& caption,
                                        const QString& hint, QRect place) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    // The place is in dialog units scaled to the font; widening afterwards keeps a long caption
    // from being clipped in a wide font.
    PlaceInFont(*button, place);
    WidenToCaption(*button);
    return button;
}

void TBufferEditForm::OnClick(QPushButton* button, void (TBufferEditForm::*command)()) {
    // Every button command goes through TApplication::Attempt, the same route that F3 and dropped
    // files take.
    connect(button, &QPushButton::clicked, this,
            [this, command] { TApplication::Attempt([this, command] { (this->*command)(); }); });
}

TAddressRange TBufferEditForm::BufferRange() const {
    return peers_.BufferRange();
}

void TBufferEditForm::RefreshGrids() {
    hexGrid1_->ForceRepaint();
    asciiGrid1_->ForceRepaint();
}

// Spontaneous show events come from the window system, for example on restoring from minimized;
// only shows made by the program run FormShow, so the placement is not reset each time.
void TBufferEditForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TBufferEditForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void TBufferEditForm::FormShow() {
    // A saved placement is used first; the window is centred only when none can be restored.
    if (!RestoreFormPlacement(*this))
        CentreOnScreen(*this);
    setAcceptDrops(true);
    // The ranges follow the active device's last address as it is when the window is shown.
    SetScrollRanges();
    // The Random button is shown only in DebugMode.
    randBtn_->setVisible(DebugMode);
}

void TBufferEditForm::FormHide() {
    setAcceptDrops(false);
    SaveFormPlacement(*this);
}

void TBufferEditForm::SetScrollRanges() {
    // QScrollBar holds int values, so a last address above INT32_MAX is cut to it.
    const int last = static_cast<int>(std::min<uint32_t>(GridLastAddress(), INT32_MAX));
    for (QScrollBar* bar : {scrollBar1_, scrollBar2_}) {
        // The signal is blocked, so a range change that clamps the value does not call
        // ScrollBarScroll.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, last);
    }
}

// Example: with the bar at 0x1234 and the cursor at 0x5678, the address is 0x1200 | 0x78 = 0x1278.
// The page comes from the bar, and the byte within the page comes from the cursor.
void TBufferEditForm::ScrollBarScroll(QScrollBar& moved, QScrollBar& other) {
    // The cursor keeps its place in the page.
    const uint32_t address =
        (static_cast<uint32_t>(moved.value()) & ~0xFFu) | (hexGrid1_->Address() & 0xFF);
    {
        // Without the blocker, the other bar would call back here and move the grid a second time.
        const QSignalBlocker quiet(other);
        other.setValue(static_cast<int>(address));
    }
    hexGrid1_->SetAddress(address);
    // The ranges are set again after each move, following the active device's last address.
    SetScrollRanges();
}

void TBufferEditForm::WheelScroll(const QWheelEvent& event) {
    // Deltas add up across events, so the many small steps of a touchpad make a notch once they
    // total DefaultDeltasPerStep.
    wheelDelta_ += event.angleDelta().y();
    const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
    // The remainder is kept with its sign: a total of -150 gives notches = -1 and leaves -30.
    wheelDelta_ %= QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    // Turned away from the person, the wheel goes back toward lower addresses.
    const int64_t rows = int64_t{notches} * QApplication::wheelScrollLines();
    // Example: 2 notches at 3 lines each, with the cursor at 0x100, give 0x100 - 6 * 16 = 0xA0; a
    // target below 0 is clamped to 0.
    const int64_t target = int64_t{hexGrid1_->Address()} - rows * RowBytes;
    hexGrid1_->SetAddress(static_cast<uint32_t>(std::clamp<int64_t>(target, 0, UINT32_MAX)));
    for (QScrollBar* bar : {scrollBar1_, scrollBar2_}) {
        const QSignalBlocker quiet(bar);
        // Both bars follow the grid, cut to the int range they hold, with their signals blocked so
        // they do not move the grid again.
        bar->setValue(static_cast<int>(std::min<uint32_t>(hexGrid1_->Address(), INT32_MAX)));
    }
}

void TBufferEditForm::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the form itself, because no child took them, take the same route as filtered
    // ones.
    if (!FormKeyDown(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

bool TBufferEditForm::eventFilter(QObject* watched, QEvent* event) {
    // A wheel turn over either grid or either bar is handled here, so all four scroll by rows in
    // the same way instead of each handling it on its own.
    const bool scrolls = watched == hexGrid1_ || watched == asciiGrid1_ || watched == scrollBar1_ ||
                         watched == scrollBar2_;
    if (event->type() == QEvent::Wheel && scrolls) {
        WheelScroll(*static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key that FormKeyDown takes is consumed and never reaches the child.
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TBufferEditForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // F3 is checked before the focus test, so it opens the search dialog from anywhere in the
    // form, even from inside a grid.
    if (key == Qt::Key_F3) {
        TApplication::Attempt([this] { SearchButtonClick(); });
        return true;
    }
    const QWidget* focus = QApplication::focusWidget();
    // Keys in a grid are the grid's own. Page Up and Page Down move the page here only when the
    // focus is elsewhere, such as on a button or a bar.
    if (focus == hexGrid1_ || focus == asciiGrid1_)
        return false;
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    // Unsigned: a step back below 0 wraps round and lands on the last address.
    const uint32_t step = modifiers & Qt::ControlModifier ? 0x1000 : 0x100;
    // Example: Page Up at 0x80 gives 0x80 - 0x100 = 0xFFFFFF80.
    const uint32_t address = hexGrid1_->Address();
    hexGrid1_->SetAddress(key == Qt::Key_PageUp ? address - step : address + step);
    // Both grids: with the focus here, no grid sees the key's release that repaints them.
    hexGrid1_->update();
    asciiGrid1_->update();
    return true;
}

void TBufferEditForm::FillRange(uint32_t length, const uint8_t* pattern, uint32_t start,
                                uint32_t end) {
    // An empty pattern writes nothing, which also keeps i % length from dividing by zero.
    if (length == 0)
        return;
    TVirtBuffer& buffer = EditBuffer();
    const std::optional<uint32_t> last = PrepareRange(buffer, start, end);
    if (!last)
        return;
    // The write window's state and bounds are saved before it is cleared for the fill, and they
    // are set again afterwards only if it was on.
    const bool windowOn = buffer.WriteWindowOn();
    const uint32_t windowStart = buffer.WriteWindowStart();
    const uint32_t windowEnd = buffer.WriteWindowEnd();
    buffer.ClearWriteWindow();
    // Example: a pattern AA BB CC over 0x10..0x14 writes AA BB CC AA BB, because the index counts
    // from the start of the range, not from address 0.
    WriteRange(buffer, start, *last, [&](uint64_t i) { return pattern[i % length]; });
    RefreshGrids();
    if (windowOn)
        buffer.SetWriteWindow(windowStart, windowEnd);
}

void TBufferEditForm::FillWith(uint8_t value, const char* status) {
    const TAddressRange range = BufferRange();
    {
        // The status text shows only while the fill runs; the scope ends before the final repaint.
        const TStatusScope scope(status, this);
        FillRange(1, &value, range.Start, range.End);
    }
    // Repaints also when the range was empty and FillRange returned before its own repaint.
    RefreshGrids();
}

void TBufferEditForm::FillFFButtonClick() {
    FillWith(0xFF, "Filling buffer with 0xFF");
}

void TBufferEditForm::Fill00ButtonClick() {
    FillWith(0x00, "Filling buffer with 00");
}

void TBufferEditForm::FillButtonClick() {
    // RunFillDialog is not checked at construction, so its absence is reported here, when the
    // button is clicked.
    if (!peers_.RunFillDialog) {
        platform::ShowMessageBox("Unable to create TFillForm dialog!", "Internal Error",
                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        RefreshGrids();
        return;
    }
    std::optional<TAddressRange> preset;
    // Only the first use presets the whole buffer range; later uses pass no preset.
    if (fillFirstUse_)
        preset = BufferRange();
    fillFirstUse_ = false;
    if (const std::optional<TFill> fill = peers_.RunFillDialog(preset)) {
        const TStatusScope scope("Filling buffer", this);
        FillRange(static_cast<uint32_t>(fill->Pattern.size()), fill->Pattern.data(),
                  fill->Range.Start, fill->Range.End);
    }
    RefreshGrids();
}

void TBufferEditForm::RandBtnClick() {
    TVirtBuffer& buffer = EditBuffer();
    const TAddressRange range = BufferRange();
    if (const std::optional<uint32_t> last = PrepareRange(buffer, range.Start, range.End)) {
        // Seeded from the clock, so each press gives different bytes; each value of minstd_rand is
        // cut to its low byte.
        std::minstd_rand random(
            static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        WriteRange(buffer, range.Start, *last,
                   [&](uint64_t) { return static_cast<uint8_t>(random()); });
    }
    RefreshGrids();
}

// Tries each position from position up to max(position, end), cut so that the pattern still fits
// under MaxSize, and on a hit stores it in position. Positions whose bytes all lie inside the
// block are covered by one FindPatternIn pass over the raw memory. Positions that reach past the
// block are tried one at a time with MatchesAt, which grows the block as it reads.
bool TBufferEditForm::FindPattern(uint32_t& position, uint32_t end, uint32_t length,
                                  const uint8_t* data) {
    // Empty data counts as found at the starting position, which is left unchanged.
    if (length == 0)
        return true;
    // Written this way so that position + length cannot overflow.
    if (length > MaxSize || position > MaxSize - length)
        return false;
    TVirtBuffer& buffer = EditBuffer();
    // The given position is tried even when it lies beyond end.
    const uint32_t last = std::min(std::max(position, end), MaxSize - length);
    uint32_t p = position;
    for (;;) {
        // Example: with a block of 0x100 bytes, a length of 4, p at 0x10 and last at 0x200,
        // blockLast is 0xFC, the pass covers bytes 0x10..0xFF, and p goes on at 0xFD.
        if (uint64_t{p} + length <= buffer.Size()) {
            // Every position whose bytes lie inside the block: one scan of the block.
            const uint32_t blockLast = std::min(last, buffer.Size() - length);
            const uint8_t* from = buffer.Data() + p;
            // The length passed covers exactly the bytes of positions p..blockLast, so no hit can
            // start past blockLast.
            if (const uint8_t* hit = FindPatternIn(from, blockLast - p + length, data, length)) {
                position = p + static_cast<uint32_t>(hit - from);
                return true;
            }
            if (blockLast == last)
                return false;
            p = blockLast + 1;
        }
        // The bytes reach past the block, which grows as they are read.
        if (MatchesAt(buffer, p, length, data)) {
            position = p;
            return true;
        }
        if (p == last)
            return false;
        // Once MatchesAt has grown the block, the next turn can take the fast pass again.
        ++p;
    }
}

void TBufferEditForm::ReportSearch(bool found, uint32_t address) {
    if (!found) {
        platform::ShowMessageBox("Search data not found.", "Not found");
        return;
    }
    hexGrid1_->SetAddress(address);
    // The dialog's start moves one past the hit, so the next search from the dialog does not find
    // the same place.
    peers_.SetSearchStart(address + 1);
}

void TBufferEditForm::SearchButtonClick() {
    std::optional<TAddressRange> preset;
    // The range is preset only until a search has been accepted once, which the Again button's
    // state records.
    if (!searchAgainBtn_->isEnabled())
        preset = BufferRange();
    if (!peers_.RunSearchDialog(preset))
        return;
    searchAgainBtn_->setEnabled(true);
    // The request is read back from the peer after the dialog closes, not from the dialog's return
    // value.
    const TSearch search = peers_.SearchRequest();
    uint32_t position = search.Range.Start;
    const bool found = FindPattern(position, search.Range.End,
                                   static_cast<uint32_t>(search.Data.size()), search.Data.data());
    ReportSearch(found, position);
}

void TBufferEditForm::SearchAgainBtnClick() {
    const TSearch search = peers_.SearchRequest();
    // Again resumes one past the cursor, which ReportSearch placed on the last hit; moving the
    // cursor by hand changes where Again resumes.
    uint32_t position = hexGrid1_->Address() + 1;
    const bool found = FindPattern(position, search.Range.End,
                                   static_cast<uint32_t>(search.Data.size()), search.Data.data());
    ReportSearch(found, position);
}

void TBufferEditForm::CopyButtonClick() {
    std::optional<TAddressRange> preset;
    if (copyFirstUse_)
        preset = TAddressRange{hexGrid1_->Address(), hexGrid1_->Address() + 256};
    copyFirstUse_ = false;
    const std::optional<TCopy> copy = peers_.RunCopyDialog(preset);
    if (!copy)
        return;
    EditBuffer().CopyBlock(copy->Source.Start, copy->Source.End, copy->Destination);
    RefreshGridsWhenVisible();
}

void TBufferEditForm::RefreshGridsWhenVisible() {
    if (isVisible())
        RefreshGrids();
}

void TBufferEditForm::ShowLoadedFile(bool loaded, const std::string& fileName) {
    // A load that failed or was cancelled left the buffer as it was: so is the caption.
    if (loaded)
        ShowFileName(fileName);
}

void TBufferEditForm::ShowFileName(const std::string& fileName) {
    // An empty name gives back the plain title.
    setWindowTitle(fileName.empty() ? QStringLiteral("Buffer Editor")
                                    : "Buffer Editor - " + QString::fromStdString(fileName));
}

void TBufferEditForm::LoadFile() {
    {
        TLoadFileForm dialog(this);
        dialog.SetRefreshGrids([this] { RefreshGridsWhenVisible(); });
        const TAddressRange range = BufferRange();
        // The buffer range is passed as both pairs of start and end.
        const bool loaded = dialog.LoadWithDialog(range.Start, range.End, range.Start, range.End);
        // The recent-files menu is rebuilt whether or not the load succeeded.
        peers_.BuildRecentFilesMenu();
        ShowLoadedFile(loaded, dialog.FileName());
    }
    RefreshGridsWhenVisible();
}

void TBufferEditForm::LoadDroppedFile(const QString& fileName) {
    {
        TLoadFileForm dialog(this);
        dialog.SetRefreshGrids([this] { RefreshGridsWhenVisible(); });
        const TAddressRange range = BufferRange();
        // Unlike LoadFile, a dropped file does not rebuild the recent-files menu.
        const bool loaded = dialog.LoadDroppedFile(fileName.toStdString(), range.Start, range.End,
                                                   range.Start, range.End);
        ShowLoadedFile(loaded, dialog.FileName());
    }
    RefreshGridsWhenVisible();
}

void TBufferEditForm::SaveFile() {
    TSaveFileForm dialog(this);
    const TAddressRange range = BufferRange();
    dialog.SaveWithDialog(range.Start, range.End, range.Start, range.End);
}

void TBufferEditForm::WMDropFiles(const QStringList& fileNames) {
    if (fileNames.isEmpty())
        return;
    // More than one file is refused as a whole; none of them is loaded.
    if (fileNames.size() > 1) {
        platform::ShowMessageBox("You may only drop one file at a time into the buffer", "Error",
                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return;
    }
    // The window is restored if minimized and brought forward before the load starts.
    RaiseAndActivate();
    LoadDroppedFile(fileNames.front());
}

void TBufferEditForm::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; dropEvent keeps only the local files among
    // them.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TBufferEditForm::dropEvent(QDropEvent* event) {
    QStringList fileNames;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Remote URLs are left out, so a drop made only of them reaches WMDropFiles empty and does
        // nothing.
        if (url.isLocalFile())
            fileNames << url.toLocalFile();
    }
    event->acceptProposedAction();
    TApplication::Attempt([&] { WMDropFiles(fileNames); });
}

} // namespace zuv::ui
