/*
 * Tests the text form of a device choice. FormatDeviceChoice writes seven quoted, comma-separated
 * fields. SplitDeviceChoice turns such text back into fields by the comma-list rule.
 * DeviceChoiceField reads a field by its 1-based number, and ParseDeviceChoice builds a choice
 * from the fields, refusing too few.
 */
#include <gtest/gtest.h>

#include "framework/devices/TDeviceChoice.h"
#include "framework/globals/EZuvError.h"

using namespace zuv;

namespace {

// A complete choice with an empty alias.
TDeviceChoice Sample() {
    return {"Velnor1.dll", "Motorola", "68HC705C9A", "DIP", 28, 8, ""};
}

} // namespace

TEST(TDeviceChoice, WritesSevenQuotedFieldsWithAnEmptyAlias) {
    EXPECT_EQ(FormatDeviceChoice(Sample()),
              R"("Velnor1.dll","Motorola","68HC705C9A","DIP","28","8","")");
}

TEST(TDeviceChoice, EveryNameSurvivesTheRoundTrip) {
    TDeviceChoice choice = Sample();
    // A quote, a comma and surrounding spaces must all come back unchanged.
    choice.Manufacturer = R"(Big "M" Chips)";
    choice.Device = "a,b";
    choice.Alias = "  x ";
    const TDeviceChoice back = ParseDeviceChoice(SplitDeviceChoice(FormatDeviceChoice(choice)));
    EXPECT_EQ(back.LibraryFile, choice.LibraryFile);
    EXPECT_EQ(back.Manufacturer, choice.Manufacturer);
    EXPECT_EQ(back.Device, choice.Device);
    EXPECT_EQ(back.Package, choice.Package);
    EXPECT_EQ(back.PinCount, 28);
    EXPECT_EQ(back.Width, 8);
    EXPECT_EQ(back.Alias, choice.Alias);
}

TEST(TDeviceChoice, SplitsByTheCommaListRule) {
    struct Case {
        const char* value;
        std::vector<std::string> fields;
    };
    // Blanks outside quotes separate fields and are trimmed, empty fields between commas are kept,
    // and a doubled quote inside quotes is one quote.
    const Case cases[] = {
        {"", {}},
        {R"(  "a b" , c)", {"a b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {R"("say ""hi""",x)", {R"(say "hi")", "x"}},
        {"a b", {"a", "b"}},
        {"\t\"q\",\n z", {"q", "z"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitDeviceChoice(c.value), c.fields) << c.value;
}

TEST(TDeviceChoice, FieldsCountFromOneAndMissingOnesAreEmpty) {
    const std::vector<std::string> fields = {"lib", "man"};
    EXPECT_EQ(DeviceChoiceField(fields, 1), "lib");
    EXPECT_EQ(DeviceChoiceField(fields, 2), "man");
    EXPECT_EQ(DeviceChoiceField(fields, 7), "");
    EXPECT_EQ(DeviceChoiceField(fields, 0), "");
}

TEST(TDeviceChoice, SixFieldsAreNotAChoice) {
    // Six fields, the alias missing, are refused with an error.
    EXPECT_THROW(ParseDeviceChoice(SplitDeviceChoice(R"("l","m","d","p","40","8")")), EZuvError);
}

// Only whole decimal text with an optional sign converts; anything else gives 0.
TEST(TDeviceChoice, NumbersAreWholeDecimalsOrZero) {
    EXPECT_EQ(DecimalOrZero("28"), 28);
    EXPECT_EQ(DecimalOrZero("-3"), -3);
    EXPECT_EQ(DecimalOrZero(""), 0);
    EXPECT_EQ(DecimalOrZero("12a"), 0);
    EXPECT_EQ(DecimalOrZero("$10"), 0);
}
