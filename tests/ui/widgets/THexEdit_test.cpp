/*
 * Exercises a hexadecimal entry field built on QLineEdit, which keeps the width of its text: a
 * typed digit enters at the right and pushes the leftmost one out, Backspace brings a zero in at
 * the left, and a selection is replaced in place. Each test builds fresh fields and drives them
 * through real key, mouse, clipboard, drag-and-drop, input-method and context-menu events, with
 * case tables walked in loops. The helpers PasteByKeys, PasteByMenu and Drop share one signature,
 * so one table of cases runs through all three ways text arrives. Read-only fields are checked to
 * refuse edits yet still copy and take SetValue.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/widgets/THexEdit.h"

using zuv::ui::THexEdit;

namespace {

// A new field on each call keeps the cases independent; the text is read back after the whole key
// string is sent.
QString Typed(const QString& start, const QString& keys) {
    THexEdit edit;
    edit.setText(start);
    QTest::keyClicks(&edit, keys);
    return edit.text();
}

} // namespace

TEST(THexEdit, TypingShiftsDigitsInAtTheRight) {
    struct Case {
        const char* start;
        const char* keys;
        const char* expected;
    };
    // Traces: "0000" + "12345" runs 0001, 0012, 0123, 1234, 2345, so the width stays at 4; 'G',
    // space, '-' and 'x' are not hex digits and leave the text alone; an empty field becomes one
    // digit wide, so "78" ends as "8".
    const Case cases[] = {
        {"00000000", "1a", "0000001A"},
        {"0000", "12345", "2345"},
        {"00000000", "G -x", "00000000"},
        {"", "7", "7"},
        {"", "78", "8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Typed(c.start, c.keys), c.expected) << c.start << " + " << c.keys;
}

// Delete at position 3 leaves the text alone; Backspace shifts everything right by one and puts
// the cursor at the end (8), whatever position it had before.
TEST(THexEdit, BackspaceBringsZeroInAndDeleteChangesNothing) {
    THexEdit edit;
    edit.setText("0000001A");
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "0000001A");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "00000001");
    EXPECT_EQ(edit.cursorPosition(), 8);

    THexEdit empty;
    QTest::keyClick(&empty, Qt::Key_Backspace);
    // On an empty field, Backspace still yields one zero rather than nothing.
    EXPECT_EQ(empty.text(), "0");
}

// What shows selected is what typing replaces; the text keeps its length by zeros or digits
// pushed out at the left, and the digits after the first enter at the right as ever.
TEST(THexEdit, TypingReplacesTheSelectedDigits) {
    struct Case {
        const char* how;
        int start;
        int length; // -1: selectAll()
        QList<Qt::Key> keys;
        const char* expected;
    };
    // Trace for "two in the middle": selecting 4,2 of "00001251" takes out "12" and leaves
    // "000051"; the 5 goes where the selection was, giving "0000551", and a zero pads the left
    // back to eight, "00000551". A further 'A' then enters at the right and pushes one zero out:
    // "0000551A".
    const Case cases[] = {
        {"all, one digit", 0, -1, {Qt::Key_5}, "00000005"},
        {"all, two digits", 0, -1, {Qt::Key_2, Qt::Key_0}, "00000020"},
        {"the last digit", 7, 1, {Qt::Key_5}, "00001255"},
        {"the first digit", 0, 1, {Qt::Key_5}, "50001251"},
        {"two in the middle", 4, 2, {Qt::Key_5}, "00000551"},
        {"two in the middle, then more", 4, 2, {Qt::Key_5, Qt::Key_A}, "0000551A"},
        {"all, Backspace", 0, -1, {Qt::Key_Backspace}, "00000000"},
        {"two in the middle, Backspace", 4, 2, {Qt::Key_Backspace}, "00000051"},
        {"two in the middle, Delete", 4, 2, {Qt::Key_Delete}, "00000051"},
        {"all, no digit", 0, -1, {Qt::Key_G, Qt::Key_Space}, "00001251"},
    };
    for (const Case& c : cases) {
        THexEdit edit;
        edit.setText("00001251");
        if (c.length < 0)
            edit.selectAll();
        else
            edit.setSelection(c.start, c.length);
        for (const Qt::Key key : c.keys)
            QTest::keyClick(&edit, key);
        EXPECT_EQ(edit.text().toStdString(), c.expected) << c.how;
    }

    // A selection over a shorter field follows the same rule: '1' replaces all four digits as
    // "0001", and the rest shift in until "2345".
    THexEdit shorter;
    shorter.setText("0000");
    shorter.selectAll();
    QTest::keyClicks(&shorter, "12345");
    EXPECT_EQ(shorter.text().toStdString(), "2345");
}

// Typing and Backspace are refused here, yet SetValue still writes the text.
TEST(THexEdit, ReadOnlyFieldIgnoresTyping) {
    THexEdit edit;
    edit.setText("00000000");
    edit.setReadOnly(true);
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "00000000");
    edit.SetValue(0x12);
    EXPECT_EQ(edit.text(), "00000012");
}

// '1' and Backspace each emit textChanged once; 'z' is not a hex digit, so it emits nothing and
// the count is 2.
TEST(THexEdit, EveryTypedChangeIsSignalled) {
    THexEdit edit;
    edit.setText("00000000");
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    QTest::keyClicks(&edit, "1z");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(changes.count(), 2);
}

// An empty field reads as 0; SetValue always writes eight digits, so 56 = 0x38 shows as
// "00000038". Ten digits read as their last eight, 0x3456789A.
TEST(THexEdit, ValueReadsAndWritesEightDigits) {
    THexEdit edit;
    EXPECT_EQ(edit.GetValue(), 0u);
    edit.SetValue(56);
    EXPECT_EQ(edit.text(), "00000038");
    edit.SetValue(0xDDDDDDDD);
    EXPECT_EQ(edit.text(), "DDDDDDDD");
    EXPECT_EQ(edit.GetValue(), 0xDDDDDDDDu);
    edit.setText("123456789A");
    EXPECT_EQ(edit.GetValue(), 0x3456789Au);
    // Only the text's character codes count: 'a' gives 42, so "1a" reads 16 + 42.
    edit.setText("1a");
    // The same value is readable through the Qt property named "Value".
    EXPECT_EQ(edit.property("Value").toUInt(), 0x3Au);
}

// Return and Enter must reach the default OK button, which accepts, and Escape must reject; none
// of them may edit the text.
TEST(THexEdit, EnterAndEscapeReachTheDialogsButtons) {
    struct Case {
        Qt::Key key;
        int result;
    };
    for (const Case c :
         {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Enter, QDialog::Accepted},
          Case{Qt::Key_Escape, QDialog::Rejected}}) {
        QDialog dialog;
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto* edit = new THexEdit(&dialog);
        edit->setText("00000012");
        // A result of -1 is neither Accepted nor Rejected, so the result checked afterwards can
        // only come from the key.
        dialog.setResult(-1);
        dialog.show();
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(dialog.result(), c.result) << c.key;
        EXPECT_EQ(edit->text(), "00000012");
    }
}

namespace {

// The three ways text reaches a field besides typing.
using PutText = std::function<void(THexEdit&, const QString&)>;

// Ctrl+V pastes from the system clipboard, so the text is placed there first.
void PasteByKeys(THexEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

// Opens the field's context menu and runs the step on its items while it is up.
void WithContextMenu(THexEdit& edit, const std::function<void(const QList<QAction*>&)>& step) {
    // When the context-menu event is sent, QLineEdit runs its menu modally and the send does not
    // return until the menu closes, so the step is queued to run inside that menu's event loop,
    // and closing the popup ends it.
    QTimer::singleShot(0, [step] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        step(popup->actions());
        popup->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &menu);
}

// The Paste item is found by its Qt object name "edit-paste" and triggered only while it is
// enabled.
void PasteByMenu(THexEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    WithContextMenu(edit, [text](const QList<QAction*>& items) {
        for (QAction* item : items) {
            if (item->objectName() != "edit-paste")
                continue;
            // Qt offers Paste only while the clipboard holds text.
            EXPECT_EQ(item->isEnabled(), !text.isEmpty());
            if (item->isEnabled())
                item->trigger();
        }
    });
}

// The drag-enter and drop events carry the same mime data and are sent in the order a real drag
// delivers them.
void Drop(THexEdit& edit, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&edit, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&edit, &drop);
}

} // namespace

// Pasted or dropped text goes in as its digits would be typed, the field keeping its width; text
// that is not a hexadecimal number is refused whole.
TEST(THexEdit, PastedAndDroppedTextFollowTheTypingRules) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Traces from "00000007": " 0x1a2B " is trimmed, its 0x prefix is dropped and it is
    // upper-cased, so the digits 1A2B shift in as "00071A2B"; nine digits leave their last eight.
    // "hello world 1200000000" and "12 34" are refused whole, and empty text changes nothing.
    const Case cases[] = {
        {"1200", "00071200"},      {" 0x1a2B ", "00071A2B"},
        {"123456789", "23456789"}, {"hello world 1200000000", "00000007"},
        {"12 34", "00000007"},     {"", "00000007"},
    };
    const std::pair<const char*, PutText> ways[] = {
        {"Ctrl+V", PasteByKeys}, {"context menu", PasteByMenu}, {"drop", Drop}};
    for (const auto& [way, put] : ways) {
        for (const Case& c : cases) {
            THexEdit edit;
            edit.setText("00000007");
            // The context menu and drop paths need a visible, exposed window.
            edit.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
            put(edit, c.text);
            EXPECT_EQ(edit.text(), c.expected) << way << ": " << c.text;
        }
    }
}

TEST(THexEdit, ReadOnlyFieldTakesNoPasteOrDrop) {
    for (const PutText& put : {PutText(PasteByKeys), PutText(Drop)}) {
        THexEdit edit;
        edit.setText("00000007");
        edit.setReadOnly(true);
        put(edit, "12");
        EXPECT_EQ(edit.text(), "00000007");
    }
}

// A paste goes in as typing does: in place of what shows selected. Text that is no hexadecimal
// number changes nothing, and the selection stays for the next try.
TEST(THexEdit, PasteReplacesTheSelectedDigits) {
    struct Case {
        const char* text;
        int start;
        int length;
        const char* expected;
        const char* selectedAfter;
    };
    // Selecting 4,2 and pasting "1F" replaces "12" in place, giving "00001F51". The refused
    // "hello" keeps all eight digits selected.
    const Case cases[] = {
        {"1F", 0, 8, "0000001F", ""},
        {"1F", 4, 2, "00001F51", ""},
        {"0x123456789", 0, 8, "23456789", ""},
        {"hello", 0, 8, "00001251", "00001251"},
    };
    const std::pair<const char*, PutText> ways[] = {
        {"Ctrl+V", PasteByKeys}, {"context menu", PasteByMenu}, {"drop", Drop}};
    for (const auto& [way, put] : ways) {
        for (const Case& c : cases) {
            THexEdit edit;
            edit.setText("00001251");
            edit.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
            edit.setSelection(c.start, c.length);
            put(edit, c.text);
            EXPECT_EQ(edit.text().toStdString(), c.expected) << way << ": " << c.text;
            EXPECT_EQ(edit.selectedText().toStdString(), c.selectedAfter) << way << ": " << c.text;
        }
    }
}

// What an input method composes counts as typed: a digit replaces the selection, any other
// character goes nowhere, so the field keeps its length.
TEST(THexEdit, ComposedTextFollowsTheTypingRules) {
    // The input method's commit string goes through the same rules as typing: the superscript one
    // counts as no digit, and 'é' leaves even a selected text whole.
    const struct {
        const char* commit;
        bool selected;
        const char* expected;
    } cases[] = {
        {"5", true, "00000005"},
        {"a", false, "0001251A"},
        {"\u00B9", false, "00001251"},
        {"\u00E9", true, "00001251"},
    };
    for (const auto& c : cases) {
        THexEdit edit;
        edit.setText("00001251");
        if (c.selected)
            edit.selectAll();
        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8(c.commit));
        QApplication::sendEvent(&edit, &composed);
        EXPECT_EQ(edit.text().toStdString(), c.expected) << c.commit;
    }
}

// Nothing typed goes into a read-only field, so whatever selects there shows no selection; Copy
// takes the whole value.
TEST(THexEdit, ReadOnlyFieldShowsNoSelectionAndCopiesItsValue) {
    // Each entry selects in a different way: by keys, by mouse, through the API, or by selecting
    // before the field turns read-only.
    const std::pair<const char*, std::function<void(THexEdit&)>> ways[] = {
        {"Ctrl+A", [](THexEdit& edit) { QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier); }},
        {"Shift+Home",
         [](THexEdit& edit) { QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier); }},
        {"double click", [](THexEdit& edit) { QTest::mouseDClick(&edit, Qt::LeftButton); }},
        {"mouse drag",
         [](THexEdit& edit) {
             QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(2, edit.height() / 2));
             QTest::mouseMove(&edit, QPoint(edit.width() - 2, edit.height() / 2));
             QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 2, 2));
         }},
        {"selectAll()", [](THexEdit& edit) { edit.selectAll(); }},
        {"setSelection()", [](THexEdit& edit) { edit.setSelection(2, 3); }},
        {"made read-only while selected",
         [](THexEdit& edit) {
             edit.setReadOnly(false);
             edit.selectAll();
             edit.setReadOnly(true);
         }},
    };
    for (const auto& [way, select] : ways) {
        THexEdit edit;
        edit.setText("003E01C0");
        edit.setReadOnly(true);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        select(edit);
        // No way leaves a visible selection, and the typed '5' then changes nothing.
        EXPECT_EQ(edit.selectedText().toStdString(), "") << way;
        QTest::keyClicks(&edit, "5");
        EXPECT_EQ(edit.text().toStdString(), "003E01C0") << way;
        // Clearing first means the clipboard text checked afterwards can only have come from
        // Ctrl+C, which copies the whole value with nothing selected.
        QApplication::clipboard()->clear();
        QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "003E01C0") << way;
    }
}

// The context menu offers what the field can do: a read-only field copies its value and takes
// neither a paste nor a selection.
TEST(THexEdit, ContextMenuOffersWhatTheFieldCanDo) {
    for (const bool readOnly : {false, true}) {
        THexEdit edit;
        edit.setText("003E01C0");
        edit.setReadOnly(readOnly);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        // With "12" on the clipboard, Paste would be enabled wherever the field accepts pastes.
        QApplication::clipboard()->setText("12");
        QStringList offered;
        WithContextMenu(edit, [&offered](const QList<QAction*>& items) {
            for (const QAction* item : items) {
                // Only enabled items are collected, by object name, with separators left out; an
                // editable field offers copy, paste and select-all and nothing else.
                if (item->isEnabled() && !item->isSeparator())
                    offered << item->objectName();
            }
        });
        EXPECT_EQ(offered.join(" ").toStdString(),
                  readOnly ? "edit-copy" : "edit-copy edit-paste select-all");
    }
}
