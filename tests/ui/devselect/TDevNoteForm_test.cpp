/*
 * Tests the device-notes window. Closing it while the ShowNote box is unchecked pops a reminder.
 * The box's state is written to Prefs.ShowNote. The window's placement is restored, and the notes
 * draw a frame when they have keyboard focus. Each test takes its own ScopedConfig and
 * ScriptedMessageBoxes, so settings are isolated and message boxes are recorded instead of shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTest>

#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/devselect/TDevNoteForm.h"

using zuv::test::ScopedConfig;
using zuv::test::ScriptedMessageBoxes;
using zuv::ui::TDevNoteForm;

TEST(TDevNoteForm, ClosingWithoutAutomaticShowingRemindsWhereTheNotesAre) {
    ScopedConfig config;
    ScriptedMessageBoxes boxes;
    TDevNoteForm form;
    // Each show-then-hide with ShowNote unchecked counts as a close, so two rounds give two
    // reminders.
    for (int i = 0; i < 2; ++i) {
        form.show();
        form.hide();
    }
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "FYI: Device Notes");
    EXPECT_EQ(boxes.Boxes()[0].text, "You can view Device Notes from the main menu by clicking on "
                                     "\"Help->Device Notes\".");
    EXPECT_EQ(boxes.Boxes()[0].icon, zuv::platform::MsgIcon::Information);

    // Minimising does not close the window: no reminder.
    form.show();
    // Minimising and restoring add no box; only the hide that follows adds one, taking the count
    // from 2 to 3.
    form.showMinimized();
    form.showNormal();
    form.hide();
    EXPECT_EQ(boxes.Boxes().size(), 3u);

    form.show();
    // Clicking checks ShowNote, so the following hide adds no reminder and the count stays at 3.
    form.ShowNote()->click();
    form.hide();
    EXPECT_EQ(boxes.Boxes().size(), 3u);
}

TEST(TDevNoteForm, TheChoiceIsSavedAtOnceAndShownNextTime) {
    ScopedConfig config;
    ScriptedMessageBoxes boxes;
    {
        TDevNoteForm form;
        form.show();
        form.ShowNote()->click();
    }
    EXPECT_NE(config.Close().find("Prefs.ShowNote=TRUE"), std::string::npos);
    config.Reopen();
    TDevNoteForm next;
    next.show();
    EXPECT_TRUE(next.ShowNote()->isChecked());
}

TEST(TDevNoteForm, KeepsItsPlacementForTheNextShowing) {
    ScopedConfig config;
    ScriptedMessageBoxes boxes;
    TDevNoteForm form;
    form.show();
    form.setGeometry(40, 50, 420, 300);
    QTest::mouseClick(&form, Qt::LeftButton);
    // The placement is captured after the click, and the next form must reproduce exactly this
    // rectangle.
    const QRect placed(form.pos(), form.size());
    form.hide();

    TDevNoteForm next;
    next.show();
    EXPECT_NE(next.size(), QSize(404, 389));
    EXPECT_EQ(QRect(next.pos(), next.size()), placed);
}

// The notes are read-only and show no caret: their frame shows when they hold the keyboard.
TEST(TDevNoteForm, TheNotesShowThatTheyHoldTheKeyboard) {
    ScopedConfig config;
    ScriptedMessageBoxes boxes;
    TDevNoteForm form;
    form.show();
    // The form must be the active window before focus changes take effect, so the test waits for
    // activation.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* notes = form.findChild<QWidget*>("DevNote");
    form.ShowNote()->setFocus(Qt::TabFocusReason);
    // Focus is first moved away, so this image is the notes without a frame; giving them focus
    // must change the image and taking it away must restore it.
    const QImage without = notes->grab().toImage();
    notes->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(notes->hasFocus());
    EXPECT_NE(notes->grab().toImage(), without);
    form.ShowNote()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(notes->grab().toImage(), without);
}
