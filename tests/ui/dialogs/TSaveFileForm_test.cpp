/*
 * Tests saving a buffer range through TSaveFileForm: the file written, the message box shown on
 * success or failure, and the most-recently-used save names kept in the "MostRecentlyUsed"
 * configuration section. Each test creates a ProgramWorld, whose temporary directory, message
 * boxes and log lines the assertions read. ModalSteps is filled before the call that opens a modal
 * window, and its steps act on each window in the order given.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QPushButton>

#include "framework/settings/TZUVConfig.h"
#include "framework/text/CommaText.h"
#include "support/ModalSteps.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/dialogs/TSaveFileForm.h"

using namespace zuv;
using namespace zuv::test;
using zuv::ui::TFileOptionsForm;
using zuv::ui::TSaveFileForm;

namespace {

// Reads one key of the "MostRecentlyUsed" section from the program configuration.
std::string Recent(const std::string& key) {
    return ZUVConfig->ReadString("MostRecentlyUsed", key);
}

} // namespace

TEST(TSaveFileForm, SavesTheBufferRangeAsTheChosenTypeAndRemembersIt) {
    ProgramWorld world;
    // The range 0x100..0x17F is 0x80 bytes, and the file holding it is read back from the start
    // address 0x8000, so it must equal the pattern written here.
    const std::vector<uint8_t> data = Pattern(0x80, 21);
    for (uint32_t i = 0; i < data.size(); ++i)
        VirtBuffer->WriteByte(0x100 + i, data[i]);
    const std::string path = world.Dir().File("out.hex");

    ModalSteps steps;
    // The first step answers the file dialog with the path and the Intel HEX type; the second
    // closes the success box.
    steps.Then(ChooseFile(path, "Intel HEX")).Then(PressOk());
    TSaveFileForm form;
    EXPECT_TRUE(form.SaveWithDialog(0x8000, 0x807F, 0x100, 0x17F));

    EXPECT_EQ(ReadDataFile(world.Dir(), path, "-intel", 0x8000), data);
    ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(world.Boxes().Boxes()[0].text, "File saved successfully.");
    EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Success");
    // The remembered value is comma text of the path followed by the type name.
    EXPECT_EQ(SplitCommaText(Recent("SaveFileName")),
              (std::vector<std::string>{path, "Intel HEX"}));
    EXPECT_EQ(StatusStack->Items().size(), 1u);
}

TEST(TSaveFileForm, FailureShowsTheReasonAndRemembersNothing) {
    ProgramWorld world;
    ModalSteps steps;
    steps.Then(PressOk());
    TSaveFileForm form;
    form.SetFilterIndex(FilterOf("Binary"));
    // The directory does not exist, so the save fails; the filter is set directly because no
    // dialog is opened.
    EXPECT_FALSE(form.SaveWithOptions(world.Dir().File("no/such/dir/x.bin"), 0, 0xF, 0, 0xF));
    ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(world.Boxes().Boxes()[0].caption, "Save Failed");
    EXPECT_FALSE(world.Boxes().Boxes()[0].text.empty());
    // A failed save leaves the recent name unset.
    EXPECT_EQ(Recent("SaveFileName"), "");
    EXPECT_EQ(StatusStack->Items().size(), 1u);
}

// Storing the same value twice does not shift it, so only one older entry moves down to
// SaveFileName1 and the later slots stay empty.
TEST(TSaveFileForm, SaveNamesShiftOnlyForANewValue) {
    ProgramWorld world;
    TSaveFileForm form;
    form.RememberSaveName("\"a.hex\",\"Intel HEX\"");
    form.RememberSaveName("\"a.hex\",\"Intel HEX\"");
    form.RememberSaveName("\"b.bin\",\"Binary\"");
    EXPECT_EQ(Recent("SaveFileName"), "\"b.bin\",\"Binary\"");
    EXPECT_EQ(Recent("SaveFileName1"), "\"a.hex\",\"Intel HEX\"");
    EXPECT_EQ(Recent("SaveFileName2"), "");
    EXPECT_EQ(Recent("SaveFileName3"), "");
}

TEST(TSaveFileForm, SaveDialogPresetsTheLastSavedFileAndType) {
    ProgramWorld world;
    // The file exists, so the dialog can preselect it.
    const std::string path = world.Dir().Write("last.s19", "");
    const std::string value = TFileOptionsForm::RecentValue(path, "Motorola S-Record");
    ZUVConfig->WriteString("MostRecentlyUsed", "SaveFileName", value);

    ModalSteps steps;
    // The step only checks the preset and rejects, so the save returns false and no box appears.
    steps.Then([&](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        EXPECT_EQ(dialog.selectedNameFilter(), NameFilterOf(dialog, "Motorola S-Record"));
        EXPECT_EQ(dialog.selectedFiles().value(0).toStdString(), path);
        dialog.reject();
    });
    TSaveFileForm form;
    EXPECT_FALSE(form.SaveWithDialog(0, 0xF, 0, 0xF));
    EXPECT_TRUE(world.Lines().Has("TSaveFileForm: MostRecentlyUsed.SaveFileName=" + value));
    EXPECT_TRUE(world.Boxes().Boxes().empty());
}
