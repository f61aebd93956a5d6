/*
 * Tests TLoadFileForm on the roads that load a file into the buffer: the open dialog followed by
 * the options form, the options form for a given path, a recently used entry, and a dropped file
 * whose type is asked for first. Each test builds a ProgramWorld for its temporary folder, buffer,
 * shown boxes and log lines, and ModalSteps answers the modal windows in the order they open.
 * Checks cover the bytes loaded, cleared or left alone, box and log text, the recent-files list
 * and its stored setting, and the status stack. FixtureTypes installs a fixture type list whose
 * library tests can make throw or fail.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "framework/libraries/FrameworkCallbacks.h"
#include "framework/log/TStatusListener.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/CommaText.h"
#include "platform/DynamicLibrary.h"
#include "support/AllocationFailure.h"
#include "support/ModalSteps.h"
#include "support/NonRegularFiles.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedMisbehaviour.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/widgets/THexEdit.h"

using namespace zuv;
using namespace zuv::test;
using zuv::ui::TFileOptionsForm;
using zuv::ui::THexEdit;
using zuv::ui::TLoadFileForm;

namespace {

// Records each status text the stack reports, in order, so a test can see which texts a load
// pushed.
class StatusTexts : public TStatusListener {
public:
    void StatusChanged(int32_t, const std::string& text, const void*) override {
        texts.push_back(text);
    }
    std::vector<std::string> texts;
};

// A step that ends the options form through its Cancel button.
ModalSteps::Step PressCancel() {
    return [](QWidget& form) { ChildOf<QPushButton>(form, "CancelBtn").click(); };
}

std::string HexWithBadLine3(const TempDir& dir) {
    const std::string path = MakeDataFile(dir, "bad.hex", Pattern(64, 1), 0, "-intel");
    std::string text = TempDir::Read(path);
    size_t line = 0;
    for (int i = 0; i < 2; ++i)
        line = text.find('\n', line) + 1;
    const size_t end = text.find('\n', line);
    text[end - 2] = text[end - 2] == '0' ? '1' : '0'; // the checksum's last digit
    return dir.Write("bad.hex", text);
}

// The fixture file types as the program's list for the object's life.
class FixtureTypes {
public:
    static constexpr const char* Dir = ZUV_FIXTURE_DIR "filetypes";
    // The fixture library whose LoadFile the misbehaviour tests target and whose hooks they call.
    static constexpr const char* Full = ZUV_FIXTURE_DIR "filetypes/FtFull.dll";

    // installed_ keeps the list installed before, read by the initializer before the body replaces
    // it, and the destructor puts it back; copying is deleted so the restore happens once.
    FixtureTypes() : types_(Dir), installed_(FileTypeList) { FileTypeList = &types_; }
    ~FixtureTypes() { FileTypeList = installed_; }
    FixtureTypes(const FixtureTypes&) = delete;
    FixtureTypes& operator=(const FixtureTypes&) = delete;

private:
    TFileTypeList types_;
    TFileTypeList* installed_;
};

// The stored value is a comma text of the file name and its type, which the tests split to
// compare.
std::string RecentLoad() {
    return ZUVConfig->ReadString("MostRecentlyUsed", "LoadFileName");
}

} // namespace

// File range 0x100..0x2FF onto buffer range 0x1000..0x11FF: the 0x100 bytes at file address 0x100
// land at 0x1000..0x10FF, the rest of the range is cleared to 0xFF, and 0x1200, just past it,
// keeps its 0x55.
TEST(TLoadFileForm, LoadsTheChosenFileIntoTheBufferRangeAfterClearingIt) {
    ProgramWorld world;
    const std::vector<uint8_t> data = Pattern(0x100, 7);
    // With its termination record: a file the library has nothing to warn of.
    const std::string path =
        MakeDataFile(world.Dir(), "data.s19", data, 0x100, "-motorola -execution-start-address 0");
    world.Fill(0x1000, 0x300, 0x55);
    VirtBuffer->SetAutoChecksum(true);
    int checksums = 0;
    // Counts checksum updates: one over the whole load, after which the checksum equals the
    // buffer's own.
    VirtBuffer->SetChangeCallback([&](std::optional<int32_t>) { ++checksums; });
    StatusTexts status;
    StatusStack->AddListener(&status);

    ModalSteps steps;
    steps.Then(ChooseFile(path, "Motorola S-Record")).Then([](QWidget& form) {
        EXPECT_EQ(ChildOf<THexEdit>(form, "FileStart").text(), "00000100");
        EXPECT_EQ(ChildOf<THexEdit>(form, "BufferEnd").text(), "000011FF");
        EXPECT_TRUE(ChildOf<QCheckBox>(form, "ClearBuffer").isChecked());
        ChildOf<QPushButton>(form, "OKBtn").click();
    });
    TLoadFileForm form;
    EXPECT_TRUE(form.LoadWithDialog(0x100, 0x2FF, 0x1000, 0x11FF));
    StatusStack->RemoveListener(&status);

    EXPECT_EQ(world.Bytes(0x1000, 0x100), data);
    EXPECT_EQ(world.Bytes(0x1100, 0x100), std::vector<uint8_t>(0x100, 0xFF)); // erase value
    EXPECT_EQ(world.Bytes(0x1200, 1), std::vector<uint8_t>{0x55});
    EXPECT_EQ(checksums, 1);
    EXPECT_EQ(VirtBuffer->Checksum(), VirtBuffer->InternalChecksum());
    EXPECT_TRUE(std::ranges::find(status.texts, "Loading " + path) != status.texts.end());
    // The load's status text is popped again, leaving only the stack's base item.
    EXPECT_EQ(StatusStack->Items().size(), 1u);

    ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(world.Boxes().Boxes()[0].text, "File loaded successfully.");
    EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Success");
    EXPECT_TRUE(world.Lines().Has("File loaded successfully."));

    // The recent entry records both ranges and the clear flag, so Reload can repeat the load as it
    // was.
    ASSERT_EQ(MRUFileList->Count(), 1);
    const TMRUFile& recent = *MRUFileList->Item(0);
    EXPECT_EQ(recent.Name, path);
    EXPECT_EQ(recent.Type, "Motorola S-Record");
    EXPECT_EQ(recent.FileStart, 0x100);
    EXPECT_EQ(recent.FileEnd, 0x2FF);
    EXPECT_EQ(recent.BufferStart, 0x1000);
    EXPECT_EQ(recent.BufferEnd, 0x11FF);
    EXPECT_TRUE(recent.ClearBuffer);
    EXPECT_EQ(SplitCommaText(RecentLoad()), (std::vector<std::string>{path, "Motorola S-Record"}));
}

// The stored recent value presets the file and its filter; Cancel then loads nothing, shows no box
// and adds no recent entry, while the log still records the value read.
TEST(TLoadFileForm, OpenDialogPresetsTheLastFileAndItsType) {
    // A type no library offers any more presets the first filter.
    struct Case {
        std::string type;
        std::string expectedType;
    };
    for (const Case& c : {Case{"Intel HEX", "Intel HEX"}, Case{"Gone", ""}}) {
        ProgramWorld world;
        // A name with a space, which the stored value has to quote.
        const std::string path = world.Dir().Write("a b.hex", ":00000001FF\n");
        const std::string value = TFileOptionsForm::RecentValue(path, c.type);
        ZUVConfig->WriteString("MostRecentlyUsed", "LoadFileName", value);

        ModalSteps steps;
        steps.Then([&](QWidget& window) {
            auto& dialog = dynamic_cast<QFileDialog&>(window);
            // For the type no library offers, the dialog's first filter is expected.
            const QString expected = c.expectedType.empty() ? dialog.nameFilters().value(0)
                                                            : NameFilterOf(dialog, c.expectedType);
            EXPECT_EQ(dialog.selectedNameFilter(), expected) << c.type;
            EXPECT_EQ(dialog.selectedFiles().value(0).toStdString(), path);
            dialog.reject();
        });
        TLoadFileForm form;
        EXPECT_FALSE(form.LoadWithDialog(0, 0xFF, 0, 0xFF));
        EXPECT_TRUE(world.Lines().Has("TLoadFileForm: MostRecentlyUsed.LoadFileName=" + value));
        EXPECT_TRUE(world.Boxes().Boxes().empty());
        EXPECT_EQ(MRUFileList->Count(), 0);
    }
}

TEST(TLoadFileForm, MalformedFileReportsTheLineAndLeavesTheBufferAsItWas) {
    ProgramWorld world;
    const std::string path = HexWithBadLine3(world.Dir());
    // Address XOR 0x5A makes neighbouring bytes differ, so a clear with any single value or a
    // partial write shows in the comparison.
    for (uint32_t address = 0; address < 0x200; ++address)
        VirtBuffer->WriteByte(address, static_cast<uint8_t>(address ^ 0x5A));
    const std::vector<uint8_t> before = world.Bytes(0, 0x200);

    ModalSteps steps;
    steps.Then(PressOk());
    TLoadFileForm form;
    // The filter index picks the type the options form loads with; PressOk accepts that form.
    form.SetFilterIndex(FilterOf("Intel HEX"));
    EXPECT_FALSE(form.LoadWithOptions(path, 0, 0xFFFF, 0, 0xFFFF));

    EXPECT_EQ(world.Bytes(0, 0x200), before);
    ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
    const std::string reason = world.Boxes().Boxes()[0].text;
    EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Load Failed");
    // The library's reason has to point at the corrupted line.
    EXPECT_NE(reason.find("line 3"), std::string::npos) << reason;
    EXPECT_TRUE(world.Lines().Has("Load of file " + path + " failed.  Reason: " + reason));
    // A failed attempt is remembered all the same.
    ASSERT_EQ(MRUFileList->Count(), 1);
    EXPECT_EQ(MRUFileList->Item(0)->Name, path);
    EXPECT_EQ(SplitCommaText(RecentLoad()), (std::vector<std::string>{path, "Intel HEX"}));
    EXPECT_EQ(StatusStack->Items().size(), 1u);
}

// A file for a larger device loaded with the device's range: what lies in the file range
// loads, what lies outside stays out, and the box and the log say how much and where.
TEST(TLoadFileForm, BytesOutsideTheFileRangeAreLeftOutAndReported) {
    ProgramWorld world;
    const std::vector<uint8_t> low = Pattern(0x40, 3);
    const std::vector<uint8_t> high = Pattern(0x20, 9);
    const std::string lowRaw = world.Dir().Write("low.raw", std::string(low.begin(), low.end()));
    const std::string highRaw =
        world.Dir().Write("high.raw", std::string(high.begin(), high.end()));
    const std::string path = world.Dir().File("large.s19");
    // low lands at 0x3FE0..0x401F, straddling the file range's end 0x3FFF, and high at
    // 0x7FE0..0x7FFF.
    ASSERT_EQ(SrecCat("'" + lowRaw + "' -binary -offset 0x3FE0 '" + highRaw +
                      "' -binary -offset 0x7FE0 -o '" + path + "' -motorola"),
              0);

    ModalSteps steps;
    steps.Then(PressOk());
    TLoadFileForm form;
    form.SetFilterIndex(FilterOf("Motorola S-Record"));
    // Of low, 0x20 bytes load at 0x3FE0..0x3FFF; its other 0x20 and all 0x20 of high, 64 bytes,
    // lie outside, and the report spans from the first of them, 0x4000, to the last, 0x7FFF.
    EXPECT_TRUE(form.LoadWithOptions(path, 0, 0x3FFF, 0, 0x3FFF));

    EXPECT_EQ(world.Bytes(0x3FE0, 0x20), std::vector<uint8_t>(low.begin(), low.begin() + 0x20));
    const std::string outside =
        "large.s19: 64 bytes of the file lie outside the file range 00000000h..00003FFFh and were "
        "not loaded (file addresses 00004000h..00007FFFh).";
    ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Loaded with warnings");
    EXPECT_EQ(world.Boxes().Boxes()[0].text, "File loaded with warnings:\n" + outside);
    EXPECT_TRUE(world.Lines().Has(outside));
}

// The same path with the same type twice keeps one entry; another type makes a second entry, and
// the newest comes first.
TEST(TLoadFileForm, RecentFilesKeepOneEntryPerFileAndType) {
    ProgramWorld world;
    const std::string path = MakeDataFile(world.Dir(), "d.hex", Pattern(16, 3), 0, "-intel");
    const auto load = [&](int filter) {
        ModalSteps steps;
        steps.Then(PressOk());
        TLoadFileForm form;
        form.SetFilterIndex(filter);
        form.LoadWithOptions(path, 0, 0xF, 0, 0xF);
    };
    load(FilterOf("Intel HEX"));
    load(FilterOf("Intel HEX"));
    EXPECT_EQ(MRUFileList->Count(), 1);
    load(FilterOf("Binary"));
    ASSERT_EQ(MRUFileList->Count(), 2);
    EXPECT_EQ(MRUFileList->Item(0)->Type, "Binary");
    EXPECT_EQ(MRUFileList->Item(1)->Type, "Intel HEX");
}

// A missing file is refused before any form opens; a cancelled options form leaves the buffer, the
// boxes, the recent list and the status stack untouched.
TEST(TLoadFileForm, NothingHappensForAMissingFileOrACancelledForm) {
    ProgramWorld world;
    world.Fill(0, 0x10, 0x55);
    {
        ModalSteps none;
        TLoadFileForm form;
        EXPECT_FALSE(form.LoadWithOptions(world.Dir().File("missing.hex"), 0, 0xF, 0, 0xF));
        EXPECT_FALSE(none.Unexpected());
    }
    const std::string path = MakeDataFile(world.Dir(), "d.hex", Pattern(16, 3), 0, "-intel");
    ModalSteps steps;
    steps.Then(PressCancel());
    TLoadFileForm form;
    form.SetFilterIndex(FilterOf("Intel HEX"));
    EXPECT_FALSE(form.LoadWithOptions(path, 0, 0xF, 0, 0xF));
    EXPECT_EQ(world.Bytes(0, 0x10), std::vector<uint8_t>(0x10, 0x55));
    EXPECT_TRUE(world.Boxes().Boxes().empty());
    EXPECT_EQ(MRUFileList->Count(), 0);
    EXPECT_EQ(StatusStack->Items().size(), 1u);
}

// Runs once with the options form and the success box suppressed, and once with the form shown and
// accepted; either way the stored ranges and clear flag are the ones used.
TEST(TLoadFileForm, ReloadUsesTheStoredTypeRangesAndClearFlag) {
    for (const bool suppressForm : {true, false}) {
        ProgramWorld world(suppressForm ? "Reload.SuppressLoadfile=TRUE\n"
                                          "File.SuppressSuccessDialog=TRUE\n"
                                        : "");
        const std::vector<uint8_t> data = Pattern(0x80, 9);
        const std::string path = MakeDataFile(world.Dir(), "r.hex", data, 0x40, "-intel");
        world.Fill(0x2000, 0x200, 0x55);
        // File 0x40..0x13F onto buffer 0x2000..0x20FF with clear: 0x80 bytes from file address
        // 0x40 fill 0x2000..0x207F, 0x2080..0x20FF is cleared to 0xFF, and 0x2100 keeps its 0x55.
        const TMRUFile entry(path, "Intel HEX", 0x40, 0x13F, 0x2000, 0x20FF, true);

        ModalSteps steps;
        if (!suppressForm)
            steps.Then([](QWidget& form) {
                EXPECT_EQ(ChildOf<THexEdit>(form, "FileStart").text(), "00000040");
                EXPECT_EQ(ChildOf<THexEdit>(form, "FileEnd").text(), "0000013F");
                EXPECT_EQ(ChildOf<THexEdit>(form, "BufferStart").text(), "00002000");
                EXPECT_EQ(ChildOf<THexEdit>(form, "BufferEnd").text(), "000020FF");
                ChildOf<QPushButton>(form, "OKBtn").click();
            });
        TLoadFileForm form;
        EXPECT_TRUE(form.Reload(&entry)) << suppressForm;
        EXPECT_FALSE(steps.Unexpected());

        EXPECT_EQ(world.Bytes(0x2000, 0x80), data);
        EXPECT_EQ(world.Bytes(0x2080, 0x80), std::vector<uint8_t>(0x80, 0xFF));
        EXPECT_EQ(world.Bytes(0x2100, 1), std::vector<uint8_t>{0x55});
        // The suppressed run also set SuppressSuccessDialog, so it shows no box.
        EXPECT_EQ(world.Boxes().Boxes().size(), suppressForm ? 0u : 1u);
        EXPECT_EQ(MRUFileList->Item(0)->Type, "Intel HEX");
    }
}

// A file-type library that throws while it loads fails the load with what it threw, and the
// range cleared before the load is given back.
TEST(TLoadFileForm, ALibraryThatThrowsFailsTheLoadAndGivesTheClearedRangeBack) {
    ProgramWorld world("Reload.SuppressLoadfile=TRUE\n");
    const FixtureTypes fixtureTypes;
    const std::string path = world.Dir().Write("a.fx", "data");
    // A standard exception is reported with its message; a thrown integer carries none and is
    // reported with the fixed text beside it.
    for (const auto& [how, text] :
         {std::pair{ThrowStandard, "fixture failure"},
          std::pair{ThrowInteger, "an exception that carries no message"}}) {
        world.Fill(0x100, 0x100, 0x55);
        // Boxes are cleared each pass so the count sees only this pass's box.
        world.Boxes().Clear();
        // Makes the fixture library's LoadFile throw in the chosen way, for this pass only.
        const ScopedMisbehaviour throwing(FixtureTypes::Full, "LoadFile", how);
        const TMRUFile entry(path, "Fixture", 0, 0xFF, 0x100, 0x1FF, true);
        TLoadFileForm form;
        EXPECT_FALSE(form.Reload(&entry));

        // The clear of 0x100..0x1FF is undone: the range still holds its 0x55.
        EXPECT_EQ(world.Bytes(0x100, 0x100), std::vector<uint8_t>(0x100, 0x55));
        const std::string reason = std::string("TNFileType: FtFull.dll, LoadFile failed: ") + text;
        ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
        EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Load Failed");
        EXPECT_EQ(world.Boxes().Boxes()[0].text, reason);
        EXPECT_TRUE(world.Lines().Has("Load of file " + path + " failed.  Reason: " + reason));
    }
}

// A library that writes into the buffer and then reports failure leaves none of its writes,
// with or without the clear, inside the range or outside it, also where its writes grew the
// buffer: the program does not trust a library to give the buffer back.
TEST(TLoadFileForm, ALibraryThatWritesAndFailsLeavesTheBufferAsItWas) {
    ProgramWorld world("Reload.SuppressLoadfile=TRUE\n");
    const FixtureTypes fixtureTypes;
    const platform::DynamicLibrary hooks(FixtureTypes::Full);
    // A hook into the fixture library that sets what its LoadFile returns.
    const auto setResult = hooks.Function<void (*)(int32_t)>("fixture_set_result");
    // As this file's expected texts bear out, a line puts a hex count of one hex byte at a hex
    // address: 0x2000 bytes of 0x77 from 0x180, past the entry's buffer range 0x100..0x1FF, and
    // 0x20 bytes of 0x66 at 0xFFFF0, beyond the 0x3000 bytes written below.
    const std::string path = world.Dir().Write("w.fx", "put 180 2000 77\nput FFFF0 20 66\n");
    const std::vector<uint8_t> pattern = Pattern(0x3000, 9);
    for (const bool clear : {false, true}) {
        for (uint32_t i = 0; i < pattern.size(); ++i)
            VirtBuffer->WriteByte(i, pattern[i]);
        world.Boxes().Clear();
        // The library now reports failure after its writes; the result is set back after the load
        // so the next pass starts from success.
        setResult(ZUV_FALSE);
        const TMRUFile entry(path, "Fixture", 0, 0xFF, 0x100, 0x1FF, clear);
        TLoadFileForm form;
        EXPECT_FALSE(form.Reload(&entry)) << clear;
        setResult(ZUV_TRUE);

        // The 0x3000-byte pattern covers both the entry's range and the first put, and the 0x20
        // bytes at 0xFFFF0 must read 0.
        EXPECT_EQ(world.Bytes(0, 0x3000), pattern) << clear;
        EXPECT_EQ(world.Bytes(0xFFFF0, 0x20), std::vector<uint8_t>(0x20, 0)) << clear;
        ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
        EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Load Failed");
    }
}

// An entry whose type no library offers fails with a warning box and is not added to the recent
// list.
TEST(TLoadFileForm, ReloadOfAnUninstalledTypeSaysSo) {
    ProgramWorld world;
    const TMRUFile entry(world.Dir().Write("x.bin", "x"), "Gone", 0, 0, 0, 0, false);
    TLoadFileForm form;
    EXPECT_FALSE(form.Reload(&entry));
    ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(world.Boxes().Boxes()[0].text, "Unable to find file type: Gone");
    EXPECT_EQ(world.Boxes().Boxes()[0].caption, "File type not found");
    EXPECT_EQ(world.Boxes().Boxes()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(MRUFileList->Count(), 0);
}

// The buffer end follows the file range's length: 0x1FF - 0x100 = 0xFF added to 0x1000 gives
// 0x10FF.
TEST(TLoadFileForm, BufferRangeKeepsTheLengthOfTheFileRange) {
    TLoadFileForm form;
    form.FileStart()->SetValue(0x100);
    form.BufferStart()->SetValue(0x1000);
    form.FileEnd()->SetValue(0x1FF);
    EXPECT_EQ(form.BufferEnd()->GetValue(), 0x10FFu);

    form.FileEnd()->SetValue(0x80); // below the file start: nothing follows
    EXPECT_EQ(form.BufferEnd()->GetValue(), 0x10FFu);
    // 0x2FF - 0x100 + 0x1000 = 0x11FF.
    form.FileEnd()->SetValue(0x2FF);
    EXPECT_EQ(form.BufferEnd()->GetValue(), 0x11FFu);

    // A length of 0x200 ending at 0x1FF starts at 0.
    form.BufferEnd()->SetValue(0x1FF); // drags the start along
    EXPECT_EQ(form.BufferStart()->GetValue(), 0u);
    // 0x10 - 0x1FF = -0x1EF, which in 32 bits is 0xFFFFFE11.
    form.BufferEnd()->SetValue(0x10); // and below zero it wraps
    EXPECT_EQ(form.BufferStart()->GetValue(), 0xFFFFFE11u);
}

// Each description|pattern pair becomes Qt's "description (patterns)" with ';' turned into a
// space; an empty pattern gives "()", an empty string no filters. RecentValue quotes both fields,
// so a name holding a comma and quotes splits back intact.
TEST(TFileOptionsForm, FiltersAndRecentValues) {
    EXPECT_EQ(TFileOptionsForm::NameFilters("Raw(*.bin;*.dat)|*.bin;*.dat|Intel HEX(*.hex)|*.hex"),
              (QStringList{"Raw (*.bin *.dat)", "Intel HEX (*.hex)"}));
    EXPECT_EQ(TFileOptionsForm::NameFilters("None()|"), QStringList{"None ()"});
    EXPECT_TRUE(TFileOptionsForm::NameFilters("").isEmpty());

    for (const std::string name : {"/data/a b.hex", "/data/odd \"name\", too.hex"})
        EXPECT_EQ(SplitCommaText(TFileOptionsForm::RecentValue(name, "Intel HEX")),
                  (std::vector<std::string>{name, "Intel HEX"}));
    EXPECT_EQ(TFileOptionsForm::RecentValue("a.hex", "Intel HEX"), "\"a.hex\",\"Intel HEX\"");
}

// A dropped file first asks for its type in a list and then opens the options form; this road
// clears with 0, where the dialog road clears with 0xFF, and pushes no status text of its own.
TEST(TLoadFileForm, DroppedFileAsksForItsTypeAndClearsWithZero) {
    ProgramWorld world;
    const std::vector<uint8_t> data = Pattern(0x40, 5);
    const std::string path = MakeDataFile(world.Dir(), "drop.mot", data, 0, "-motorola");
    world.Fill(0, 0x100, 0x55);
    StatusTexts status;
    StatusStack->AddListener(&status);

    {
        ModalSteps steps;
        steps
            .Then([](QWidget& choice) {
                EXPECT_EQ(choice.windowTitle(), "Choose file type");
                auto& list = ChildOf<QListWidget>(choice, "List");
                const auto found = list.findItems("Motorola S-Record", Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                list.setCurrentItem(found[0]);
                ChildOf<QPushButton>(choice, "BitBtnOK").click();
            })
            .Then(PressOk());
        TLoadFileForm form;
        EXPECT_TRUE(form.LoadDroppedFile(path, 0, 0xFF, 0, 0xFF));
    }
    StatusStack->RemoveListener(&status);

    EXPECT_EQ(world.Bytes(0, 0x40), data);
    EXPECT_EQ(world.Bytes(0x40, 0xC0), std::vector<uint8_t>(0xC0, 0));
    EXPECT_EQ(MRUFileList->Item(0)->Type, "Motorola S-Record");
    EXPECT_EQ(status.texts, std::vector<std::string>{"Idle"}); // no status text of its own

    ModalSteps cancelled;
    // Cancel in the type chooser ends the road before the options form and before any clear.
    cancelled.Then([](QWidget& choice) { ChildOf<QPushButton>(choice, "BitBtnCancel").click(); });
    world.Fill(0, 0x100, 0x55);
    TLoadFileForm again;
    EXPECT_FALSE(again.LoadDroppedFile(path, 0, 0xFF, 0, 0xFF));
    EXPECT_EQ(world.Bytes(0, 0x100), std::vector<uint8_t>(0x100, 0x55));
}

// Bytes a library writes past the buffer's limit are left out like those outside its write
// window: the load goes on, and one warning says how many and where, instead of a log line for
// each byte.
TEST(TLoadFileForm, BytesPastTheBufferLimitAreReportedOnceWithThoseOutsideTheWindow) {
    // Each case writes 16 bytes of 0x11 at 0 and 16 bytes of 0x33 at far; without a window the
    // texts name the range 00000000..0FFFFFFF. With the window 8..0x3FFF, bytes 0..7 are left out
    // too: 8 + 16 = 24 bytes, reported over 00000000..2000000F.
    struct Case {
        bool window;
        uint32_t windowStart, windowEnd;
        std::string far; // where the file's last 16 bytes go
        std::string text;
    };
    const std::string tail = " and were not loaded (buffer addresses ";
    for (const Case& c :
         {Case{false, 0, 0, "20000000",
               "16 bytes of the file lie outside the buffer range 00000000..0FFFFFFF" + tail +
                   "20000000..2000000F)."},
          // The first address past the limit.
          Case{false, 0, 0, "10000000",
               "16 bytes of the file lie outside the buffer range 00000000..0FFFFFFF" + tail +
                   "10000000..1000000F)."},
          Case{true, 0, 0xFFFFFFFF, "20000000",
               "16 bytes of the file lie outside the buffer range 00000000..0FFFFFFF" + tail +
                   "20000000..2000000F)."},
          Case{true, 8, 0x3FFF, "20000000",
               "24 bytes of the file lie outside the buffer range 00000008..00003FFF" + tail +
                   "00000000..2000000F)."}}) {
        ProgramWorld world("Reload.SuppressLoadfile=TRUE\n");
        const FixtureTypes fixtureTypes;
        const std::string path =
            world.Dir().Write("far.fx", "put 0 10 11\nput " + c.far + " 10 33\n");
        // A window of 0..0xFFFFFFFF reports the same as no window: the buffer's limit still leaves
        // the far bytes out.
        if (c.window)
            VirtBuffer->SetWriteWindow(c.windowStart, c.windowEnd);

        // Ends of -1 for both ranges, so the texts name only the buffer's limit or the write
        // window as what left bytes out.
        const TMRUFile entry(path, "Fixture", 0, -1, 0, -1, false);
        TLoadFileForm form;
        EXPECT_TRUE(form.Reload(&entry)) << c.text;

        // Bytes 8 and 9 lie inside every case's window, so they load in all four.
        EXPECT_EQ(world.Bytes(8, 2), (std::vector<uint8_t>{0x11, 0x11}));
        ASSERT_EQ(world.Boxes().Boxes().size(), 1u) << c.text;
        EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Loaded with warnings");
        EXPECT_EQ(world.Boxes().Boxes()[0].text, "File loaded with warnings:\n" + c.text);
        EXPECT_TRUE(world.Lines().Has(c.text)) << c.text;
        // The message a write past the limit gives outside a load; during the load none may be
        // logged.
        const std::string refused = "put_buffer_byte: Unable to reallocate buffer.";
        EXPECT_FALSE(world.Lines().Has(refused));

        // Past the limit a write is dropped only while the load runs: a library's write there
        // afterwards is refused and logged, unless the write window drops it anyway.
        const uint64_t dropped = VirtBuffer->Dropped().Count;
        // After the load, a write past the limit is refused and logged when the window admits it;
        // when the window ends below 0x20000000 the window drops it instead and the dropped count
        // grows by one.
        put_buffer_byte(0x20000000, 0x44);
        const bool outsideWindow = c.window && c.windowEnd < 0x20000000;
        EXPECT_EQ(world.Lines().Has(refused), !outsideWindow) << c.text;
        EXPECT_EQ(VirtBuffer->Dropped().Count, dropped + (outsideWindow ? 1 : 0)) << c.text;
    }
}

// The bytes a load reports as left out are its own, and the log says what the box says: a load
// that leaves bytes out is logged as loaded with warnings, the next one that leaves nothing out
// as loaded successfully.
TEST(TLoadFileForm, EachLoadReportsOnlyTheBytesItLeftOut) {
    // The window 0..0xFF: the first file's 0x20 bytes from 0xF0 leave 0x100..0x10F out, the second
    // writes inside only. Boxes and lines are cleared between loads, so the second must not report
    // the first one's 16 bytes.
    ProgramWorld world("Reload.SuppressLoadfile=TRUE\n");
    const FixtureTypes fixtureTypes;
    VirtBuffer->SetWriteWindow(0, 0xFF);
    struct Case {
        std::string file, caption, logged, notLogged;
    };
    for (const Case& c :
         {Case{world.Dir().Write("far.fx", "put F0 20 11\n"), "Loaded with warnings",
               "File loaded with warnings.", "File loaded successfully."},
          Case{world.Dir().Write("near.fx", "put 0 10 22\n"), "Success",
               "File loaded successfully.", "File loaded with warnings."}}) {
        world.Boxes().Clear();
        world.Lines().Clear();
        const TMRUFile entry(c.file, "Fixture", 0, -1, 0, -1, false);
        TLoadFileForm form;
        EXPECT_TRUE(form.Reload(&entry));
        ASSERT_EQ(world.Boxes().Boxes().size(), 1u) << c.file;
        EXPECT_EQ(world.Boxes().Boxes()[0].caption, c.caption);
        EXPECT_TRUE(world.Lines().Has(c.logged)) << c.file;
        EXPECT_FALSE(world.Lines().Has(c.notLogged)) << c.file;
    }
}

// Memory runs out during a load. While the temporary folder takes the old bytes that an undo of
// the load needs, the load goes on; when it cannot take them either, the writes that could not
// be undone are not made, the load fails and says what ran out, and the buffer is as it was:
// nothing says "successfully".
TEST(TLoadFileForm, ALoadWhoseWritesCannotAllLandFailsAndGivesTheBufferBack) {
    ProgramWorld world("Reload.SuppressLoadfile=TRUE\n");
    const std::string usable = world.Dir().Path();
    const std::string gone = world.Dir().File("gone");
    // Four times the world's buffer size, the span both images cover.
    constexpr uint32_t Size = 4 * ProgramWorld::BufferSize;
    VirtBuffer->Reserve(Size - 1);
    const std::vector<uint8_t> image = Pattern(Size, 3);
    const std::string binary =
        world.Dir().Write("image.bin", std::string(image.begin(), image.end()));
    // One byte in each 4 KiB of the buffer: little to read, every page of the buffer to keep.
    std::string crop;
    // One crop pair per 4 KiB page, address to address + 1, keeps a single byte: at 0, 0x1000,
    // 0x2000 and so on.
    for (uint32_t address = 0; address < Size; address += 0x1000)
        crop += " " + std::to_string(address) + " " + std::to_string(address + 1);
    const std::string sparse = world.Dir().File("sparse.hex");
    ASSERT_EQ(SrecCat("'" + binary + "' -binary -crop" + crop + " -o '" + sparse + "' -intel"), 0);

    struct Case {
        std::string type, file;
        bool clear;
        std::size_t memory; // what more the process may hold during the load
        std::string temporary;
        std::string says; // how the box begins after a number; empty: the load succeeds
    };
    // Enough for the library to read the file, too little to keep an eighth of the buffer twice.
    constexpr std::size_t MiB = 1024 * 1024;
    const std::string notWritten = " bytes of the file could not be written into the buffer "
                                   "(buffer addresses ";
    // The three failing cases point the temporary folder at a path that does not exist, so the old
    // bytes cannot go there; the last gives a folder that can take them, and the whole image
    // loads.
    const Case cases[] = {
        {"Binary", binary, false, 2 * MiB, gone, notWritten},
        {"Intel HEX", sparse, false, MiB, gone, notWritten},
        {"Binary", binary, true, MiB, gone,
         "The buffer range 00000000..003FFFFF could not be cleared before the load: "},
        // Not even the share of memory: all goes to the temporary folder.
        {"Binary", binary, false, MiB + MiB / 4, usable, ""},
    };
    const std::string ranOut = "the old bytes cannot be kept aside for an undo: memory ran out, "
                               "and the temporary folder " +
                               gone + " cannot take them either (No such file or directory).";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + (c.clear ? ", cleared, " : ", ") + c.temporary);
        // TMPDIR chooses where the old bytes go when memory runs out.
        const ScopedEnvironment temporary("TMPDIR", c.temporary.c_str());
        const std::vector<uint8_t> before = Pattern(Size, 101);
        VirtBuffer->PutBlock(0, before.data(), Size);
        world.Boxes().Clear();
        world.Lines().Clear();
        const TMRUFile entry(c.file, c.type, 0, Size - 1, 0, Size - 1, c.clear);
        TLoadFileForm form;
        bool loaded = false;
        std::size_t refused = 0;
        {
            // Memory beyond the given amount is refused inside this block only; Refused counts the
            // refusals, showing each case really hit the limit.
            const ScopedMemoryShortage shortage(c.memory);
            loaded = form.Reload(&entry);
            refused = shortage.Refused();
        }
        EXPECT_GT(refused, 0u);
        ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
        const std::string& text = world.Boxes().Boxes()[0].text;
        if (c.says.empty()) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Success");
            EXPECT_TRUE(world.Bytes(0, Size) == image);
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Load Failed");
        // The box opens with a count; skipping its digits leaves the text to compare, so "12 bytes
        // ..." leaves " bytes ...", while a box beginning "The buffer" is compared whole.
        EXPECT_TRUE(text.substr(text.find_first_not_of("0123456789")).starts_with(c.says)) << text;
        EXPECT_TRUE(text.ends_with(ranOut)) << text;
        EXPECT_TRUE(world.Lines().Has("Load of file " + c.file + " failed.  Reason: " + text));
        EXPECT_FALSE(world.Lines().Has("File loaded successfully."));
        // Whatever was written or cleared before the failure is given back.
        EXPECT_TRUE(world.Bytes(0, Size) == before);
    }
}

// A file that is no regular file is refused before anything is cleared, on every road that
// loads a file, with its kind in a box and in the log; none of them waits for a pipe's writer.
TEST(TLoadFileForm, AFileThatIsNoRegularFileIsRefusedWithItsKindOnEveryRoad) {
    ProgramWorld world;
    // Creates files of other kinds in the test folder, each with its path and the kind name the
    // refusal uses.
    const NonRegularFiles files(world.Dir());
    world.Fill(0, 0x100, 0x55);
    using Road = std::function<bool(TLoadFileForm&, const std::string&)>;
    const std::pair<std::string, Road> roads[] = {
        {"open dialog",
         [](TLoadFileForm& form, const std::string& path) {
             ModalSteps steps;
             steps.Then(TypeFile(path, "Intel HEX"));
             return form.LoadWithDialog(0, 0xFF, 0, 0xFF);
         }},
        {"options",
         [](TLoadFileForm& form, const std::string& path) {
             form.SetFilterIndex(FilterOf("Intel HEX"));
             return form.LoadWithOptions(path, 0, 0xFF, 0, 0xFF);
         }},
        {"recent file",
         [](TLoadFileForm& form, const std::string& path) {
             const TMRUFile entry(path, "Intel HEX", 0, 0xFF, 0, 0xFF, true);
             return form.Reload(&entry);
         }},
        {"dropped file",
         [](TLoadFileForm& form, const std::string& path) {
             return form.LoadDroppedFile(path, 0, 0xFF, 0, 0xFF);
         }},
    };
    struct Refused {
        std::string path, why;
    };
    std::vector<Refused> refused;
    for (const NonRegularFiles::TFile& file : files.All())
        refused.push_back({file.path, "it is " + file.kind + ", not a regular file"});
    // A path that names nothing it can reach: the system says why.
    const std::string loop = world.Dir().File("loop.hex");
    // A link that points at itself: opening it fails, and the system's own text for that error
    // becomes the reason.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    refused.push_back({loop, "Too many levels of symbolic links"});
    for (const Refused& file : refused) {
        for (const auto& [name, road] : roads) {
            // The open dialog goes into a folder, and finds no file behind the loop.
            if (name == "open dialog" &&
                (file.path == loop || std::filesystem::is_directory(file.path)))
                continue;
            SCOPED_TRACE(name + ": " + file.path);
            world.Boxes().Clear();
            world.Lines().Clear();
            // A line between two roads, or the log folds the second one's line into the first.
            AddLogLine(name, LogGeneral);
            TLoadFileForm form;
            // A fresh form for each road and file, so no road sees another one's state.
            EXPECT_FALSE(road(form, file.path));
            const std::string reason =
                "The file " + file.path + " cannot be opened: " + file.why + ".";
            ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
            EXPECT_EQ(world.Boxes().Boxes()[0].text, reason);
            EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Load Failed");
            EXPECT_TRUE(
                world.Lines().Has("Load of file " + file.path + " failed.  Reason: " + reason));
        }
    }
    // After every refusal, on any road, the buffer still holds its 0x55 and no recent entry was
    // added.
    EXPECT_EQ(world.Bytes(0, 0x100), std::vector<uint8_t>(0x100, 0x55));
    EXPECT_EQ(MRUFileList->Count(), 0);
    EXPECT_FALSE(files.PipeWasStuck());
}
