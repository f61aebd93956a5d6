/*
 * Draws the splits-and-sets choice into a fixed 105 x 133 image and mirrors it in one sentence,
 * both redrawn after every change of a count or a selection. Four text fields each carry an
 * up-down; the count handlers cap the matching selection at the count, and a click on a chip sets
 * both selections. On showing, the fields are loaded from the geometry given by SetGeometry, the
 * placement is restored or the form centred, and the picture drawn; OK asks the geometry whether
 * the counts fit before accepting.
 */
#include "ui/dialogs/TSplitsForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "framework/buffer/TDevGeometry.h"
#include "platform/MessageBox.h"
#include "ui/widgets/DialogControls.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/FormPlacement.h"
#include "ui/widgets/ScreenCentre.h"
#include "ui/widgets/TUpDown.h"

namespace zuv::ui {

namespace {

// Chip and data path sizes in picture pixels; MaxCount caps both counts at 8.
constexpr int ChipWidth = 7;
constexpr int ChipHeight = 10;
constexpr int ChipGap = 4;
constexpr int PathWidth = 30;
constexpr int PathHeight = 10;
constexpr int TopMargin = 6;
constexpr int MaxCount = 8;

// Index 0 is empty so that a count n finds its word as words[n], in both arrays.
const char* const Ordinals[] = {"",      "first", "second",  "third", "fourth",
                                "fifth", "sixth", "seventh", "eighth"};
const char* const Cardinals[] = {"",     "one", "two",   "three", "four",
                                 "five", "six", "seven", "eight"};

const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Orange(255, 128, 0);
const QColor Gray(128, 128, 128);
const QColor Black(0, 0, 0);

// The picture's rectangles follow the platform's rule: right and bottom edges are outside.
QRect Outline(int left, int top, int right, int bottom) {
    // Example: Outline(0, 0, 105, 133) gives a 104 x 132 rectangle, whose one-pixel outline covers
    // columns 0 to 104 and rows 0 to 132, the whole picture and no more.
    return {left, top, right - left - 1, bottom - top - 1};
}

void Frame(QPainter& canvas, const QColor& colour, int left, int top, int right, int bottom) {
    // Saving and restoring keeps this frame's pen and empty brush from reaching later drawing.
    canvas.save();
    canvas.setPen(colour);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(Outline(left, top, right, bottom));
    canvas.restore();
}

// A field's number for the picture: a text that is no number counts as 1.
int FieldNumber(const QLineEdit* box) {
    bool number = false;
    const int value = box->text().toInt(&number);
    return number ? value : 1;
}

// Any n outside 1..8, such as a typed 0 or 9, gives an empty word rather than reading past the
// array.
const char* Word(const char* const (&words)[MaxCount + 1], int n) {
    return n >= 1 && n <= MaxCount ? words[n] : "";
}

} // namespace

// Members start in their header order, so each up-down is built after the field it is given; each
// up-down gets 1 and MaxCount.
TSplitsForm::TSplitsForm(QWidget* owner)
    : QDialog(owner), image1_(AddLabel(this, "Image1", {}, {4, 4, 105, 133})),
      splitsBox_(AddCountField("SplitsBox", {120, 24, 30, 21})),
      splitDevBox_(AddCountField("SplitDevBox", {176, 24, 30, 21})),
      setsBox_(AddCountField("SetsBox", {120, 76, 30, 21})),
      setDevBox_(AddCountField("SetDevBox", {176, 76, 30, 21})),
      splitsUpDown_(new TUpDown(splitsBox_, 1, MaxCount, this)),
      splitDevUpDown_(new TUpDown(splitDevBox_, 1, MaxCount, this)),
      setsUpDown_(new TUpDown(setsBox_, 1, MaxCount, this)),
      setDevUpDown_(new TUpDown(setDevBox_, 1, MaxCount, this)), descLabel_(new QLabel(this)),
      bitBtn1_(AddButton(this, "BitBtn1", QStringLiteral("OK"), {30, 200, 75, 25})),
      bitBtn2_(AddButton(this, "BitBtn2", QStringLiteral("Cancel"), {120, 200, 75, 25})),
      picture_(105, 133, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("SplitsForm"));
    setWindowTitle(QStringLiteral("Splits and Sets"));
    // A new QImage holds no defined pixels, so it is painted white before anything can show it.
    picture_.fill(Qt::white);
    FixSizeInFont(*this, {225, 228});
    // The picture keeps its pixels, so the places the mouse points at stay those drawn.
    image1_->resize(picture_.size());
    splitsUpDown_->setObjectName(QStringLiteral("SplitsUpDown"));
    splitDevUpDown_->setObjectName(QStringLiteral("SplitDevUpDown"));
    setsUpDown_->setObjectName(QStringLiteral("SetsUpDown"));
    setDevUpDown_->setObjectName(QStringLiteral("SetDevUpDown"));
    AddLabel(this, "Label1", QStringLiteral("Splits"), {120, 6, 50, 16});
    AddLabel(this, "Label2", QStringLiteral("Sets"), {120, 58, 50, 16});
    AddLabel(this, "Label3", QStringLiteral("Current"), {176, 6, 48, 16});
    AddLabel(this, "Label4", QStringLiteral("Current"), {176, 58, 48, 16});
    // The panel holds the sentence, placed at its top-left and as large as the panel.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    PlaceInFont(*panel, {4, 139, 217, 58});
    descLabel_->setParent(panel);
    descLabel_->setObjectName(QStringLiteral("DescLabel"));
    PlaceInFont(*descLabel_, {0, 0, 217, 58});
    // The sentence runs over several lines, so it wraps within the panel's width.
    descLabel_->setWordWrap(true);
    // Tracking sends moves without a pressed button too, so lastMouse_ follows the pointer over
    // the picture.
    image1_->setMouseTracking(true);
    image1_->installEventFilter(this);

