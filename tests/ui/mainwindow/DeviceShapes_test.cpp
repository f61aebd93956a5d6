// Devices of shapes the buffer cannot take, as a well-behaved library may offer them, through
// the program's forms as the program wires them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/libraries/TProgDLL.h"
#include "framework/settings/TZUVConfig.h"
#include "support/FixtureDevice.h"
#include "support/ModalSteps.h"
#include "support/ScopedMisbehaviour.h"
#include "ui/ProgramWorld.h"
#include "ui/SrecFiles.h"
#include "ui/app/TProgramForms.h"
#include "ui/devselect/TDevSelectForm.h"
#include "ui/dialogs/TSplitsForm.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/widgets/THexEdit.h"
#include "ui/widgets/TUpDown.h"

using namespace zuv;
using namespace zuv::test;
using zuv::ui::TDevSelectForm;
using zuv::ui::THexEdit;
using zuv::ui::TMainForm;

namespace {

const std::string FixtureLibrary = FixtureDevLib("FxDevGood");
// The same library without GetBufferChecksum: the program sums the buffer itself.
const std::string NoSumLibrary = FixtureDevLib("FxDevNoSum");
constexpr int32_t Words64MiB = 0x4000000;

// The stored choice of FX8 from the library file `name`.
std::string Fx8Choice(const std::string& name = "FxDevGood.dll") {
    return "\"" + name + R"(","Fixture","FX8","Dip","28","8","FX8_DIP")";
}

// The program's forms with the demo programmer, the fixture library's FX8 stored as the device
// and answering the size and word width the test chooses.
class ShapeBench {
public:
    explicit ShapeBench(int32_t words, int32_t wordBits = 8,
                        const std::string& library = FixtureLibrary)
        : fixture_(library) {
        fixture_.SetShape(wordBits, words);
        // The fixture library alone, linked, so that its state is the one the test steers.
        const std::string name = std::filesystem::path(library).filename().string();
        std::filesystem::create_symlink(library, devices_.File(name));
        ZUVConfig->DeviceDir = devices_.Path().substr(0, devices_.Path().size() - 1);
        ZUVConfig->WriteString("Device", "AutoSelect", Fx8Choice(name));
        forms_ = std::make_unique<ui::TProgramForms>();
        auto programmer = std::make_unique<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv");
        EXPECT_EQ(programmer->InitProgrammer(""), "DEMO");
        Form().SetProgrammer(std::move(programmer));
    }
    ~ShapeBench() {
        ReplaceActiveDevDLL();
        forms_.reset();
        ResetShape();
    }
    ShapeBench(const ShapeBench&) = delete;
    ShapeBench& operator=(const ShapeBench&) = delete;

    ProgramWorld& World() { return world_; }
    TMainForm& Form() { return forms_->MainForm(); }
    const std::vector<platform::MessageBoxRequest>& Boxes() { return world_.Boxes().Boxes(); }
    template <class Widget> Widget& Child(const char* name) {
        auto* widget = Form().findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    TDevSelectForm& Dialog() { return forms_->DevSelectForm(); }
    // Every device answers its table's width and size again.
    void ResetShape() { fixture_.ResetShape(); }
    bool Logged(const std::string& text) {
        // The pane takes its lines once per turn of the event loop.
        QCoreApplication::processEvents();
        return Child<QPlainTextEdit>("LogBox").toPlainText().contains(QString::fromStdString(text));
    }
    // File > Load of a binary file of these bytes into the main window's buffer range.
    void Load(const std::vector<uint8_t>& bytes) {
        const std::string path = MakeDataFile(world_.Dir(), "in.bin", bytes, 0, "-binary");
        ModalSteps steps;
        steps.Then(ChooseFile(path, "Binary")).Then(PressOk());
        Child<QAction>("Load1").trigger();
    }

private:
    ProgramWorld world_;
    TempDir devices_;
    FixtureDevControls fixture_;
    std::unique_ptr<ui::TProgramForms> forms_;
};

ModalSteps::Step SplitsAndOk(int splits) {
    return [splits](QWidget& dialog) {
        ChildOf<ui::TUpDown>(dialog, "SplitsUpDown").SetPosition(splits);
        ChildOf<QPushButton>(dialog, "BitBtn1").click();
    };
}

} // namespace

