/*
 * Checks that a program item built from a loaded driver keeps the driver's library path and
 * programmer name and decodes the driver's thumbnail as its bitmap, and that a driver whose
 * thumbnail is missing or cannot be decoded gets the program's NOPIC bitmap instead.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "framework/libraries/TProgDLL.h"
#include "ui/app/ProgramBitmaps.h"
#include "ui/mainwindow/TProgItem.h"

using zuv::TProgDLL;
using zuv::ui::LoadProgramBitmap;
using zuv::ui::TProgItem;

namespace {

// Appends "Prog/" and no separator of its own, so ZUV_FIXTURE_DIR has to end in one.
std::string FixtureDriver(const std::string& name) {
    return std::string(ZUV_FIXTURE_DIR) + "Prog/" + name + ".dll";
}

} // namespace

TEST(TProgItem, KeepsPathNameAndTheDriversThumbnail) {
    TProgDLL driver(FixtureDriver("Full"), "VADEZEVO");
    const TProgItem item(driver);
    EXPECT_EQ(item.LibraryPath(), driver.LibraryPath());
    EXPECT_EQ(item.ProgrammerName(), driver.GetProgrammerName());
    QImage expected;
    ASSERT_TRUE(expected.loadFromData(driver.Thumbnail().data(),
                                      static_cast<int>(driver.Thumbnail().size())));
    // Both sides go to ARGB32 so the comparison looks at pixels rather than at the pixel format
    // each image happens to use.
    EXPECT_EQ(item.Bitmap().toImage().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}

TEST(TProgItem, WithoutAUsableThumbnailTakesTheProgramsNoPicture) {
    const QImage noPicture = LoadProgramBitmap("NOPIC").toImage();
    ASSERT_FALSE(noPicture.isNull());
    for (const char* name : {"Bare", "BadThumbnail"}) {
        TProgDLL driver(FixtureDriver(name), "VADEZEVO");
        const TProgItem item(driver);
        EXPECT_EQ(item.Bitmap().toImage(), noPicture) << name;
    }
}
