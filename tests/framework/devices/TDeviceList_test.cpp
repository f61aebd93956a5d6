/*
 * Tests a device list built by scanning a folder of device libraries with one programmer library.
 * The scan merges each library's records into one tree of type, manufacturer, device, package, pin
 * count and width, and BuildAllType adds an "All" type above the real ones. String vectors bound
 * with the Set...Strings calls are refilled as selections go down that tree. The tests cover
 * lookup by the full five-part key, case-sensitive names, devices found in two libraries,
 * libraries that throw or fail to load, and a record type that ends the scan. Every test gets a
 * fresh temporary folder, programmer wrapper and empty list from the fixture.
 */
#include "framework/devices/TDeviceList.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/TProgDLL.h"
#include "support/FixtureDevice.h"
#include "support/ScopedMisbehaviour.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

namespace zuv {
namespace {

using Names = std::vector<std::string>;

class TDeviceListTest : public ::testing::Test {
protected:
    // DebugMode is a global that a test below turns on, so it is reset here to keep message boxes
    // from showing up in later tests.
    void TearDown() override { DebugMode = false; }

    // Copies fixture libraries into the scanned folder under the names given.
    void Install(const std::vector<std::pair<std::string, std::string>>& files) {
        // std::filesystem::copy_file fails when the target already exists, so the names within one
        // call must all differ.
        for (const auto& [fixture, name] : files)
            std::filesystem::copy_file(test::FixtureDevLib(fixture), dir.File(name));
    }