    // The selections start capped at the counts; CountChange keeps them capped afterwards.
    setDevUpDown_->SetMax(setsUpDown_->Position());
    splitDevUpDown_->SetMax(splitsUpDown_->Position());
    connect(splitsUpDown_, &TUpDown::Changed, this, &TSplitsForm::SplitsBoxChange);
    connect(setsUpDown_, &TUpDown::Changed, this, &TSplitsForm::SetsBoxChange);
    connect(splitDevUpDown_, &TUpDown::Changed, this, &TSplitsForm::SplitDevBoxChange);
    connect(setDevUpDown_, &TUpDown::Changed, this, &TSplitsForm::SetDevBoxChange);
    // As the default button OK takes Enter too, which goes through the span check in BitBtn1Click.
    bitBtn1_->setDefault(true);
    connect(bitBtn1_, &QPushButton::clicked, this, &TSplitsForm::BitBtn1Click);
    connect(bitBtn2_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TSplitsForm::AddCountField(const char* name, const QRect& place) {
    // Each field starts at "1", the smallest count and selection.
    auto* box = new QLineEdit(QStringLiteral("1"), this);
    box->setObjectName(QString::fromLatin1(name));
    PlaceInFont(*box, place);
    return box;
}

// These getters read the up-downs' positions, while the picture reads the fields' text through
// FieldNumber.
int TSplitsForm::Splits() const {
    return splitsUpDown_->Position();
}

int TSplitsForm::SelectedSplit() const {
    return splitDevUpDown_->Position();
}

int TSplitsForm::Sets() const {
    return setsUpDown_->Position();
}

int TSplitsForm::SelectedSet() const {
    return setDevUpDown_->Position();
}

QString TSplitsForm::Description() const {
    return descLabel_->text();
}

// Fields, placement and picture are set before the base class shows the window.
void TSplitsForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TSplitsForm::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

// Only the picture label is watched, and the base filter still gets every event.
bool TSplitsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image1_) {
        // The position is in the label's own coordinates, which match the picture's pixels since
        // the label was sized to it.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)
            lastMouse_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A release of any button picks the chip under the last press or move point, not under the
        // release point.
        if (event->type() == QEvent::MouseButtonRelease)
            Image1Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TSplitsForm::FormShow() {
    // Without a geometry the fields keep the values of the last showing.
    if (geometry_) {
        splitsUpDown_->SetPosition(geometry_->Splits());
        splitDevUpDown_->SetPosition(geometry_->SelectedSplit());
        setsUpDown_->SetPosition(geometry_->Sets());
        setDevUpDown_->SetPosition(geometry_->SelectedSet());
    }
    if (!RestoreFormPlacement(*this))
        CentreOnScreen(*this);
    // Drawn last, so the picture shows the counts just loaded.
    DrawPicture();
}

void TSplitsForm::FormHide() {
    SaveFormPlacement(*this);
}

void TSplitsForm::SplitsBoxChange() {
    CountChange(splitsBox_, splitsUpDown_, splitDevBox_, splitDevUpDown_);
}

void TSplitsForm::SetsBoxChange() {
    CountChange(setsBox_, setsUpDown_, setDevBox_, setDevUpDown_);
}

void TSplitsForm::SplitDevBoxChange() {
    SelectionChange(splitDevBox_, splitDevUpDown_);
}

void TSplitsForm::SetDevBoxChange() {
    SelectionChange(setDevBox_, setDevUpDown_);
}

void TSplitsForm::CountChange(QLineEdit* countBox, TUpDown* count, QLineEdit* selectionBox,
                              TUpDown* selection) {
    // Example: text "abc" is no number, so n is 0, the field is reset to the up-down's Min and the
    // position is left as it is.
    bool number = false;
    int n = countBox->text().toInt(&number);
    if (!number) {
        n = 0;
        countBox->setText(QString::number(count->Min()));
    }
    // A typed number above the position, say 12 while the position is 8, moves the position to
    // Max.
    if (count->Position() < n)
        count->SetPosition(count->Max());
    // Example: lowering splits from 5 to 3 with device 4 selected writes 3 into the selection
    // field, then caps its up-down at 3.
    if (selection->Position() > count->Position())
        selectionBox->setText(QString::number(count->Position()));
    selection->SetMax(count->Position());
    DrawPicture();
}

void TSplitsForm::SelectionChange(QLineEdit* box, TUpDown* selection) {
    // Text that is no number reads as 0 and so goes to Min; 9 with a Max of 5 becomes 5.
    const int n = box->text().toInt();
    if (n > selection->Max())
        box->setText(QString::number(selection->Max()));
    else if (n < selection->Min())
        box->setText(QString::number(selection->Min()));
    DrawPicture();
}

// Counts whose sets would reach past the edit buffer are refused here, with the reason; the
// dialog stays open for other counts.
void TSplitsForm::BitBtn1Click() {
    // Without a geometry there is nothing to check, so the counts are accepted as they are.
    const std::string refusal = geometry_ ? geometry_->SpanRefusal(Splits(), Sets()) : "";
    if (refusal.empty()) {
        accept();
        return;
    }
    platform::ShowMessageBox(refusal, "Splits and Sets", platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
}

void TSplitsForm::Image1Click() {
    // Off every chip nothing changes.
    const std::optional<Chip> chip = ChipAt(lastMouse_.x(), lastMouse_.y());
    if (!chip)
        return;
    // Column and row count from 0, the selections from 1.
    splitDevUpDown_->SetPosition(chip->Column + 1);
    setDevUpDown_->SetPosition(chip->Row + 1);
}

QPoint TSplitsForm::ChipOrigin(const Chip& chip) const {
    // Example: with three splits the pitch is 11 and x0 = 52 + 2 - 33 / 2 = 38, so chips start at
    // 38, 49 and 60 and the last ends at 66, centred in the 105-pixel width; y0 = 6 + 10 + 10 + 2
    // = 28, with rows 12 apart.
    const int column = ChipWidth + ChipGap;
    const int x0 = picture_.width() / 2 + ChipGap / 2 - (column * FieldNumber(splitsBox_)) / 2;
    const int y0 = TopMargin + PathHeight + ChipHeight + 2;
    return {x0 + column * chip.Column, y0 + (ChipHeight + 2) * chip.Row};
}

std::optional<TSplitsForm::Chip> TSplitsForm::ChipAt(int x, int y) const {
    std::optional<Chip> hit;
    // Every chip is tried and a later hit overwrites an earlier one. A chip's area runs from
    // origin - 1 to origin + 8 across and origin - 1 to origin + 11 down; rows 12 apart share one
    // pixel row, which goes to the lower row, while columns 11 apart never overlap.
    for (int row = 0; row < FieldNumber(setsBox_); ++row) {
        for (int column = 0; column < FieldNumber(splitsBox_); ++column) {
            const QPoint origin = ChipOrigin({column, row});
            if (origin.x() - 2 < x && x < origin.x() + 9 && origin.y() - 2 < y &&
                y < origin.y() + 12)
                hit = Chip{column, row};
        }
    }
    return hit;
}

void TSplitsForm::DrawPicture() {
    // The sentence is updated first, from the up-downs.
    UpdateDescription();
    QPainter canvas(&picture_);
    canvas.setPen(Black);
    // The white brush fills the whole picture inside a black border, wiping the last drawing.
    canvas.setBrush(Qt::white);
    canvas.drawRect(Outline(0, 0, picture_.width(), picture_.height()));
    const int selectedSplit = FieldNumber(splitDevBox_);
    const int selectedSet = FieldNumber(setDevBox_);
    for (int row = 0; row < FieldNumber(setsBox_); ++row) {
        for (int column = 0; column < FieldNumber(splitsBox_); ++column) {
            const QPoint origin = ChipOrigin({column, row});
            // Only the first row gets the green line, from below the data path down to the top
            // middle of the selected split's chip.
            if (column == selectedSplit - 1 && row == 0) {
                canvas.setPen(Green);
                canvas.drawLine(picture_.width() / 2, 19, origin.x() + 3, origin.y() - 3);
            }
            // A selection field holding 0 or no number matches no chip, or only when the other
            // selection is also off.
            if (column == selectedSplit - 1 && row == selectedSet - 1)
                DrawSelectedChip(canvas, origin.x(), origin.y());
            else
                DrawChip(canvas, origin.x(), origin.y());
        }
    }
    canvas.setPen(Black);
    DrawDataPath(canvas);
    // The painter is ended before the image is copied into the label's pixmap, so the copy holds
    // the finished drawing.
    canvas.end();
    image1_->setPixmap(QPixmap::fromImage(picture_));
}

void TSplitsForm::DrawSelectedChip(QPainter& canvas, int x, int y) {
    // A solid fill over the full 7 x 10 chip area, with no frame.
    canvas.fillRect(QRect(x, y, ChipWidth, ChipHeight), Green);
}

void TSplitsForm::DrawChip(QPainter& canvas, int x, int y) {
    // Red outline over the 7 x 10 chip, then an orange one covering x + 2..x + 4 and y + 2..y + 7
    // inside it.
    Frame(canvas, Red, x, y, x + ChipWidth, y + ChipHeight);
    Frame(canvas, Orange, x + 2, y + 2, x + 5, y + 8);
}

void TSplitsForm::DrawDataPath(QPainter& canvas) {
    // Example: (105 - 30) / 2 = 37, so the gray box covers x 37..66 and y 6..15, the black one x
    // 39..64 and y 8..13; the caller's pen is put back after.
    const int left = (picture_.width() - PathWidth) / 2;
    const QPen pen = canvas.pen();
    canvas.setPen(Gray);
    canvas.drawRect(Outline(left, TopMargin, left + PathWidth, TopMargin + PathHeight));
    canvas.setPen(Black);
    canvas.drawRect(Outline(left + 2, TopMargin + 2, left + PathWidth - 2, TopMargin + 8));
    canvas.setPen(pen);
}

void TSplitsForm::UpdateDescription() {
    // Example: two splits of 16-bit words, one set, first device of first set: "32-Bit Data path,
    // split across two 16-Bit devices, one set total, first device of first set selected." Without
    // a geometry the widths read 0.
    const int n = Splits();
    const int m = Sets();
    const int bits = geometry_ ? geometry_->WordBits() : 0;
    const QString plural = QStringLiteral("s");
    const QString path = QString::number(n * bits) + "-Bit Data path, " +
                         (n == 1 ? "written directly into" : "split across") + " " +
                         Word(Cardinals, n) + " " + QString::number(bits) + "-Bit device" +
                         (n != 1 ? plural : QString());
    const QString sets = QString(Word(Cardinals, m)) + " set" + (m != 1 ? plural : QString()) +
                         " total, " + Word(Ordinals, SelectedSplit()) + " device of " +
                         Word(Ordinals, SelectedSet()) + " set selected.";
    descLabel_->setText(path + ", " + sets);
}

} // namespace zuv::ui
