#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <string>

#include "framework/log/TLog.h"
#include "support/TempDir.h"
#include "ui/mainwindow/TLogBoxDisplay.h"

using zuv::ui::TLogBoxDisplay;

TEST(TLogBoxDisplay, ShowsTheBacklogAndKeepsTheLastLines) {
    zuv::TLog log;
    log.Add("early", 0);
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    EXPECT_EQ(display.Count(), 0);
    log.SetDisplay(&display);
    ASSERT_EQ(display.Count(), 1);
    EXPECT_NE(display.Line(0).find("): early"), std::string::npos);

    for (int i = 0; i < zuv::TLog::MaxLines + 5; ++i)
        log.Add("line " + std::to_string(i), 0);
    EXPECT_EQ(display.Count(), zuv::TLog::MaxLines);
    EXPECT_NE(display.Line(0).find("): line 5"), std::string::npos) << display.Line(0);
    EXPECT_EQ(pane.document()->blockCount(), zuv::TLog::MaxLines);
    log.SetDisplay(nullptr);
}

TEST(TLogBoxDisplay, DeletingTheOnlyLineEmptiesThePane) {
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    display.Append("only");
    display.DeleteFirst();
    EXPECT_EQ(display.Count(), 0);
    EXPECT_TRUE(pane.toPlainText().isEmpty());
}

TEST(TLogBoxDisplay, EightBitLinesShowOneCharacterPerByteAndReachTheFileAsTheyAre) {
    zuv::test::TempDir dir;
    zuv::TLog log;
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    log.SetDisplay(&display);
    // Latin-1, a valid UTF-8 sequence and a byte that is neither.
    const std::string shown = "caf\xE9 \xC3\xA4 \xFF";
    log.Add(shown, 0);
    log.SetLogFile(dir.File("zuv.log"));
    log.Add("after \xE4", 0);
    log.SetLogFile("");

    ASSERT_EQ(pane.document()->blockCount(), 2);
    EXPECT_TRUE(pane.document()->findBlockByNumber(0).text().endsWith(
        QString::fromUtf8("caf\u00E9 \u00C3\u00A4 \u00FF")))
        << pane.toPlainText().toStdString();
    EXPECT_TRUE(
        pane.document()->findBlockByNumber(1).text().endsWith(QString::fromUtf8("after \u00E4")));
    const std::string file = zuv::test::TempDir::Read(dir.File("zuv.log"));
    EXPECT_EQ(file, display.Line(0) + "\r\n" + display.Line(1) + "\r\n");
    EXPECT_NE(file.find("): " + shown + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("): after \xE4\r\n"), std::string::npos);
    log.SetDisplay(nullptr);
}