// A 64 MiB device: eight splits would end at 1FFFFFFFh, four end at the buffer's last byte.
TEST(DeviceShapes, SplitsPastTheBufferAreRefusedInTheDialogAndLoadingStillWorks) {
    ShapeBench bench(Words64MiB);
    bench.Form().show();
    ASSERT_NE(ActiveDevDLL, nullptr);
    {
        ModalSteps steps;
        steps.Then([&](QWidget& dialog) {
            SplitsAndOk(8)(dialog);
            EXPECT_TRUE(dialog.isVisible()) << "eight splits were taken";
            ASSERT_EQ(bench.Boxes().size(), 1u);
            EXPECT_EQ(bench.Boxes()[0].caption, "Splits and Sets");
            EXPECT_EQ(bench.Boxes()[0].text,
                      "With 8 splits and 1 set the device's data would reach buffer address "
                      "1FFFFFFFh, past the edit buffer's last address 0FFFFFFFh (256 MiB). "
                      "Choose fewer splits or sets.");
            ChildOf<QPushButton>(dialog, "BitBtn2").click();
        });
        bench.Child<QPushButton>("SplitsButton").click();
    }
    EXPECT_EQ(ActiveDevDLL->Geometry()->Splits(), 1);
    EXPECT_EQ(bench.Child<THexEdit>("BuffOffsetEnd").text(), "03FFFFFF");

    const std::vector<uint8_t> data = Pattern(0x40, 3);
    bench.Load(data);
    EXPECT_EQ(bench.World().Bytes(0, 0x40), data);
}

TEST(DeviceShapes, SplitsThatEndAtTheBuffersLastByteAreTaken) {
    ShapeBench bench(Words64MiB);
    bench.Form().show();
    {
        ModalSteps steps;
        steps.Then(SplitsAndOk(4));
        bench.Child<QPushButton>("SplitsButton").click();
    }
    EXPECT_TRUE(bench.Boxes().empty());
    EXPECT_EQ(ActiveDevDLL->Geometry()->Splits(), 4);
    EXPECT_EQ(bench.Child<THexEdit>("BuffOffsetEnd").text(), "0FFFFFFF");
}

// A checksum that fails once the load is done is logged; the loaded bytes stay.
TEST(DeviceShapes, ALoadWhoseChecksumFailsEndsNothing) {
    ShapeBench bench(0x100);
    bench.Form().show();
    const ScopedMisbehaviour throws(FixtureLibrary, "GetBufferChecksum", 1);
    const std::vector<uint8_t> data = Pattern(0x40, 5);
    bench.Load(data);
    EXPECT_EQ(bench.World().Bytes(0, 0x40), data);
    EXPECT_TRUE(bench.Logged("Buffer checksum: TDevDLL: FxDevGood.dll, GetBufferChecksum failed: "
                             "fixture failure"));
}

