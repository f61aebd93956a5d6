// The main window's commands with the delivered device library and the demo programmer.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "Vexilo/VexiloControl.h"
#include "framework/devices/TDevDLL.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/settings/TZUVConfig.h"
#include "platform/DynamicLibrary.h"
#include "support/ModalSteps.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/app/TProgramForms.h"
#include "ui/bufferedit/TBufferEditForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/THexEdit.h"

using namespace zuv;
using namespace zuv::test;
using platform::IdNo;
using platform::IdYes;
using zuv::ui::TBufferEditForm;
using zuv::ui::THexEdit;
using zuv::ui::TMainForm;

namespace {

// Written as the Device.AutoSelect setting before the forms are built, so the main window picks
// this part on start.
const std::string VelnorChoice =
    R"("Velnor1.dll","Motorola","68HC705C9A","Dip","40","8","68HC705C9A_DIP")";
// The programmer and driver_ both load this library. The socket that Poke and Socket reach is the
// one the programmer's operations read and write, as the tests after a Poke show.
const std::string VexiloPath = ZUV_HOME_DIR "Prog/Vexilo.dll";
// 0x4000 is 16384 bytes, the range 00000000..00003FFF that the offset fields show by default.
constexpr uint32_t DeviceSize = 0x4000;
// A blank part sums 15936 bytes of 0xFF: 255 * 15936 = 4063680, shown as 003E01C0 in DevChecksum.
constexpr int32_t BlankSum = 255 * (48 + 15872 + 16);
// Compared character for character with the box text, including the final newline.
const char* const ProgramQuestion =
    "This operation will change data in the device.\nAre you sure you want to do this?\n";
// The no-data question, asked only when nothing was loaded into the buffer.
const char* const NoDataQuestion =
    "You have not loaded any data into the buffer.  Are you absolutely\n"
    "sure you want to program this device with no data?";

// The program's objects and forms as the program wires them, the main window shown with the demo
// driver as its programmer, a blank part in it, and the stored 68HC705C9A of Velnor1 active.
class CommandBench {
public:
    // The driver is reset before anything touches it, so socket bytes and planned failures from an
    // earlier bench do not carry over. The settings are written before TProgramForms exists, so
    // the main window finds DeviceDir and AutoSelect when it is built. The demo driver must answer
    // "DEMO" to InitProgrammer.
    explicit CommandBench(const std::string& session = {}) : world_(session) {
        Control<VexiloResetFn>(VEXILO_RESET)();
        ZUVConfig->DeviceDir = ZUV_HOME_DIR "Devs";
        ZUVConfig->WriteString("Device", "AutoSelect", VelnorChoice);
        forms_ = std::make_unique<ui::TProgramForms>();
        auto programmer = std::make_unique<TProgDLL>(VexiloPath, "Zuv");
        EXPECT_EQ(programmer->InitProgrammer(""), "DEMO");
        Form().SetProgrammer(std::move(programmer));
        Form().show();
        EXPECT_NE(ActiveDevDLL, nullptr);
    }
    ~CommandBench() {
        // The active device library goes before the forms do.
        ReplaceActiveDevDLL();
        forms_.reset();
    }

    ProgramWorld& World() { return world_; }
    TMainForm& Form() { return forms_->MainForm(); }
    TBufferEditForm& Editor() { return forms_->BufferEditForm(); }
    // The boxes the world recorded, in the order they were raised.
    const std::vector<platform::MessageBoxRequest>& Boxes() { return world_.Boxes().Boxes(); }

