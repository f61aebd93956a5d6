#pragma once
// A captioned group of radio buttons, one per item, laid out in columns that are filled from top
// to bottom. ItemIndex is -1 while no item is chosen; setting it from the program sends nothing,
// a user's click that changes it sends Clicked.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace zuv::ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);

    const QStringList& Items() const { return items_; }
    // How many columns of buttons fit side by side, each as wide as the widest button needs for
    // its circle and caption in its font and style; at least one.
    int ColumnsThatFit() const;
    // A chosen index past the new items moves to the last one.
    void SetItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    void SetColumns(int columns);
    // Height of one row of buttons: the given one, or what the tallest button needs in its font
    // and style.
    int RowStep() const;
    // The height that shows that many rows of buttons whole, inside the frame below the caption.
    int HeightFor(int rows) const;

signals:
    void Clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ButtonClicked(int index);
    void LayOutButtons();
    int ButtonsTop() const;

    QButtonGroup* buttons_;
    QStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

} // namespace zuv::ui