    test::TempDir dir;
    // Every scan in these tests is made for this one programmer library, so which devices are kept
    // depends on it.
    std::shared_ptr<TProgDLL> programmer =
        std::make_shared<TProgDLL>(ZUV_HOME_DIR "Prog/Vexilo.dll", "Zuv");
    TDeviceList list;
};

TEST_F(TDeviceListTest, ScanMergesLibrariesAndListsAllFirst) {
    // b.DLL has an upper-case extension and FXTWIN from it still appears below, so the extension
    // is matched without regard to case; c.txt holds the same library as a.dll under another
    // extension.
    Install({{"FxDevGood", "a.dll"}, {"FxDevTwin", "b.DLL"}, {"FxDevGood", "c.txt"}});
    list.ScanDirectory(dir.Path(), programmer);
    list.BuildAllType();
    Names types;
    // Binding the vector fills it at once, with "All" first and the real types after it.
    list.SetTypeStrings(&types);
    EXPECT_EQ(types, (Names{"All", "Micro", "Logic", "Eprom"}));
    // The count includes the "All" type: three real types plus "All" give 4.
    EXPECT_EQ(list.GetTypeCount(), 4);

    Names makers, devices;
    list.SetManufacturerStrings(&makers);
    list.SetDeviceStrings(&devices);
    // Selecting a type refills the bound manufacturer list from that type's children.
    list.SelectType("Micro");
    EXPECT_EQ(makers, Names{"Fixture"});
    list.SelectManufacturer("Fixture");
    // FX8 and FX16 come from a.dll and FXTWIN from b.dll, merged under the one Micro/Fixture node.
    EXPECT_EQ(devices, (Names{"FX8", "FX16", "FXTWIN"}));
    // Under "All" the manufacturer of two types lists a device of one name once.
    list.SelectType("All");
    // Under "All" the manufacturers of every type are gathered, so Plain from Logic joins Fixture.
    EXPECT_EQ(makers, (Names{"Fixture", "Plain"}));
    list.SelectManufacturer("Fixture");
    // FX8 exists under both Micro and Eprom, yet it appears once here.
    EXPECT_EQ(devices, (Names{"FX8", "FX16", "FXTWIN"}));
}

// Micro and Eprom share the manufacturer Fixture and the device name FX8. Whether a device is
// found through "All" or through its own type, the nodes above it lead up to its own type, each
// listing the node below it as its child, and "All" lists every device without owning it.
TEST_F(TDeviceListTest, EveryDeviceHangsUnderItsOwnType) {
    Install({{"FxDevGood", "a.dll"}, {"FxDevTwin", "b.dll"}});
    list.ScanDirectory(dir.Path(), programmer);
    list.BuildAllType();
    // One row per leaf; the two FX8 rows differ in type, package and pin count, so only the full
    // key tells them apart.
    const struct {
        const char* type;
        const char* maker;
        const char* device;
        const char* package;
        int32_t pins, width;
    } devices[] = {
        {"Micro", "Fixture", "FX8", "Dip", 28, 8},    {"Micro", "Fixture", "FX16", "Dip", 40, 16},
        {"Micro", "Fixture", "FXTWIN", "Dip", 20, 8}, {"Eprom", "Fixture", "FX8", "Plcc", 32, 8},
        {"Logic", "Plain", "FX32", "Soic", 16, 32},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(std::string(d.type) + " " + d.device + " " + d.package);
        // A lookup needs all five parts of the key; no part may be left out.
        const TDeviceRec* leaf = list.FindDevice(d.device, d.maker, d.package, d.pins, d.width);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->GetTypeName(), d.type);
        const TDeviceRec* node = leaf;
        // Climbs from the width level up to the type level, and at each step the parent must
        // return this exact node for its name, so the chain is linked both ways.
        for (; node->Level() < TDeviceRec::TypeLevel; node = node->Parent())
            ASSERT_EQ(node->Parent()->FindChild(node->Name()), node) << node->Name();
        // The loop has stopped at the type node, whose parent must list it under the type the row
        // names.
        EXPECT_EQ(node->Parent()->FindChild(d.type), node);
    }
    // "All" is a child of the root like any real type, holding manufacturers whose children are
    // devices.
    const TDeviceRec* all = list.Root().FindChild("All");
    ASSERT_NE(all, nullptr);
    for (int m = 0; m < all->ChildCount(); ++m) {
        for (int d = 0; d < all->Child(m)->ChildCount(); ++d) {
            const TDeviceRec* device = all->Child(m)->Child(d);
            SCOPED_TRACE(device->Name());
            // A device reached through "All" must still be found by name from its own parent,
            // which is therefore a node under a real type.
            EXPECT_EQ(device->Parent()->FindChild(device->Name()), device);
            EXPECT_NE(device->GetTypeName(), "All");
        }
    }
}

// The library delivered in the home directory is copied into the temporary folder so that the scan
// sees it alone.
TEST_F(TDeviceListTest, TheDeliveredLibraryIsListed) {
    // Velnor1 alone: other libraries in the home directory's Devs/ would add their types.
    std::filesystem::copy_file(ZUV_HOME_DIR "Devs/Velnor1.dll", dir.File("Velnor1.dll"));
    list.ScanDirectory(dir.Path(), programmer);
    list.BuildAllType();
    Names types;
    list.SetTypeStrings(&types);
    EXPECT_EQ(types, (Names{"All", "Micro"}));
    const TDeviceRec* leaf = list.FindDevice("68HC705C9A", "Motorola", "Dip", 40, 8);
    ASSERT_NE(leaf, nullptr);
    // The leaf is the width node, so its name is the width and the device name appears only in the
    // alias.
    EXPECT_EQ(leaf->Name(), "8");
    EXPECT_EQ(leaf->Alias(), "68HC705C9A_DIP");
    // The recorded path is that of the scanned copy, not the file in the home directory.
    EXPECT_EQ(leaf->LibraryPath(), dir.File("Velnor1.dll"));
    // Manufacturer names are matched case-sensitively, so "motorola" finds nothing.
    EXPECT_EQ(list.FindDevice("68HC705C9A", "motorola", "Dip", 40, 8), nullptr);
}

TEST_F(TDeviceListTest, FindDeviceWalksTheTypesInListOrder) {
    Install({{"FxDevGood", "a.dll"}, {"FxDevTwin", "b.dll"}});
    list.ScanDirectory(dir.Path(), programmer);
    list.BuildAllType();
    struct Case {
        const char* device;
        const char* maker;
        const char* package;
        int32_t pins, width;
        const char* alias; // null: not found
    };
    // FX8 in Dip comes from a.dll and FX8 in Plcc from b.dll; a wrong-case maker, a negative pin
    // count or width, and an empty device name each miss.
    const Case cases[] = {
        {"FX8", "Fixture", "Dip", 28, 8, "FX8_DIP"}, // the first library's leaf survives
        {"FX8", "Fixture", "Plcc", 32, 8, "FX8_PLCC"},
        {"FXTWIN", "Fixture", "Dip", 20, 8, "FXTWIN_DIP"},
        {"FX8", "fixture", "Dip", 28, 8, nullptr},
        {"FX8", "Fixture", "Dip", -1, 8, nullptr},
        {"FX8", "Fixture", "Dip", 28, -8, nullptr},
        {"", "Fixture", "Dip", 28, 8, nullptr},
        {"FXOTHER", "Fixture", "Dip", 8, 8, nullptr}, // not for this programmer
    };
    for (const Case& c : cases) {
        const TDeviceRec* leaf = list.FindDevice(c.device, c.maker, c.package, c.pins, c.width);
        const std::string library =
            list.GetLibraryName(c.device, c.maker, c.package, c.pins, c.width);
        // A null alias marks a miss, for which both lookups must agree: a null leaf and an empty
        // library name.
        if (!c.alias) {
            EXPECT_EQ(leaf, nullptr) << c.device << c.maker << c.pins << c.width;
            EXPECT_EQ(library, "");
            continue;
        }
        ASSERT_NE(leaf, nullptr) << c.device << c.package;
        EXPECT_EQ(leaf->Alias(), c.alias);
        // GetLibraryName returns the same path as the leaf FindDevice finds.
        EXPECT_EQ(library, leaf->LibraryPath());
    }
    // The same device name resolves to different libraries depending on its package and pin count.
    EXPECT_EQ(list.GetLibraryName("FX8", "Fixture", "Dip", 28, 8), dir.File("a.dll"));
    EXPECT_EQ(list.GetLibraryName("FX8", "Fixture", "Plcc", 32, 8), dir.File("b.dll"));
}

// BuildAllType is not called, so only the real types exist here.
TEST_F(TDeviceListTest, SelectionsRefillTheListBelow) {
    Install({{"FxDevGood", "a.dll"}});
    list.ScanDirectory(dir.Path(), programmer);
    // devices starts with an entry so that the later binding can be seen to replace the contents.
    Names makers, devices{"kept"}, packages, pins, widths;
    list.SetManufacturerStrings(&makers);
    list.SetPackageStrings(&packages);
    list.SetPincountStrings(&pins);
    list.SetWidthStrings(&widths);
    // Each selection refills the bound list one level below it, down to widths.
    list.SelectType("Micro");
    list.SelectManufacturer("Fixture");
    list.SelectDevice("FX16");
    list.SelectPackage("Dip");
    list.SelectPincount("40");
    list.SelectWidth("16");
    // FX16 has one package, one pin count and one width in this library, so each bound list holds
    // a single entry.
    EXPECT_EQ(packages, Names{"Dip"});
    EXPECT_EQ(pins, Names{"40"});
    EXPECT_EQ(widths, Names{"16"});
    // The getters report the current selection at each level, joined here into one string.
    EXPECT_EQ(list.GetManufacturer() + list.GetDevice() + list.GetPackage() + list.GetPincount() +
                  list.GetWidth(),
              "FixtureFX16Dip4016");
    // Binding after the selections fills the vector from the currently selected manufacturer and
    // drops "kept".
    list.SetDeviceStrings(&devices);
    EXPECT_EQ(devices, (Names{"FX8", "FX16"}));

    // An unknown type clears the selection and leaves the list below alone.
    list.SelectType("Nothing");
    EXPECT_EQ(makers, Names{"Fixture"});
    list.SelectManufacturer("Fixture");
    // With no type selected, selecting a manufacturer fails and leaves the manufacturer empty.
    EXPECT_EQ(list.GetManufacturer(), "");
    EXPECT_EQ(devices, (Names{"FX8", "FX16"}));
    // The device binder empties its list even with no manufacturer to fill it from.
    list.SetDeviceStrings(&devices);
    EXPECT_TRUE(devices.empty());
}

// A pin count of 0 is a real key value, unlike the negative pin count that misses in the lookup
// test.
TEST_F(TDeviceListTest, PinCountZeroIsAValidLookup) {
    Install({{"FxDevPinless", "a.dll"}});
    list.ScanDirectory(dir.Path(), programmer);
    const TDeviceRec* leaf = list.FindDevice("FXDIE", "Fixture", "Die", 0, 8);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Alias(), "FXDIE");
    EXPECT_EQ(list.GetLibraryName("FXDIE", "Fixture", "Die", 0, 8), dir.File("a.dll"));
}

