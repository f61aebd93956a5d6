// Splits and sets from the dialog to the part in the socket: the device operations move exactly
// the bytes of the selected split and set, the same bytes that srec_cat -split takes out of the
// image for that device.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Vexilo/VexiloControl.h"
#include "devlib/DialogDriver.h"
#include "devlib/VelnorLibrary.h"
#include "framework/buffer/TVirtBuffer.h"
#include "framework/devices/TDevDLL.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "ui/dialogs/TDialogForms.h"
#include "ui/dialogs/TSplitsForm.h"

namespace zuv::test {
namespace {

constexpr int32_t kDeviceSize = 0x4000;
constexpr int32_t kSecurityRegister = 0x3FF1;

bool Programmable(int32_t address) {
    return ((address >= 0x20 && address <= 0x4F) || (address >= 0x100 && address <= 0x3EFF) ||
            address >= 0x3FF0) &&
           address != kSecurityRegister;
}

struct Layout {
    int32_t splits, split, sets, set;
};

class SplitsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        VirtBuffer = &buffer;
        ASSERT_EQ(programmer->InitProgrammer(""), "DEMO");
        device = ReplaceActiveDevDLL(std::make_unique<TDevDLL>(kVelnorPath, programmer));
    }
    void TearDown() override {
        ReplaceActiveDevDLL();
        VirtBuffer = nullptr;
    }

    // A blank part selected, and the image of every device of the layout in the buffer.
    void Start(const Layout& layout) {
        driver.Function<VexiloResetFn>(VEXILO_RESET)();
        ASSERT_TRUE(device->SelectDevice("68HC705C9A", "Motorola", "Dip", 40, 8));
        image.resize(static_cast<size_t>(kDeviceSize * layout.splits * layout.sets));
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 131 + i / 251);
        for (size_t i = 0; i < image.size(); ++i)
            buffer.WriteByte(static_cast<uint32_t>(i), image[i]);
        imagePath = dir.Write("image.bin", std::string(image.begin(), image.end()));
    }

    // The four numbers as the main window applies them after the dialog's OK.
    void Apply(const Layout& layout) {
        TDevGeometry& geometry = *device->Geometry();
        geometry.SetSplits(layout.splits);
        geometry.SetSelectedSplit(layout.split);
        geometry.SetSets(layout.sets);
        geometry.SetSelectedSet(layout.set);
    }

    // What srec_cat takes out of the image for the device of the layout.
    std::vector<uint8_t> SrecCatDevice(const Layout& layout) {
        const int32_t setBytes = kDeviceSize * layout.splits;
        const int32_t from = setBytes * (layout.set - 1);
        const std::string out = dir.File("device.bin");
        // srec_cat splits only by two or more.
        const std::string split = layout.splits < 2
                                      ? ""
                                      : " -split " + std::to_string(layout.splits) + " " +
                                            std::to_string(layout.split - 1) + " 1";
        const std::string command = "srec_cat '" + imagePath + "' -binary -crop " +
                                    std::to_string(from) + " " + std::to_string(from + setBytes) +
                                    " -offset -" + std::to_string(from) + split + " -o '" + out +
                                    "' -binary";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const std::string bytes = TempDir::Read(out);
        return {bytes.begin(), bytes.end()};
    }

    int32_t Socket(int32_t address) const {
        return driver.Function<VexiloPeekFn>(VEXILO_PEEK)(address);
    }

    // Programs the selected device, compares the part with srec_cat's bytes, then reads it back
    // into a cleared buffer: only the selected device's bytes may change.
    void ProgramAndReadBack(const Layout& layout) {
        ASSERT_EQ(device->ProgramDevice(buffer), ZUV_DEVICE_OK);
        const std::vector<uint8_t> expected = SrecCatDevice(layout);
        ASSERT_EQ(expected.size(), static_cast<size_t>(kDeviceSize));
        for (int32_t address = 0; address < kDeviceSize; ++address) {
            if (Programmable(address)) {
                ASSERT_EQ(Socket(address), expected[static_cast<size_t>(address)]) << address;
            }
        }

        buffer.Clear(0);
        ASSERT_EQ(device->ReadDevice(buffer), ZUV_DEVICE_OK);
        const TDevGeometry& geometry = *device->Geometry();
        for (size_t i = 0; i < image.size(); ++i) {
            const int64_t offset = static_cast<int64_t>(i) - geometry.FirstBufferByte();
            const bool mine =
                offset >= 0 && offset % layout.splits == 0 && offset / layout.splits < kDeviceSize;
            const int expectedByte =
                mine ? Socket(static_cast<int32_t>(offset / layout.splits)) : 0;
            ASSERT_EQ(buffer.ReadByte(static_cast<uint32_t>(i)), expectedByte) << i;
        }
    }

    ScopedConfig config;
    ScriptedMessageBoxes boxes;
    TempDir dir;
    TVirtBuffer buffer{0x100000};
    platform::DynamicLibrary driver{kVexiloPath};
    std::shared_ptr<TProgDLL> programmer = std::make_shared<TProgDLL>(kVexiloPath, "Zuv");
    TDevDLL* device = nullptr; // the active one
    std::vector<uint8_t> image;
    std::string imagePath;
};

TEST_F(SplitsEndToEnd, EachSplitAndSetMovesTheBytesSrecCatSplitsOut) {
    const Layout layouts[] = {
        {2, 1, 1, 1}, {2, 2, 1, 1}, {1, 1, 2, 1}, {1, 1, 2, 2}, {2, 2, 2, 2},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << layout.splits << ":" << layout.split << " "
                                        << layout.sets << ":" << layout.set);
        Start(layout);
        Apply(layout);
        ProgramAndReadBack(layout);
    }
}

TEST_F(SplitsEndToEnd, TheDialogsChipClickChoosesTheDevice) {
    const Layout layout{2, 2, 2, 1};
    Start(layout);
    TDevGeometry& geometry = *device->Geometry();
    geometry.SetSplits(2);
    geometry.SetSets(2);
    ui::TDialogForms dialogs([] { return uint32_t{0xFFFF}; });
    WhenDialogOpens([](QDialog& dialog) {
        // Two columns at x = 43 and 54, two rows at y = 28 and 40.
        auto& picture = Child<QLabel>(dialog, "Image1");
        QTest::mouseMove(&picture, QPoint(57, 31));
        QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(57, 31));
        Child<QPushButton>(dialog, "BitBtn1").click();
    });
    const auto counts = dialogs.ChooseSplits(geometry);
    ASSERT_TRUE(counts);
    Apply({counts->Splits, counts->SelectedSplit, counts->Sets, counts->SelectedSet});
    EXPECT_EQ(geometry.SelectedSplit(), 2);
    EXPECT_EQ(geometry.SelectedSet(), 1);
    ProgramAndReadBack(layout);
}

} // namespace
} // namespace zuv::test