// The device's words past the buffer's last byte: the Read fails before it writes a byte.
TEST(DeviceShapes, AReadThatCannotReachItsLastByteLeavesTheBufferAsItWas) {
    ShapeBench bench(0x100);
    bench.Form().show();
    auto& bufferStart = bench.Child<THexEdit>("BuffOffsetStart");
    bufferStart.SetValue(TVirtBuffer::MaxSize - 0x80);
    emit bufferStart.editingFinished();
    const uint32_t size = VirtBuffer->Size();
    bench.Child<QPushButton>("ReadButton").click();
    ASSERT_EQ(bench.Boxes().size(), 1u);
    // Shown as the application shows every failed command.
    EXPECT_EQ(bench.Boxes()[0].caption, QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(bench.Boxes()[0].text, "Unable to reallocate buffer.");
    EXPECT_EQ(VirtBuffer->Size(), size) << "the copy-back wrote before it failed";
}

// Widths the buffer checksum does not know (the program's own up to 16 bits, a library's up to
// the 64 bits of a device word) and sizes of no word or of more than the buffer holds: refused
// when the stored device comes back at start, which then asks for a device, and nothing of the
// library stays active or stored.
TEST(DeviceShapes, ADeviceOfAShapeTheProgramCannotUseIsRefusedAtSelection) {
    const std::string words = "TDevDLL: FxDevGood.dll: The device FX8 has words of ";
    const std::string noSumWords = "TDevDLL: FxDevNoSum.dll: The device FX8 has words of ";
    const std::string takes16 =
        " bits; the program takes words of 1 to 16 bits, so it cannot be used.";
    const std::string takes64 =
        " bits; the program takes words of 1 to 64 bits, so it cannot be used.";
    const struct {
        int32_t bits, words;
        std::string text;
        const std::string& library = FixtureLibrary;
    } cases[] = {
        {32, 0x100, noSumWords + "32" + takes16, NoSumLibrary},
        {0, 0x100, words + "0" + takes64},
        {0, 0x100, noSumWords + "0" + takes16, NoSumLibrary},
        {17, 0x100, noSumWords + "17" + takes16, NoSumLibrary},
        {24, 0x100, noSumWords + "24" + takes16, NoSumLibrary},
        {64, 0x100, noSumWords + "64" + takes16, NoSumLibrary},
        {65, 0x100, words + "65" + takes64},
        {-8, 0x100, words + "-8" + takes64},
        {8, 0, "TDevDLL: FxDevGood.dll: The device FX8 has a size of 0 words; it cannot be used."},
        {8, -1,
         "TDevDLL: FxDevGood.dll: The device FX8 has a size of -1 words; it cannot be used."},
        {16, 0x8000001,
         "TDevDLL: FxDevGood.dll: The device FX8 needs 268435458 bytes, more than the 268435456 "
         "bytes the buffer holds; it cannot be used."},
        {64, 0x2000001,
         "TDevDLL: FxDevGood.dll: The device FX8 needs 268435464 bytes, more than the 268435456 "
         "bytes the buffer holds; it cannot be used."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ShapeBench bench(c.words, c.bits, c.library);
        {
            ModalSteps steps;
            steps.Then([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
            bench.Form().show();
        }
        ASSERT_EQ(bench.Boxes().size(), 1u) << bench.Boxes().back().text;
        EXPECT_EQ(bench.Boxes()[0].caption, "Error");
        EXPECT_EQ(bench.Boxes()[0].text, c.text);
        EXPECT_TRUE(bench.Logged(c.text));
        EXPECT_EQ(ActiveDevDLL, nullptr);
        EXPECT_EQ(ZUVConfig->ReadString("Device", "AutoSelect"), "");
        EXPECT_FALSE(bench.Form().windowTitle().contains("FX8"));
        EXPECT_FALSE(bench.Child<QPushButton>("ReadButton").isEnabled());
        EXPECT_FALSE(bench.Child<QPushButton>("ProgButton").isEnabled());
    }
}

// A library that sums the buffer itself serves words wider than the program's own checksum
// knows: the device is taken, each word takes its whole bytes in the buffer, a load lands, and
// the buffer checksum is the library's.
TEST(DeviceShapes, ADeviceOfWideWordsIsTakenWhenItsLibrarySumsTheBuffer) {
    for (const int32_t bits : {17, 32, 64}) {
        SCOPED_TRACE(bits);
        ShapeBench bench(0x100, bits);
        {
            // A refused device would ask for another one.
            const ModalSteps none;
            bench.Form().show();
            EXPECT_FALSE(none.Unexpected());
        }
        EXPECT_TRUE(bench.Boxes().empty()) << bench.Boxes().front().text;
        ASSERT_NE(ActiveDevDLL, nullptr);
        EXPECT_TRUE(bench.Form().windowTitle().contains("Fixture FX8"));
        EXPECT_EQ(bench.Child<THexEdit>("BuffOffsetEnd").text(),
                  QString("%1").arg(0x100 * ((bits + 7) / 8) - 1, 8, 16, QChar('0')).toUpper());
        const std::vector<uint8_t> data = Pattern(0x40, 5);
        bench.Load(data);
        EXPECT_EQ(bench.World().Bytes(0, 0x40), data);
        // The program's own checksum, which would refuse the width, is not asked.
        ASSERT_EQ(bench.Boxes().size(), 1u) << bench.Boxes().front().text;
        EXPECT_EQ(bench.Boxes()[0].text, "File loaded successfully.");
        EXPECT_FALSE(bench.Logged("Unknown checksum type"));
    }
}

// Chosen in the dialog, the refused device replaces the active one and stores nothing.
TEST(DeviceShapes, ADeviceRefusedInTheDialogLeavesNoDeviceActive) {
    ShapeBench bench(0x100);
    bench.Form().show();
    ASSERT_NE(ActiveDevDLL, nullptr);
    EXPECT_TRUE(bench.Form().windowTitle().contains("Fixture FX8"));
    bench.ResetShape();
    bench.Dialog().SetProgrammer(bench.Form().Programmer());
    EXPECT_FALSE(bench.Dialog().UseDevice(NoSumLibrary, "Plain", "", 32, 16, "Soic", "FX32"));
    EXPECT_EQ(ActiveDevDLL, nullptr);
    EXPECT_EQ(ZUVConfig->ReadString("Device", "AutoSelect"), Fx8Choice());
}
