#pragma once
// The "Splits and Sets" dialog: how many devices share the data path side by side (splits), how
// many device images are stacked in the buffer (sets), and which of each the operations work
// on. It shows the choice as a picture of chips under a data path, which can also be clicked,
// and as one sentence. It changes nothing outside its own controls: on OK the caller reads the
// four numbers.
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuv {
class TDevGeometry;
}

namespace zuv::ui {

class TUpDown;

class TSplitsForm : public QDialog {
    Q_OBJECT
public:
    // A chip of the picture: its column (split - 1) and row (set - 1).
    struct Chip {
        int Column = 0;
        int Row = 0;
    };

    explicit TSplitsForm(QWidget* owner = nullptr);

    // The geometry the next showing starts from; it must outlive the showing.
    void SetGeometry(const TDevGeometry* geometry) { geometry_ = geometry; }

    int Splits() const;
    int SelectedSplit() const;
    int Sets() const;
    int SelectedSet() const;
    TUpDown* SplitsUpDown() const { return splitsUpDown_; }
    TUpDown* SplitDevUpDown() const { return splitDevUpDown_; }
    TUpDown* SetsUpDown() const { return setsUpDown_; }
    TUpDown* SetDevUpDown() const { return setDevUpDown_; }
    QString Description() const;
    const QImage& Picture() const { return picture_; }

    // The chip whose click area holds the image point; where two rows meet the lower one.
    std::optional<Chip> ChipAt(int x, int y) const;
    // The chip's top-left corner in the picture, for the counts the fields show now.
    QPoint ChipOrigin(const Chip& chip) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddCountField(const char* name, const QRect& place);
    void FormShow();
    void FormHide();
    void SplitsBoxChange();
    void SetsBoxChange();
    void SplitDevBoxChange();
    void SetDevBoxChange();
    void Image1Click();
    void BitBtn1Click();
    // The shared steps of the two count fields and of the two selection fields.
    void CountChange(QLineEdit* countBox, TUpDown* count, QLineEdit* selectionBox,
                     TUpDown* selection);
    void SelectionChange(QLineEdit* box, TUpDown* selection);

    void DrawPicture();
    void UpdateDescription();
    void DrawChip(QPainter& canvas, int x, int y);
    void DrawSelectedChip(QPainter& canvas, int x, int y);
    void DrawDataPath(QPainter& canvas);

    QLabel* image1_;
    QLineEdit* splitsBox_;
    QLineEdit* splitDevBox_;
    QLineEdit* setsBox_;
    QLineEdit* setDevBox_;
    TUpDown* splitsUpDown_;
    TUpDown* splitDevUpDown_;
    TUpDown* setsUpDown_;
    TUpDown* setDevUpDown_;
    QLabel* descLabel_;
    QPushButton* bitBtn1_;
    QPushButton* bitBtn2_;
    QImage picture_;
    const TDevGeometry* geometry_ = nullptr;
    QPoint lastMouse_;
};

} // namespace zuv::ui
