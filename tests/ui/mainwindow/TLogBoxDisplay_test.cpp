#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "framework/log/TLog.h"
#include "support/TempDir.h"
#include "ui/mainwindow/TLogBoxDisplay.h"

using zuv::ui::TLogBoxDisplay;

namespace {

// What the pane shows once the program is back in its event loop.
void BackInTheEventLoop() {
    QCoreApplication::sendPostedEvents();
}

std::vector<std::string> PaneLines(const QPlainTextEdit& pane) {
    std::vector<std::string> lines;
    if (pane.document()->isEmpty())
        return lines;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

std::vector<std::string> DisplayLines(const TLogBoxDisplay& display) {
    std::vector<std::string> lines;
    for (int i = 0; i < display.Count(); ++i)
        lines.push_back(display.Line(i));
    return lines;
}

} // namespace

TEST(TLogBoxDisplay, ShowsTheBacklogAndKeepsTheLastLines) {
    zuv::TLog log;
    log.Add("early", 0);
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    EXPECT_EQ(display.Count(), 0);
    log.SetDisplay(&display);
    ASSERT_EQ(display.Count(), 1);
    EXPECT_NE(display.Line(0).find("): early"), std::string::npos);
    BackInTheEventLoop();

    for (int i = 0; i < zuv::TLog::MaxLines + 5; ++i)
        log.Add("line " + std::to_string(i), 0);
    EXPECT_EQ(display.Count(), zuv::TLog::MaxLines);
    BackInTheEventLoop();
    EXPECT_NE(display.Line(0).find("): line 5"), std::string::npos) << display.Line(0);
    EXPECT_EQ(pane.document()->blockCount(), zuv::TLog::MaxLines);
    log.SetDisplay(nullptr);
}

TEST(TLogBoxDisplay, DeletingTheOnlyLineEmptiesThePane) {
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    display.Append("only");
    BackInTheEventLoop();
    display.DeleteFirst();
    BackInTheEventLoop();
    EXPECT_EQ(display.Count(), 0);
    EXPECT_TRUE(pane.toPlainText().isEmpty());
}

TEST(TLogBoxDisplay, LinesShowAsUtf8WhenValidElseOneCharacterPerByte) {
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
    // Valid UTF-8, a byte-order mark at its start included.
    const std::string utf8 = "\xEF\xBB\xBFJ\xC3\xB6rg \xE2\x82\xAC";
    log.Add(utf8, 0);
    log.SetLogFile("");
    BackInTheEventLoop();

    ASSERT_EQ(pane.document()->blockCount(), 3);
    EXPECT_TRUE(pane.document()->findBlockByNumber(0).text().endsWith(
        QString::fromUtf8("caf\u00E9 \u00C3\u00A4 \u00FF")))
        << pane.toPlainText().toStdString();
    EXPECT_TRUE(
        pane.document()->findBlockByNumber(1).text().endsWith(QString::fromUtf8("after \u00E4")));
    EXPECT_TRUE(pane.document()->findBlockByNumber(2).text().endsWith(
        QString::fromUtf8("): \uFEFFJ\u00F6rg \u20AC")))
        << pane.toPlainText().toStdString();
    const std::string file = zuv::test::TempDir::Read(dir.File("zuv.log"));
    EXPECT_EQ(file, display.Line(0) + "\r\n" + display.Line(1) + "\r\n" + display.Line(2) + "\r\n");
    EXPECT_NE(file.find("): " + shown + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("): after \xE4\r\n"), std::string::npos);
    EXPECT_NE(file.find("): " + utf8 + "\r\n"), std::string::npos);
    log.SetDisplay(nullptr);
}

// A burst of lines in one call (a chatty library) reaches the pane once, when the program is back
// in its event loop; the log sees every line meanwhile, and a log file opened in the burst gets
// the lines as the pane will show them.
TEST(TLogBoxDisplay, ABurstOfLinesReachesThePaneOnceWithTheLastLinesInOrder) {
    zuv::test::TempDir dir;
    zuv::TLog log;
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    log.SetDisplay(&display);
    log.Add("before", 0);
    BackInTheEventLoop();
    const QString before = pane.toPlainText();

    const int burst = 10 * zuv::TLog::MaxLines;
    for (int i = 0; i < burst; ++i)
        log.Add("burst " + std::to_string(i), 0);
    EXPECT_EQ(pane.toPlainText(), before);
    ASSERT_EQ(display.Count(), zuv::TLog::MaxLines);
    EXPECT_TRUE(
        display.Line(0).ends_with("): burst " + std::to_string(burst - zuv::TLog::MaxLines)));
    log.SetLogFile(dir.File("zuv.log"));
    log.SetLogFile("");

    BackInTheEventLoop();
    ASSERT_EQ(pane.document()->blockCount(), zuv::TLog::MaxLines);
    std::string lines;
    for (int i = 0; i < zuv::TLog::MaxLines; ++i) {
        const std::string line = pane.document()->findBlockByNumber(i).text().toStdString();
        EXPECT_TRUE(line.ends_with("): burst " + std::to_string(burst - zuv::TLog::MaxLines + i)))
            << line;
        lines += line + "\r\n";
    }
    EXPECT_EQ(zuv::test::TempDir::Read(dir.File("zuv.log")), lines);
    log.SetDisplay(nullptr);
}

// A full log drops its oldest lines as new ones come: the pane loses exactly those from its top,
// however many go at once, and keeps the others in order.
TEST(TLogBoxDisplay, ThePaneLosesTheLinesTheLogDropsAndKeepsTheRest) {
    zuv::TLog log;
    QPlainTextEdit pane;
    TLogBoxDisplay display(pane);
    log.SetDisplay(&display);
    int next = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i)
            log.Add("line " + std::to_string(next++), 0);
    };
    add(zuv::TLog::MaxLines);
    BackInTheEventLoop();
    for (int dropped : {1, 2, 7, zuv::TLog::MaxLines - 1}) {
        SCOPED_TRACE(dropped);
        add(dropped);
        BackInTheEventLoop();
        ASSERT_EQ(display.Count(), zuv::TLog::MaxLines);
        EXPECT_TRUE(
            display.Line(0).ends_with("): line " + std::to_string(next - zuv::TLog::MaxLines)));
        EXPECT_EQ(PaneLines(pane), DisplayLines(display));
    }
    log.SetDisplay(nullptr);
}
