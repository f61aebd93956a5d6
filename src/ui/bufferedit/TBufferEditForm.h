#pragma once
// The "Buffer Editor" window: the edit buffer page by page in a hex grid and a character grid
// side by side, with fills, search, block copy, file load and save, and files dropped on it.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QScrollBar;
class QWheelEvent;

namespace zuv::ui {

class THexGrid;
class TAsciiGrid;
class TTopWindowWatch;

// Two buffer addresses, both inclusive.
struct TAddressRange {
    uint32_t Start = 0;
    uint32_t End = 0;
};

class TBufferEditForm : public QWidget {
    Q_OBJECT
public:
    struct TFill {
        TAddressRange Range;
        std::vector<uint8_t> Pattern;
    };
    struct TSearch {
        TAddressRange Range;
        std::vector<uint8_t> Data;
    };
    struct TCopy {
        TAddressRange Source;
        uint32_t Destination = 0;
    };

    // The main window and the dialogs this window drives. A dialog runs modally; its range is
    // preset only when one is given. All are required but the fill dialog: the window is made
    // with them, and a missing one throws std::logic_error there.
    struct Peers {
        // The main window's buffer range: its BuffOffsetStart and BuffOffsetEnd fields.
        std::function<TAddressRange()> BufferRange;
        std::function<void()> BuildRecentFilesMenu;
        // The fill wanted, or none when the dialog was cancelled. Optional: without the dialog
        // the Fill button says that it could not be made.
        std::function<std::optional<TFill>(std::optional<TAddressRange> preset)> RunFillDialog;
        // True on OK; the search is then what the dialog holds.
        std::function<bool(std::optional<TAddressRange> preset)> RunSearchDialog;
        std::function<TSearch()> SearchRequest;
        std::function<void(uint32_t start)> SetSearchStart;
        std::function<std::optional<TCopy>(std::optional<TAddressRange> preset)> RunCopyDialog;
    };

    explicit TBufferEditForm(Peers peers, QWidget* owner = nullptr);
    ~TBufferEditForm() override;

    THexGrid* HexGrid1() const { return hexGrid1_; }
    // Whether this window lay whole on top of the screen, in the person's view, when the press
    // that started the present command came (TTopWindowWatch).
    bool OnTop() const;
    // Brings the window up over the others, restored when minimised, and makes it the active one.
    void RaiseAndActivate();
    TAsciiGrid* AsciiGrid1() const { return asciiGrid1_; }

    // Draws both grids now.
    void RefreshGrids();
    // Writes the pattern again and again from start to end, the last repeat cut at end,
    // regardless of the buffer's write window; the checksum is recomputed once.
    void FillRange(uint32_t length, const uint8_t* pattern, uint32_t start, uint32_t end);
    // The first position p from position up to end (position itself always) where the bytes at
    // p .. p + length - 1 equal data; stored back when found. May read past end, growing the
    // buffer, but never past its largest size.
    static bool FindPattern(uint32_t& position, uint32_t end, uint32_t length, const uint8_t* data);

    // The caption names the file the buffer holds; no file when the name is empty.
    void ShowFileName(const std::string& fileName);
    void LoadFile();
    void LoadDroppedFile(const QString& fileName);
    void SaveFile();
    void WMDropFiles(const QStringList& fileNames);

    void FillButtonClick();
    void FillFFButtonClick();
    void Fill00ButtonClick();
    void RandBtnClick();
    void SearchButtonClick();
    void SearchAgainBtnClick();
    void CopyButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const QString& caption, const QString& hint,
                           QRect place);
    // A click runs the command; a failure in it is shown and the window stays usable.
    void OnClick(QPushButton* button, void (TBufferEditForm::*command)());
    void FormShow();
    void FormHide();
    // True when the key was handled here.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ScrollBarScroll(QScrollBar& moved, QScrollBar& other);
    // A turn of the wheel over a grid or a bar: both grids and both bars move by the platform's
    // wheel setting in rows per notch.
    void WheelScroll(const QWheelEvent& event);
    void SetScrollRanges();
    TAddressRange BufferRange() const;
    void FillWith(uint8_t value, const char* status);
    void ReportSearch(bool found, uint32_t address);
    void RefreshGridsWhenVisible();
    void ShowLoadedFile(bool loaded, const std::string& fileName);

    Peers peers_;
    THexGrid* hexGrid1_;
    TAsciiGrid* asciiGrid1_;
    QScrollBar* scrollBar1_;
    QScrollBar* scrollBar2_;
    QPushButton* searchAgainBtn_;
    QPushButton* randBtn_;
    // Wheel turns of less than a notch, kept until they make one.
    int wheelDelta_ = 0;
    std::unique_ptr<TTopWindowWatch> onTop_;
    bool copyFirstUse_ = true;
    bool fillFirstUse_ = true;
};

} // namespace zuv::ui