// Whatever a library throws while it is wrapped, it is skipped like any library that cannot
// be wrapped, and the scan goes on.
TEST_F(TDeviceListTest, ALibraryThatThrowsIsSkipped) {
    Install({{"FxDevGood", "a.dll"}, {"FxDevTwin", "b.dll"}});
    // Each misbehaviour kind is tried in turn on the same files.
    for (int how : {ThrowStandard, ThrowInteger}) {
        // The misbehaviour is tied to a.dll's setup_prog_dll only while this object lives, so each
        // iteration gets a fresh one together with a fresh list.
        const test::ScopedMisbehaviour throwing(dir.File("a.dll"), "setup_prog_dll", how);
        TDeviceList scanned;
        scanned.ScanDirectory(dir.Path(), programmer);
        // FX16 exists only in a.dll, so it is absent, while FXTWIN from b.dll shows that the scan
        // went on.
        EXPECT_EQ(scanned.FindDevice("FX16", "Fixture", "Dip", 40, 16), nullptr) << how;
        EXPECT_NE(scanned.FindDevice("FXTWIN", "Fixture", "Dip", 20, 8), nullptr) << how;
    }
}

TEST_F(TDeviceListTest, NewerRecordTypeEndsTheScan) {
    // b.dll carries a record of type 3, so these expectations hold only if a.dll is scanned before
    // b.dll and c.dll after it.
    Install({{"FxDevGood", "a.dll"}, {"FxDevType3", "b.dll"}, {"FxDevTwin", "c.dll"}});
    try {
        list.ScanDirectory(dir.Path(), programmer);
        FAIL() << "the scan went on";
    } catch (const EZuvError& e) {
        // The error names the offending file by its full path.
        EXPECT_EQ(std::string(e.what()), "Unsupported device record type.\nYour device DLL, " +
                                             dir.File("b.dll") +
                                             ", may be too new to use with your framework.");
    }
    // Records merged before the failure stay in the list, and nothing is scanned after it.
    EXPECT_EQ(list.GetLibraryName("FX8", "Fixture", "Dip", 28, 8), dir.File("a.dll"));
    EXPECT_EQ(list.FindDevice("FXTWIN", "Fixture", "Dip", 20, 8), nullptr);
}

