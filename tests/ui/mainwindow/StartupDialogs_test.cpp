/*
 * Drives the startup dialogs with real mouse and key events and checks how each one closes. Every
 * test builds a dialog, shows it, and acts on it through a named button, a list row or a key. It
 * then reads result(), isVisible() or SelectedIndex().
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ui/dialogs/TStringListChoice.h"
#include "ui/mainwindow/TChooseImageForm.h"
#include "ui/mainwindow/TScanProg.h"

using namespace zuv::ui;

namespace {

// A negative row aims two pixels inside the viewport's bottom-right corner, below the two rows the
// tests add, so the double-click lands on no item. The single click comes first so that a real row
// is selected before the double-click.
void DoubleClickRow(QListWidget& list, int row) {
    const QPoint where = row < 0
                             ? QPoint(list.viewport()->width() - 2, list.viewport()->height() - 2)
                             : list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, where);
}

void Click(QWidget& form, const char* button) {
    auto* found = form.findChild<QPushButton*>(button);
    // ASSERT_NE returns only from this helper, so a missing button ends the helper, not the test;
    // the message names the button.
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

} // namespace

TEST(TScanProg, EachButtonGivesItsResult) {
    const std::pair<const char*, int> buttons[] = {{"ScanAllBtn", TScanProg::All},
                                                   {"RescanBtn", TScanProg::Retry},
                                                   {"DemoBtn", TScanProg::Ignore},
                                                   {"AbortBtn", TScanProg::Abort}};
    for (const auto& [name, result] : buttons) {
        // Each button gets a fresh dialog, because the click closes the dialog it is on.
        TScanProg dialog;
        dialog.show();
        Click(dialog, name);
        EXPECT_FALSE(dialog.isVisible()) << name;
        EXPECT_EQ(dialog.result(), result) << name;
    }
}

TEST(TScanProg, NamesTheInterfaceAndDefaultsToDemoMode) {
    TScanProg dialog;
    dialog.SetInterface("LPT1");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Last known programmer not found");
    EXPECT_TRUE(dialog.Label1()->text().startsWith(
        "No programmers were found on the last known interface (LPT1).\n\n"));
    auto* demo = dialog.findChild<QPushButton*>("DemoBtn");
    EXPECT_TRUE(demo->isDefault());
    // Escape rejects through QDialog even though DemoBtn is the default button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(TChooseImageForm, DoubleClickChoosesOnlyASelectedItem) {
    TChooseImageForm form;
    form.AddItem(QPixmap(), "First");
    QPixmap big(300, 200);
    big.fill(Qt::red);
    form.AddItem(big, "Second");
    form.show();
    // The 300x200 pixmap comes back as a 100x100 icon.
    EXPECT_EQ(form.ProgList()->item(1)->icon().availableSizes().value(0), QSize(100, 100));

    DoubleClickRow(*form.ProgList(), -1);
    EXPECT_TRUE(form.isVisible());

    DoubleClickRow(*form.ProgList(), 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.SelectedIndex(), 1);
}

TEST(TStringListChoice, DoubleClickClosesWithOkEvenWithoutASelection) {
    TStringListChoice dialog;
    // Emptied first so these two rows are the only ones and the corner point falls below them.
    dialog.List()->clear();
    dialog.List()->addItems({"Binary", "Intel Hex"});
    dialog.show();
    DoubleClickRow(*dialog.List(), -1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedIndex(), -1);

    // Shown again so the same dialog can close a second time.
    dialog.show();
    DoubleClickRow(*dialog.List(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
}

TEST(TStringListChoice, KeepsItsButtonsCentred) {
    TStringListChoice dialog;
    dialog.resize(300, 227);
    dialog.show();
    ASSERT_EQ(dialog.ButtonPanel()->width(), 300);
    // The panel's centre is 150 of 300. OK starts at 73, which is 150 - 72 - 5, and Cancel starts
    // at 155, five pixels to the right of the centre.
    EXPECT_EQ(dialog.findChild<QPushButton*>("BitBtnOK")->x(), 150 - 72 - 5);
    EXPECT_EQ(dialog.findChild<QPushButton*>("BitBtnCancel")->x(), 155);
}

TEST(TStringListChoice, OkAndCancelCloseWithTheirResults) {
    TStringListChoice dialog;
    dialog.show();
    Click(dialog, "BitBtnCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.show();
    Click(dialog, "BitBtnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
