/*
 * Checks that TLogBoxDisplay takes a log's backlog when attached, keeps only the last
 * TLog::MaxLines lines in step with its pane, and empties the pane when its last line is deleted.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <string>

#include "framework/TLog.h"
#include "ui/TLogBoxDisplay.h"

using zuv::ui::TLogBoxDisplay;

TEST(TLogBoxDisplay, ShowsTheBacklogAndKeepsTheLastLines) {
    zuv::TLog log;
    // This line is logged before any display is attached, so it can only appear through the
    // backlog.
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
    // The display is detached because it is destroyed before the log.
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
