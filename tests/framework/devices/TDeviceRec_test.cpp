/*
 * Tests the tree node built from raw device records. Constructing a node from a record under a
 * parent builds a chain of type, manufacturer, device, package, pin count and width nodes, each
 * one level below the last. Adding such a chain to a node merges it with children of the same
 * names, and when a device is added twice the leaf of the first library is kept. The record type
 * decides whether the programmer mask is taken or the record is refused with an error, and child
 * lookups by name are case-sensitive.
 */
#include "framework/devices/TDeviceRec.h"

#include <cstring>
#include <gtest/gtest.h>

#include "framework/globals/EZuvError.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv {
namespace {

// Builds a raw record from C strings, defaulting to record type 2 and mask 6; each text must fit
// its field together with its terminator.
DevRec Record(const char* type, const char* maker, const char* device, const char* package,
              int32_t pins, int32_t bits, const char* alias = "ALIAS", int32_t recType = 2,
              int32_t mask = 6) {
    // Value initialisation zeroes the record, so every unused byte of a text field is a
    // terminator.
    DevRec r{};
    r.RecType = recType;
    std::strcpy(r.DeviceType, type);
    std::strcpy(r.Manufacturer, maker);
    std::strcpy(r.DeviceName, device);
    std::strcpy(r.Package, package);
    r.PinCount = pins;
    r.WordBits = bits;
    std::strcpy(r.Alias, alias);
    r.ProgrammerMask = mask;
    return r;
}

// Follows the first child at each level, which in these trees is a chain, down to a node with no
// children.
const TDeviceRec* FirstLeaf(const TDeviceRec* node) {
    while (node->ChildCount())
        node = node->Child(0);
    return node;
}

TEST(TDeviceRec, RecordBuildsChainFromTypeToWidth) {
    TDeviceRec root;
    DevRec record = Record("Micro", "Motorola", "68HC705C9A", "Dip", 40, 8, "68HC705C9A_DIP");
    // A field filled to the brim is taken up to its end, never past it.
    std::memset(record.Package, 'P', sizeof record.Package);
    root.AddChild(new TDeviceRec(record, "/devs/V.dll", &root));

    std::vector<std::string> path;
    // Walks up from the leaf and inserts at the front, so the path reads from the root, named
    // "Top", down to the width.
    for (const TDeviceRec* node = FirstLeaf(&root); node; node = node->Parent())
        path.insert(path.begin(), node->Name());
    EXPECT_EQ(path, (std::vector<std::string>{"Top", "Micro", "Motorola", "68HC705C9A",
                                              std::string(16, 'P'), "40", "8"}));
    const TDeviceRec* leaf = FirstLeaf(&root);
    EXPECT_EQ(leaf->Level(), TDeviceRec::WidthLevel);
    EXPECT_EQ(leaf->LibraryPath(), "/devs/V.dll");
    EXPECT_EQ(leaf->Alias(), "68HC705C9A_DIP");
    EXPECT_EQ(leaf->ProgrammerMask(), 6);
    EXPECT_EQ(leaf->GetTypeName(), "Micro");
    // The root sits above the type level, so it has no type name.
    EXPECT_EQ(root.GetTypeName(), "");
}

TEST(TDeviceRec, RecordTypeDecidesMaskOrRefusal) {
    TDeviceRec root;
    // A type-1 record reports mask 4 although 6 was passed, whereas the type-2 record in the first
    // test keeps its 6.
    TDeviceRec plain(Record("Micro", "M", "D", "P", 8, 8, "A", 1, 6), "L.dll", &root);
    EXPECT_EQ(plain.ProgrammerMask(), 4);
    try {
        TDeviceRec future(Record("Micro", "M", "D", "P", 8, 8, "A", 3), "/devs/New.dll", &root);
        FAIL() << "a record of type 3 was taken";
    } catch (const EZuvError& e) {
        EXPECT_STREQ(e.what(), "Unsupported device record type.\nYour device DLL, /devs/New.dll, "
                               "may be too new to use with your framework.");
    }
}

TEST(TDeviceRec, RecordWithoutLibraryEndsAtTheTypeWithABox) {
    test::ScriptedMessageBoxes boxes;
    TDeviceRec root;
    // Without a library path the chain stops at the type node, and one error box is shown.
    TDeviceRec type(Record("Micro", "M", "D", "P", 8, 8), "", &root);
    EXPECT_EQ(type.ChildCount(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Lib is not set");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
}

TEST(TDeviceRec, SameDeviceTwiceKeepsTheLeafOfTheFirstLibrary) {
    TDeviceRec root;
    // D comes from A.dll, D2 from B.dll, then D again from B.dll; all three share the type and the
    // manufacturer.
    root.AddChild(new TDeviceRec(Record("Micro", "M", "D", "P", 8, 8, "FIRST"), "A.dll", &root));
    root.AddChild(new TDeviceRec(Record("Micro", "M", "D2", "P", 8, 8, "OTHER"), "B.dll", &root));
    root.AddChild(new TDeviceRec(Record("Micro", "M", "D", "P", 8, 8, "SECOND"), "B.dll", &root));
    // The three chains merge into one type with one manufacturer, which holds D and D2 in the
    // order they first came.
    ASSERT_EQ(root.ChildCount(), 1);
    const TDeviceRec* maker = root.Child(0)->Child(0);
    ASSERT_EQ(maker->ChildCount(), 2);
    EXPECT_EQ(maker->Child(0)->Name(), "D");
    EXPECT_EQ(maker->Child(1)->Name(), "D2");
    const TDeviceRec* leaf = FirstLeaf(maker->Child(0));
    EXPECT_EQ(leaf->Alias(), "FIRST");
    EXPECT_EQ(leaf->LibraryPath(), "A.dll");
    // Every node of the merged chain hangs under the parent it names.
    for (const TDeviceRec* node = leaf; node->Parent(); node = node->Parent())
        EXPECT_EQ(node->Parent()->FindChild(node->Name()), node);
}

TEST(TDeviceRec, AddChildTakesOnlyTheLevelBelow) {
    TDeviceRec root;
    // A manufacturer-level node offered to the root, which takes only type-level children, is
    // handed back without being adopted.
    TDeviceRec wrong(&root, "Motorola", TDeviceRec::ManufacturerLevel);
    EXPECT_EQ(root.AddChild(&wrong), &wrong);
    EXPECT_EQ(root.ChildCount(), 0);
    EXPECT_EQ(root.AddChild(nullptr), nullptr);
}

TEST(TDeviceRec, LookupAndNames) {
    TDeviceRec root;
    // The type children are added in the order Micro, All, Eprom.
    for (const char* name : {"Micro", "All", "Eprom"})
        root.AddChild(new TDeviceRec(&root, name, TDeviceRec::TypeLevel));
    // In order, out of order, and again from the start.
    for (auto [name, index] : {std::pair{"Micro", 0},
                               {"All", 1},
                               {"Eprom", 2},
                               {"All", 1},
                               {"Micro", 0},
                               {"micro", -1},
                               {"", -1}})
        EXPECT_EQ(root.IndexOfChild(name), index) << name;
    EXPECT_EQ(root.FindChild("Nothing"), nullptr);

    std::vector<std::string> names;
    // From an empty vector the names come out with "All" first, then the rest in the order they
    // were added.
    root.GetChildNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"All", "Micro", "Eprom"}));
    // A vector that already holds a name keeps it, and the other names are placed around it, with
    // "All" still first.
    names = {"Eprom"};
    root.GetChildNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"All", "Eprom", "Micro"}));
}

} // namespace
} // namespace zuv
