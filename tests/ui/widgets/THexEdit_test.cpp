#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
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
    EXPECT_EQ(empty.text(), "0");
}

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

TEST(THexEdit, EveryTypedChangeIsSignalled) {
    THexEdit edit;
    edit.setText("00000000");
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    QTest::keyClicks(&edit, "1z");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(changes.count(), 2);
}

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
    EXPECT_EQ(edit.property("Value").toUInt(), 0x3Au);
}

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

void PasteByKeys(THexEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

void PasteByMenu(THexEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTimer::singleShot(0, [text] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (QAction* item : popup->actions()) {
            if (item->objectName() != "edit-paste")
                continue;
            // Qt offers Paste only while the clipboard holds text.
            EXPECT_EQ(item->isEnabled(), !text.isEmpty());
            if (item->isEnabled())
                item->trigger();
        }
        popup->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &menu);
}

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