    // Searches only the main window's children, not the buffer editor's.
    template <class Widget> Widget& Child(const char* name) {
        auto* widget = Form().findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    void Click(const char* button) { Child<QPushButton>(button).click(); }
    void Trigger(const char* item) { Child<QAction>(item).trigger(); }
    QString DevChecksum() { return Child<THexEdit>("DevChecksum").text(); }
    // Posted events run first, because the pane shows new log lines only then. The "): " prefix
    // anchors the text at the start of a log line's message.
    bool Logged(const std::string& text) {
        QCoreApplication::processEvents();
        return Child<QPlainTextEdit>("LogBox").toPlainText().contains(
            QString::fromStdString("): " + text));
    }
    // The recently used entries of the File menu, in menu order.
    QList<QAction*> RecentItems() {
        QList<QAction*> items;
        // The File menu is found as the parent of the Load1 action. Only its actions named
        // MRULoadFile... are kept, in menu order.
        for (QAction* item : qobject_cast<QMenu*>(Child<QAction>("Load1").parent())->actions())
            if (item->objectName().startsWith("MRULoadFile"))
                items << item;
        return items;
    }
    // Reads a byte straight from the demo driver's socket, bypassing the programmer.
    int32_t Socket(int32_t address) const { return Control<VexiloPeekFn>(VEXILO_PEEK)(address); }
    void Poke(int32_t address, int32_t value) const {
        // Changes the part behind the programmer's back, so a later Read or Verify must notice it.
        Control<VexiloPokeFn>(VEXILO_POKE)(address, value);
    }
    // A later call of a driver operation fails (VexiloControl.h).
    void PlanFailure(VexiloOperation operation, int32_t call, int32_t code, int32_t address = 0,
                     int32_t actual = 0, int32_t expected = 0) const {
        // The control answers 0 when it takes the plan. For example, (VEXILO_READ_DEVICE, 1, 2,
        // 0x123, 0x12, 0x34) makes read call 1 fail with code 2, and the log gives the reason
        // "Read failed at 0123h: device 12h, expected 34h".
        EXPECT_EQ(
            Control<VexiloFailFn>(VEXILO_FAIL)(operation, call, code, address, actual, expected),
            0);
    }
    void FillBuffer(uint8_t seed) {
        // Each byte is seed + 7 * address modulo 256. With seed 5, address 0x10 holds 117 (0x75).
        // Filling the whole device range counts as loaded data.
        for (uint32_t address = 0; address < DeviceSize; ++address)
            VirtBuffer->WriteByte(address, static_cast<uint8_t>(seed + address * 7));
    }

private:
    template <class Fn> Fn Control(const char* name) const {
        const Fn fn = driver_.Function<Fn>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }

    // Members are built in declaration order: the world from the session text first, then the
    // driver handle. The forms come only in the constructor body, after the settings are written.
    ProgramWorld world_;
    platform::DynamicLibrary driver_{VexiloPath};
    std::unique_ptr<ui::TProgramForms> forms_;
};

std::vector<std::string> Captions(const std::vector<platform::MessageBoxRequest>& boxes) {
    std::vector<std::string> captions;
    for (const auto& box : boxes)
        captions.push_back(box.caption);
    return captions;
}

} // namespace

TEST(TMainFormCommands, ProgramRunsOnlyWhenEveryQuestionIsAnsweredYes) {
    // answers is queued before the click and used in order. questions lists the expected captions
    // before the Status box that a successful run adds.
    struct Case {
        bool noConfirm;
        bool loaded;
        std::deque<int> answers;
        std::vector<std::string> questions;
        bool runs;
    };
    // A No answer stops the command at once. With Confirm, No leaves one box, even when no data is
    // loaded. NoConfirm skips only the first question, not the no-data warning.
    const Case cases[] = {
        {false, true, {IdYes}, {"Confirm"}, true},
        {false, true, {IdNo}, {"Confirm"}, false},
        {false, false, {IdYes, IdYes}, {"Confirm", "Warning: No file loaded"}, true},
        {false, false, {IdYes, IdNo}, {"Confirm", "Warning: No file loaded"}, false},
        {false, false, {IdNo}, {"Confirm"}, false},
        {true, true, {}, {}, true},
        {true, false, {IdNo}, {"Warning: No file loaded"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noConfirm << c.loaded << c.questions.size());
        CommandBench bench(c.noConfirm ? "Global.NoConfirm=TRUE\n" : "");
        if (c.loaded)
            bench.FillBuffer(3);
        // Queued before the click, so each modal box takes the next answer.
        for (int answer : c.answers)
            bench.World().Boxes().Answer(answer);
        // A value that only a run of the command replaces; if it is still there, the command never
        // started.
        bench.Child<THexEdit>("DevChecksum").SetValue(0x12345678);

        bench.Click("ProgButton");

        std::vector<std::string> captions = c.questions;
        if (c.runs)
            captions.push_back("Status");
        EXPECT_EQ(Captions(bench.Boxes()), captions);
        EXPECT_EQ(bench.Logged("TMainForm: Program started."), c.runs);
        EXPECT_EQ(bench.Logged("TMainForm: Program ended."), c.runs);
        // The blank part holds 0xFF. FillBuffer(3) puts 3 + 0x700 = 0x703, kept as 0x03, at 0x100,
        // so the byte changes only if Program ran.
        EXPECT_EQ(bench.Socket(0x100) != 0xFF, c.runs);
        EXPECT_EQ(bench.DevChecksum() != "12345678", c.runs);
        if (!c.questions.empty() && c.questions[0] == "Confirm") {
            EXPECT_EQ(bench.Boxes()[0].text, ProgramQuestion);
            EXPECT_EQ(bench.Boxes()[0].buttons, platform::MsgButtons::YesNo);
        }
        // The no-data box is the last question. With NoConfirm and no data it is box 0, since
        // questions has one entry.
        if (c.questions.size() == 2 || (c.noConfirm && !c.loaded)) {
            EXPECT_EQ(bench.Boxes()[c.questions.size() - 1].text, NoDataQuestion);
            EXPECT_EQ(bench.Boxes()[c.questions.size() - 1].icon, platform::MsgIcon::Warning);
        }
    }
}

TEST(TMainFormCommands, EachOperationIsFramedAndReportsItsSuccess) {
    for (const bool suppress : {false, true}) {
        CommandBench bench(suppress ? "Device.SuppressSuccessfulMessage=TRUE\n"
                                      "Global.NoConfirm=TRUE\n"
                                    : "Global.NoConfirm=TRUE\n");
        bench.Click("BlankChkButton");
        // BlankSum printed as eight uppercase hex digits: 003E01C0.
        EXPECT_EQ(bench.DevChecksum(), QString("%1").arg(BlankSum, 8, 16, QChar('0')).toUpper());

        bench.FillBuffer(5);
        bench.Click("ProgButton");
        // After Program with seed 5 the device holds 0xE5 at 0x120 (5 + 2016 modulo 256). Poking
        // 0x42 shows that Read copies the device into the buffer.
        bench.Poke(0x120, 0x42);
        bench.Click("ReadButton");
        EXPECT_EQ(VirtBuffer->ReadByte(0x120), 0x42);
        bench.Click("VerifyButton");
        EXPECT_NE(bench.DevChecksum(), "00000000");

        const std::vector<std::string> names = {"Blank Check", "Program", "Read", "Verify"};
        for (const std::string& name : names) {
            EXPECT_TRUE(bench.Logged("TMainForm: " + name + " started.")) << name;
            EXPECT_TRUE(bench.Logged("TMainForm: " + name + " ended.")) << name;
        }
        // NoConfirm asks nothing and the setting hides the Status boxes, so no box appears at all.
        if (suppress) {
            EXPECT_TRUE(bench.Boxes().empty());
            continue;
        }
        ASSERT_EQ(bench.Boxes().size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(bench.Boxes()[i].text, names[i] + " operation successful.");
            EXPECT_EQ(bench.Boxes()[i].caption, "Status");
        }
        // After all four commands the window is enabled again, and the status stack is back to its
        // single item.
        EXPECT_TRUE(bench.Form().isEnabled());
        EXPECT_EQ(StatusStack->Items().size(), 1u);
    }
}

TEST(TMainFormCommands, AFailedVerifyShowsTheLibrarysReportAndNoSuccess) {
    CommandBench bench("Global.NoConfirm=TRUE\n");
    bench.FillBuffer(9);
    bench.Click("ProgButton");
    // Clears Program's boxes so that only Verify's count.
    bench.World().Boxes().Clear();
    // The cast to uint8_t makes 0xFF wrap to 0x00; with seed 9 the byte at 0x200 is 9, so the
    // device gets 10.
    bench.Poke(0x200, static_cast<uint8_t>(VirtBuffer->ReadByte(0x200) + 1));
    bench.Click("VerifyButton");
    EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Programmer Result"});
    // A failed Verify clears the checksum to zero instead of leaving the last sum.
    EXPECT_EQ(bench.DevChecksum(), "00000000");
    EXPECT_TRUE(bench.Logged("TMainForm: Verify ended."));
}

// A driver call that fails reaches the person as the program promises, whichever operation it
// ends: the library's box, the driver's reason in the log, no success box and no device checksum,
// and the window ready for the next command. The part is blank and so is the buffer, so that only
// the planned failure fails.
TEST(TMainFormCommands, AFailingOperationIsReportedAndTheWindowComesBack) {
    struct Case {
        const char* button;
        const char* operation; // as the window logs it
        VexiloOperation failing;
        const char* box;
        const char* reason; // the driver's, at 0123h, device 12h, expected 34h
    };
    // Both Program and Verify can end in a verify failure. The Program button's failing verify
    // step is reported as "Verify Device Failed", with the driver's "buffer" wording.
    const Case cases[] = {
        {"ReadButton", "Read", VEXILO_READ_DEVICE, "Read Device Failed",
         "Read failed at 0123h: device 12h, expected 34h"},
        {"BlankChkButton", "Blank Check", VEXILO_BLANK_CHECK, "Blank Check Device Failed",
         "Blank check failed at 0123h: device 12h, expected 34h"},
        {"ProgButton", "Program", VEXILO_PROGRAM_DEVICE, "Program Device Failed",
         "Program failed at 0123h: device 12h, expected 34h"},
        {"ProgButton", "Program", VEXILO_VERIFY_DEVICE, "Verify Device Failed",
         "Verify failed at 0123h: device 12h, buffer 34h"},
        {"VerifyButton", "Verify", VEXILO_VERIFY_DEVICE, "Verify Device Failed",
         "Verify failed at 0123h: device 12h, buffer 34h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ": " + c.box);
        CommandBench bench("Global.NoConfirm=TRUE\n");
        // The whole device range of the buffer is 0xFF, like the blank part, so that nothing but
        // the planned failure can fail.
        bench.World().Fill(0, DeviceSize, 0xFF);
        bench.Child<THexEdit>("DevChecksum").SetValue(0x12345678);
        bench.PlanFailure(c.failing, 1, 2, 0x123, 0x12, 0x34);

        bench.Click(c.button);

        EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Programmer Result"});
        ASSERT_FALSE(bench.Boxes().empty());
        EXPECT_EQ(bench.Boxes()[0].text, c.box);
        EXPECT_EQ(bench.Boxes()[0].icon, platform::MsgIcon::Error);
        EXPECT_TRUE(bench.Logged(std::string("Result of last operation: '") + c.reason + "'."));
        EXPECT_TRUE(bench.Logged(std::string("TMainForm: ") + c.operation + " ended."));
        EXPECT_EQ(bench.DevChecksum(), "00000000");
        // Every operation button, the editor and the cursor are back as before the command, and
        // the status stack holds one item again.
        for (const char* button : {"ReadButton", "BlankChkButton", "ProgButton", "VerifyButton"})
            EXPECT_TRUE(bench.Child<QPushButton>(button).isEnabled()) << button;
        EXPECT_TRUE(bench.Editor().isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(StatusStack->Items().size(), 1u);
    }
}

// A driver code that is neither success nor a known failure is reported like a failure, with
// the code; the buffer keeps what it held.
TEST(TMainFormCommands, AnUnknownDriverCodeIsReportedWithTheCode) {
    CommandBench bench;
    bench.FillBuffer(4);
    const std::vector<uint8_t> before = bench.World().Bytes(0, DeviceSize);
    // Code -1 on the first read, with no address or bytes.
    bench.PlanFailure(VEXILO_READ_DEVICE, 1, -1);
    bench.Click("ReadButton");
    ASSERT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Programmer Result"});
    // The box separates the title and the explanation with "\n\r"; the log line at 561 joins them
    // with ": ".
    EXPECT_EQ(bench.Boxes()[0].text,
              "Read Device Failed\n\rThe programmer driver answered -1, which is no known result.");
    EXPECT_TRUE(bench.Logged(
        "Read Device Failed: The programmer driver answered -1, which is no known result."));
    EXPECT_TRUE(bench.Logged("Result of last operation: '"));
    // A read that ends with an unknown code leaves the buffer's bytes as they were.
    EXPECT_EQ(bench.World().Bytes(0, DeviceSize), before);
    EXPECT_EQ(bench.DevChecksum(), "00000000");
}

TEST(TMainFormCommands, EraseThatTheLibraryLacksIsNeverAskedForAndSaysSo) {
    CommandBench bench;
    EXPECT_FALSE(bench.Child<QPushButton>("EraseButton").isEnabled());
    EXPECT_TRUE(bench.Child<QPushButton>("ReadButton").isEnabled());
    // A Yes is queued in case a confirmation were asked. The single Erase box shows that none was
    // asked.
    bench.World().Boxes().Answer(IdYes);
    bench.Trigger("Erase1"); // the menu item stays enabled
    const std::string text = "The device library Velnor1.dll offers no Erase operation.";
    EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Erase"});
    ASSERT_FALSE(bench.Boxes().empty());
    EXPECT_EQ(bench.Boxes()[0].text, text);
    EXPECT_TRUE(bench.Logged(text));
    EXPECT_EQ(bench.DevChecksum(), "00000000");
}

TEST(TMainFormCommands, WithoutADeviceNothingIsAsked) {
    CommandBench bench;
    // Called with no argument, it leaves no active device, so every command and the checksum
    // button do nothing and raise no box.
    ReplaceActiveDevDLL();
    for (const char* item : {"Program1", "Erase1", "Read1", "Verify1", "BlankCheck1"})
        bench.Trigger(item);
    bench.Click("DeviceChkBtn");
    EXPECT_TRUE(bench.Boxes().empty());
    EXPECT_FALSE(bench.Logged("TMainForm: Program started."));
}

TEST(TMainFormCommands, DeviceChecksumButtonShowsTheSum) {
    CommandBench bench;
    bench.Click("DeviceChkBtn");
    // The blank part sums to 0x3E01C0.
    EXPECT_EQ(bench.DevChecksum().toUInt(nullptr, 16), static_cast<uint32_t>(BlankSum));
    EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Status"});
    EXPECT_EQ(bench.Boxes()[0].text, "Checksum operation successful.");
}

TEST(TMainFormCommands, OffsetFieldsTakeWhatTheGeometryAccepts) {
    struct Case {
        const char* field;
        uint32_t value;
        const char* expected[4]; // device start, device end, buffer start, buffer end
    };
    // A device end past 0x3FFF and a buffer end below the range's length are refused, and all four
    // fields stay as they were. A buffer end of 0x80FF moves the buffer start to 0x80FF - 0x3FFF =
    // 0x4100. A buffer start of 0x1000 gives the end 0x1000 + 0x3FFF = 0x4FFF. A device start of
    // 0x100 changes only the device start.
    const Case cases[] = {
        {"DevOffsetEnd", 0x4000, {"00000000", "00003FFF", "00000000", "00003FFF"}},
        {"DevOffsetStart", 0x100, {"00000100", "00003FFF", "00000000", "00003FFF"}},
        {"BuffOffsetEnd", 0x80FF, {"00000000", "00003FFF", "00004100", "000080FF"}},
        {"BuffOffsetEnd", 0x100, {"00000000", "00003FFF", "00000000", "00003FFF"}},
        {"BuffOffsetStart", 0x1000, {"00000000", "00003FFF", "00001000", "00004FFF"}},
    };
    for (const Case& c : cases) {
        CommandBench bench;
        auto& field = bench.Child<THexEdit>(c.field);
        field.SetValue(c.value);
        // Emitted as leaving the field would; the window takes the new value only on
        // editingFinished.
        emit field.editingFinished();
        const char* fields[] = {"DevOffsetStart", "DevOffsetEnd", "BuffOffsetStart",
                                "BuffOffsetEnd"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bench.Child<THexEdit>(fields[i]).text(), c.expected[i])
                << c.field << " " << fields[i];
    }
}

TEST(TMainFormCommands, LogPopupItems) {
    CommandBench bench;
    auto& logBox = bench.Child<QPlainTextEdit>("LogBox");
    QCoreApplication::processEvents();

    bench.Trigger("Debug1");
    // Debug1 sets level 4 and Fatal1 sets level 0.
    EXPECT_EQ(Log->Level(), 4);
    bench.Trigger("Fatal1");
    EXPECT_EQ(Log->Level(), 0);

    QTextCursor selection = logBox.textCursor();
    selection.setPosition(2);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    logBox.setTextCursor(selection);
    bench.Trigger("Copytoclipboard1");
    // Copy puts the whole log on the clipboard, not the 2..5 selection, and leaves that selection
    // in place.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), logBox.toPlainText());
    EXPECT_EQ(logBox.textCursor().selectionStart(), 2);
    EXPECT_EQ(logBox.textCursor().selectionEnd(), 5);

    const int level = Log->Level();
    bench.Trigger("ClearLog1");
    EXPECT_TRUE(logBox.toPlainText().isEmpty());
    // Clearing the log empties the pane but keeps the level.
    EXPECT_EQ(Log->Level(), level);

    auto& closeLog = bench.Child<QAction>("CloseLog1");
    EXPECT_EQ(closeLog.text(), "Close Log File");
    EXPECT_FALSE(closeLog.isEnabled());
    {
        // The steps live only in this block and act on the file dialog that SendtoFile1 opens.
        ModalSteps cancelled;
        cancelled.Then([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
        bench.Trigger("SendtoFile1");
    }
    // A cancelled dialog opens no log file, so Close stays disabled.
    EXPECT_FALSE(closeLog.isEnabled());
    EXPECT_TRUE(Log->LogFileName().empty());

    const std::string path = bench.World().Dir().File("session.log");
    {
        ModalSteps steps;
        steps.Then([&](QWidget& window) {
            auto& dialog = dynamic_cast<QFileDialog&>(window);
            dialog.selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(dialog).accept(); // through the public slot
        });
        bench.Trigger("SendtoFile1");
    }
    EXPECT_EQ(Log->LogFileName(), path);
    EXPECT_EQ(closeLog.text(), "Close Log file - session.log");
    EXPECT_TRUE(closeLog.isEnabled());
    // Written to the open file; closing it at 675 makes the line readable from disk.
    Log->Add("to the file", 0);
    bench.Trigger("CloseLog1");
    EXPECT_TRUE(Log->LogFileName().empty());
    EXPECT_EQ(closeLog.text(), "Close Log file");
    EXPECT_FALSE(closeLog.isEnabled());
    EXPECT_NE(TempDir::Read(path).find("to the file"), std::string::npos);
}

TEST(TMainFormCommands, RecentFilesMenuShowsEachEntryWithItsRanges) {
    CommandBench bench;
    // Each Insert(0, ...) puts the entry on top, so a.hex ends first. The last argument shows as
    // Clear=YES or Clear=NO in the tooltip.
    MRUFileList->Insert(0, std::make_unique<TMRUFile>("b.s19", "SREC", 16, 31, 256, 271, true));
    MRUFileList->Insert(0, std::make_unique<TMRUFile>("a.hex", "HEX", 0, 65535, 0, 65535, false));
    bench.Form().BuildRecentFilesMenu();
    // A second build must replace the items, not append another pair.
    bench.Form().BuildRecentFilesMenu(); // rebuilt, not added to

    QStringList captions;
    QStringList hints;
    for (const QAction* item : bench.RecentItems()) {
        captions << item->objectName() + ":" + item->text();
        hints << item->toolTip();
    }
    EXPECT_EQ(captions, (QStringList{"MRULoadFile0:a.hex - HEX", "MRULoadFile1:b.s19 - SREC"}));
    EXPECT_EQ(hints,
              (QStringList{"FS=0FE=65535BS=0BE=65535Clear=NO", "FS=16FE=31BS=256BE=271Clear=YES"}));
}

TEST(TMainFormCommands, ARecentFileReloadsWithItsStoredRanges) {
    for (const bool withForm : {false, true}) {
        CommandBench bench(withForm ? "" : "Reload.SuppressLoadfile=TRUE\n");
        // 0x20 bytes placed at file address 0x10. The stored ranges send file 0x10..0x2F to buffer
        // 0x300..0x31F.
        const std::vector<uint8_t> data = Pattern(0x20, 4);
        const std::string path = MakeDataFile(bench.World().Dir(), "r.hex", data, 0x10, "-intel");
        MRUFileList->Insert(
            0, std::make_unique<TMRUFile>(path, "Intel HEX", 0x10, 0x2F, 0x300, 0x31F, false));
        MRUFileList->Insert(0,
                            std::make_unique<TMRUFile>("other.bin", "Binary", 0, 1, 0, 1, false));
        bench.Form().BuildRecentFilesMenu();
        ASSERT_EQ(bench.RecentItems().size(), 2);
        {
            ModalSteps steps;
            if (withForm)
                steps.Then([](QWidget& form) {
                    EXPECT_EQ(ChildOf<THexEdit>(form, "BufferStart").text(), "00000300");
                    ChildOf<QPushButton>(form, "OKBtn").click();
                });
            // Item 1 is r.hex, because other.bin was inserted above it.
            bench.RecentItems()[1]->trigger();
        }
        EXPECT_EQ(bench.World().Bytes(0x300, 0x20), data);
        EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Success"});
        // The reloaded file moved to the top, and the menu follows.
        const QList<QAction*> items = bench.RecentItems();
        ASSERT_EQ(items.size(), 2);
        // Reloading moves r.hex to the top of the list.
        EXPECT_EQ(items[0]->text().toStdString(), path + " - Intel HEX");
    }
}

// A recent file that is gone, clicked with and without the options form: the same report,
// naming the file, in a box and in the log, and the entry leaves the menu.
TEST(TMainFormCommands, ARecentFileThatIsGoneIsReportedAndForgottenOnBothRoads) {
    for (const bool withForm : {false, true}) {
        SCOPED_TRACE(withForm ? "with the options form" : "without it");
        // SuppressLoadfile skips the options form, so that run takes the stored ranges without
        // asking.
        CommandBench bench(withForm ? "" : "Reload.SuppressLoadfile=TRUE\n");
        const std::string gone = bench.World().Dir().File("gone.hex");
        MRUFileList->Insert(0, std::make_unique<TMRUFile>(gone, "Intel HEX", 0, 15, 0, 15, true));
        bench.Form().BuildRecentFilesMenu();
        ASSERT_EQ(bench.RecentItems().size(), 1);
        bench.RecentItems()[0]->trigger();

        const std::string reason = "The file " + gone + " cannot be opened: it does not exist.";
        EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Load Failed"});
        ASSERT_FALSE(bench.Boxes().empty());
        EXPECT_EQ(bench.Boxes()[0].text, reason);
        EXPECT_TRUE(bench.Logged("Load of file " + gone + " failed.  Reason: " + reason));
        // The entry leaves the list as well as the menu.
        EXPECT_EQ(MRUFileList->Count(), 0);
        EXPECT_TRUE(bench.RecentItems().empty());
    }
}

// The editor's caption names the file the buffer holds: the one reloaded from the recent files,
// and none once a Read has put the device's bytes there.
TEST(TMainFormCommands, EditorCaptionFollowsReloadsAndReads) {
    for (const bool withForm : {false, true}) {
        SCOPED_TRACE(withForm ? "with the options form" : "without it");
        // Success boxes are hidden so the Read at 779 raises no box.
        CommandBench bench(withForm ? "Device.SuppressSuccessfulMessage=TRUE\n"
                                    : "Reload.SuppressLoadfile=TRUE\n"
                                      "Device.SuppressSuccessfulMessage=TRUE\n");
        const std::string first =
            MakeDataFile(bench.World().Dir(), "first.hex", Pattern(0x20, 1), 0, "-intel");
        const std::string second =
            MakeDataFile(bench.World().Dir(), "second.hex", Pattern(0x20, 2), 0, "-intel");
        {
            ModalSteps steps;
            steps.Then(ChooseFile(first, "Intel HEX")).Then(PressOk());
            bench.Trigger("Load1");
        }
        EXPECT_EQ(bench.Editor().windowTitle().toStdString(), "Buffer Editor - " + first);
        MRUFileList->Insert(
            0, std::make_unique<TMRUFile>(second, "Intel HEX", 0, 0x1F, 0, 0x1F, false));
        bench.Form().BuildRecentFilesMenu();
        {
            ModalSteps steps;
            if (withForm)
                steps.Then(PressOk());
            bench.RecentItems()[0]->trigger();
        }
        EXPECT_EQ(bench.Editor().windowTitle().toStdString(), "Buffer Editor - " + second);
        bench.Click("ReadButton");
        // After a Read the buffer holds device bytes, so the caption names no file.
        EXPECT_EQ(bench.Editor().windowTitle().toStdString(), "Buffer Editor");
    }
}

// Where the window system does not say how it stacks its windows, Edit Buffer is the plain
// toggle, whichever window was active or pressed in before: a shown editor goes, a hidden one
// comes with the keyboard, a minimised one comes back restored.
TEST(TMainFormCommands, EditBufferWithoutAStackingTogglesAndBringsBackAMinimisedEditor) {
    CommandBench bench("Device.SuppressSuccessfulMessage=TRUE\n");
    // The window must be exposed before the activation waits below can succeed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bench.Form()));
    auto& editBuffer = bench.Child<QPushButton>("EditBufferBitBtn");
    TBufferEditForm& editor = bench.Editor();
    QTest::mouseClick(&editBuffer, Qt::LeftButton);
    ASSERT_TRUE(editor.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));

    // A device operation leaves the main window the active one.
    QTest::mouseClick(&bench.Child<QPushButton>("ReadButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bench.Form()));
    // With the main window active, the button hides the shown editor.
    QTest::mouseClick(&editBuffer, Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());

    QTest::mouseClick(&editBuffer, Qt::LeftButton);
    ASSERT_TRUE(editor.isVisible());
    editor.showMinimized();
    ASSERT_TRUE(editor.isMinimized());
    // On a minimised editor the button restores it and makes it active, instead of hiding it.
    QTest::mouseClick(&editBuffer, Qt::LeftButton);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
}

// A load that the file type reports as done, but that did not put the whole file into the
// buffer, says so in the box the person reads: bytes past the device's part of the buffer, how
// many and where; a warning of the library (a HEX file without its end).
TEST(TMainFormCommands, ALoadSaysWhatOfTheFileTheBufferDoesNotHold) {
    CommandBench bench;
    // The file covers 0x6000 bytes. The buffer range 0..0x3FFF takes the first 0x4000, and the
    // other 0x2000 = 8192 bytes would land at 0x4000..0x5FFF, as the message below says.
    const std::vector<uint8_t> data = Pattern(0x6000, 3);
    const std::string wide = MakeDataFile(bench.World().Dir(), "wide.hex", data, 0, "-intel");
    {
        ModalSteps steps;
        steps.Then(ChooseFile(wide, "Intel HEX")).Then([](QWidget& form) {
            ChildOf<THexEdit>(form, "FileEnd").SetValue(0x5FFF);
            EXPECT_EQ(ChildOf<THexEdit>(form, "BufferEnd").text(), "00005FFF");
            ChildOf<QPushButton>(form, "OKBtn").click();
        });
        bench.Trigger("Load1");
    }
    const std::string dropped = "8192 bytes of the file lie outside the buffer range "
                                "00000000..00003FFF and were not loaded (buffer addresses "
                                "00004000..00005FFF).";
    EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Loaded with warnings"});
    ASSERT_FALSE(bench.Boxes().empty());
    EXPECT_EQ(bench.Boxes()[0].text, "File loaded with warnings:\n" + dropped);
    EXPECT_EQ(bench.Boxes()[0].icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(bench.Logged(dropped));
    EXPECT_EQ(bench.World().Bytes(0, 0x4000),
              std::vector<uint8_t>(data.begin(), data.begin() + 0x4000));

    // Within the device's part, a HEX file whose end-of-file record is missing.
    bench.World().Boxes().Clear();
    std::string text =
        TempDir::Read(MakeDataFile(bench.World().Dir(), "cut.hex", Pattern(0x40, 5), 0, "-intel"));
    // Cut just before the Intel HEX end-of-file record, so the file has no end.
    text = text.substr(0, text.find(":00000001FF"));
    const std::string cut = bench.World().Dir().Write("cut.hex", text);
    {
        ModalSteps steps;
        steps.Then(ChooseFile(cut, "Intel HEX")).Then(PressOk());
        bench.Trigger("Load1");
    }
    EXPECT_EQ(Captions(bench.Boxes()), std::vector<std::string>{"Loaded with warnings"});
    ASSERT_FALSE(bench.Boxes().empty());
    EXPECT_TRUE(bench.Boxes()[0].text.starts_with("File loaded with warnings:\n"));
    EXPECT_NE(bench.Boxes()[0].text.find("end-of-file"), std::string::npos)
        << bench.Boxes()[0].text;
}

TEST(TMainFormCommands, LoadAndSaveGoThroughTheBufferEditor) {
    CommandBench bench;
    const std::vector<uint8_t> data = Pattern(0x40, 8);
    const std::string path = MakeDataFile(bench.World().Dir(), "in.s19", data, 0, "-motorola");
    {
        ModalSteps steps;
        steps.Then(ChooseFile(path, "Motorola S-Record")).Then([](QWidget& form) {
            // The main window's buffer range, as both ranges.
            EXPECT_EQ(ChildOf<THexEdit>(form, "FileEnd").text(), "00003FFF");
            EXPECT_EQ(ChildOf<THexEdit>(form, "BufferEnd").text(), "00003FFF");
            ChildOf<QPushButton>(form, "OKBtn").click();
        });
        bench.Trigger("Load1");
    }
    EXPECT_EQ(bench.World().Bytes(0, 0x40), data);
    EXPECT_EQ(bench.Editor().windowTitle().toStdString(), "Buffer Editor - " + path);
    ASSERT_EQ(bench.RecentItems().size(), 1);
    EXPECT_EQ(bench.RecentItems()[0]->text().toStdString(), path + " - Motorola S-Record");

    const std::string out = bench.World().Dir().File("out.hex");
    {
        ModalSteps steps;
        steps.Then(ChooseFile(out, "Intel HEX")).Then(PressOk());
        bench.Trigger("Save1");
    }
    const std::vector<uint8_t> saved = ReadDataFile(bench.World().Dir(), out, "-intel", 0);
    // The saved file holds the whole device range, 0x4000 bytes, with the loaded data at its
    // start.
    ASSERT_EQ(saved.size(), DeviceSize);
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 0x40), data);
}

TEST(TMainFormCommands, ContentsSaysPlainlyWhenNoHelpFileIsInstalled) {
    CommandBench bench;
    const std::string previous = ApplicationHelpFile;
    ApplicationHelpFile = bench.World().Dir().File("Help/Zuv.hlp");
    bench.Trigger("Contents1");
    // Restored before the assertions, so a failed ASSERT cannot leave the changed path for later
    // tests.
    ApplicationHelpFile = previous;
    ASSERT_EQ(bench.Boxes().size(), 1u);
    EXPECT_EQ(bench.Boxes()[0].text,
              "No help file is installed (" + bench.World().Dir().File("Help/Zuv.hlp") + ").");
}

TEST(TMainFormCommands, AnOperationThatThrowsStillClosesItsFrame) {
    CommandBench bench("Global.NoConfirm=TRUE\n");
    bench.FillBuffer(2);
    // The device's bytes would lie past the largest buffer: reading them raises.
    auto& bufferStart = bench.Child<THexEdit>("BuffOffsetStart");
    // The buffer start is set 0x100 before TVirtBuffer::MaxSize, so the device's 0x4000 bytes
    // would run past the buffer's end.
    bufferStart.SetValue(TVirtBuffer::MaxSize - 0x100);
    emit bufferStart.editingFinished();
    bench.Click("ProgButton");
    // Shown as the application shows every failed command.
    EXPECT_EQ(Captions(bench.Boxes()),
              std::vector<std::string>{QCoreApplication::applicationName().toStdString()});
    EXPECT_TRUE(bench.Form().isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(StatusStack->Items().size(), 1u);
    EXPECT_TRUE(bench.Logged("TMainForm: Program ended."));
}