TEST_F(TDeviceListTest, BrokenLibrariesAreSkippedWithABoxInDebugMode) {
    // FxDevNoSize is a library that fails to load, while b.dll is a good one.
    Install({{"FxDevNoSize", "a.dll"}, {"FxDevTwin", "b.dll"}});
    test::ScriptedMessageBoxes boxes;
    list.ScanDirectory(dir.Path(), programmer);
    // Outside debug mode a broken library is skipped without a box.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_NE(list.FindDevice("FXTWIN", "Fixture", "Dip", 20, 8), nullptr);

    DebugMode = true;
    TDeviceList again;
    again.ScanDirectory(dir.Path(), programmer);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "DEBUG: Error loading library");
    // rfind from position 0 returning 0 checks that the text starts with this prefix; the error
    // message that follows it is not compared.
    EXPECT_EQ(boxes.Boxes()[0].text.rfind("The following library file failed to load.\n(" +
                                              dir.File("a.dll") + ")\nThe error message is: ",
                                          0),
              0u);
    EXPECT_NE(again.FindDevice("FXTWIN", "Fixture", "Dip", 20, 8), nullptr);

    // A folder that does not exist and an empty path are both scanned without error and add no
    // type.
    TDeviceList none;
    none.ScanDirectory(dir.File("missing"), programmer);
    none.ScanDirectory("", programmer);
    EXPECT_EQ(none.GetTypeCount(), 0);
}

} // namespace
} // namespace zuv
