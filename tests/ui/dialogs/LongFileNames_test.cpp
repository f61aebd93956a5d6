// File names longer than a file type can be handed: every road to a load or a save refuses
// them, rather than handing the library a name cut short that names another file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "framework/recent/TMRUFile.h"
#include "framework/settings/TZUVConfig.h"
#include "support/ModalSteps.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/dialogs/TLoadFileForm.h"
#include "ui/dialogs/TSaveFileForm.h"

using namespace zuv;
using namespace zuv::test;
using zuv::ui::TLoadFileForm;
using zuv::ui::TSaveFileForm;

namespace {

// The byte count at which the prefix is cut; Refusal's text states the same 255, and each road is
// expected to refuse a longer path rather than shorten it.
constexpr size_t Limit = 255;

// A path of more than 255 bytes in a folder of the test's, and beside it, under the name that
// its first 255 bytes give, another file.
struct LongName {
    // The folder adds 120 bytes under the test folder and the name adds 1 + 150 + 4 = 155 more, so
    // path is at least 276 bytes whatever the test folder is; prefix keeps its first Limit bytes,
    // the name a library would get if the path were cut there.
    explicit LongName(const TempDir& dir) {
        const std::string folder = dir.File(std::string(120, 'd'));
        std::filesystem::create_directories(folder);
        path = folder + "/" + std::string(150, 'n') + ".bin";
        prefix = path.substr(0, Limit);
    }
    std::string path;
    std::string prefix;
};

// Builds the expected box and log text from the path's byte count: a 300-byte path gives "... is
// 300 bytes long; ...", so the count is checked as well as the wording.
std::string Refusal(const std::string& path) {
    return "The file name " + path + " is " + std::to_string(path.size()) +
           " bytes long; a file type takes names of at most 255 bytes.";
}

} // namespace

// Each road runs in a fresh ProgramWorld with the long path, a different file at its prefix and a
// buffer filled with 0x5A; afterwards exactly one box and one log line must name the limit, the
// buffer must be unchanged and neither file touched.
TEST(LongFileNames, EveryLoadAndSaveRoadRefusesTheNameAndNamesTheLimit) {
    const std::vector<uint8_t> wanted = Pattern(0x10, 1);
    const std::vector<uint8_t> other = Pattern(0x10, 99);
    const struct {
        const char* road;
        bool saves; // the file does not exist yet
        std::function<void(const LongName&)> run;
    } roads[] = {
        {"load dialog", false,
         [](const LongName& name) {
             ModalSteps steps;
             steps.Then(ChooseFile(name.path, "Binary"));
             TLoadFileForm form;
             EXPECT_FALSE(form.LoadWithDialog(0, 0xF, 0, 0xF));
             EXPECT_FALSE(steps.Unexpected()) << "the options form opened";
         }},
        {"save dialog", true,
         [](const LongName& name) {
             ModalSteps steps;
             steps.Then(ChooseFile(name.path, "Binary"));
             TSaveFileForm form;
             EXPECT_FALSE(form.SaveWithDialog(0, 0xF, 0, 0xF));
             EXPECT_FALSE(steps.Unexpected()) << "the options form opened";
         }},
        {"recently used file", false,
         [](const LongName& name) {
             // With SuppressLoadfile set, Reload skips the options form, so the refusal has to
             // come before any load begins; the next road writes no such setting and checks that
             // the options form never opens.
             ZUVConfig->WriteBool("Reload", "SuppressLoadfile", true);
             const TMRUFile entry(name.path, "Binary", 0, 0xF, 0, 0xF, false);
             TLoadFileForm form;
             EXPECT_FALSE(form.Reload(&entry));
         }},
        {"recently used file with its options", false,
         [](const LongName& name) {
             const TMRUFile entry(name.path, "Binary", 0, 0xF, 0, 0xF, false);
             ModalSteps none;
             TLoadFileForm form;
             EXPECT_FALSE(form.Reload(&entry));
             EXPECT_FALSE(none.Unexpected()) << "the options form opened";
         }},
        {"dropped file", false,
         [](const LongName& name) {
             ModalSteps none;
             TLoadFileForm form;
             EXPECT_FALSE(form.LoadDroppedFile(name.path, 0, 0xF, 0, 0xF));
             EXPECT_FALSE(none.Unexpected()) << "the file type was asked for";
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        ProgramWorld world;
        const LongName name(world.Dir());
        MakeDataFile(world.Dir(), "wanted.bin", wanted, 0, "-binary");
        // Load roads need the file to exist at the long path, so that a refusal is about the name
        // and not a missing file; the save road leaves it absent so the last check can see that
        // nothing was written there.
        if (!road.saves)
            std::filesystem::copy_file(world.Dir().File("wanted.bin"), name.path);
        // Write takes a name relative to the test folder, so the length of File("") is cut off the
        // prefix; the file put there holds other, which a load through a shortened name would
        // bring into the buffer and a save would overwrite.
        world.Dir().Write(name.prefix.substr(world.Dir().File("").size()),
                          std::string(other.begin(), other.end()));
        // A known fill, so any byte a road loads shows up in the buffer check after it runs.
        world.Fill(0, 0x10, 0x5A);

        road.run(name);

        ASSERT_EQ(world.Boxes().Boxes().size(), 1u);
        EXPECT_EQ(world.Boxes().Boxes()[0].caption, "File name too long");
        EXPECT_EQ(world.Boxes().Boxes()[0].text, Refusal(name.path));
        EXPECT_TRUE(world.Lines().Has(Refusal(name.path)));
        EXPECT_EQ(world.Bytes(0, 0x10), std::vector<uint8_t>(0x10, 0x5A));
        // The file at the prefix must still hold other: a save through the cut name would have
        // replaced it.
        EXPECT_EQ(TempDir::Read(name.prefix), std::string(other.begin(), other.end()));
        if (road.saves)
            EXPECT_FALSE(std::filesystem::exists(name.path));
        else
            EXPECT_EQ(TempDir::Read(name.path), std::string(wanted.begin(), wanted.end()));
    }
}
