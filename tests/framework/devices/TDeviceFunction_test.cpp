/*
 * Tests TDeviceFunction, which validates one misc-function record from a loaded device library and
 * exposes its name, tooltip, ID and an optional glyph resource. Misc builds records in place, and
 * ErrorOf turns a constructor failure into its message, or an empty string when construction
 * succeeds. The tests show that type-1 records lose their hint, that glyphs load only when named,
 * counted and found, and that a corrupt ID or an unterminated string is reported with the library
 * name.
 */
#include "framework/devices/TDeviceFunction.h"

#include <cstring>
#include <gtest/gtest.h>

#include "framework/globals/EZuvError.h"

namespace zuv {
namespace {

// strcpy needs every text shorter than its fixed field; zero-initialising first leaves the rest of
// each field as terminators.
MiscFunctRecord Misc(int32_t type, int32_t id, const char* name = "Run", const char* glyph = "",
                     int32_t glyphs = 0, const char* hint = "Hint") {
    MiscFunctRecord r{};
    r.RecType = type;
    r.FunctionID = id;
    std::strcpy(r.FunctionName, name);
    std::strcpy(r.GlyphName, glyph);
    r.NumGlyphs = glyphs;
    std::strcpy(r.FunctionHint, hint);
    return r;
}

class TDeviceFunctionTest : public ::testing::Test {
protected:
    // The library supplies the glyph resources that the records name.
    platform::DynamicLibrary library{ZUV_FIXTURE_DIR "FxDevGood.dll"};

    std::string ErrorOf(const MiscFunctRecord* record) {
        try {
            TDeviceFunction function(record, library, "FxDevGood.dll");
        } catch (const EZuvError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(TDeviceFunctionTest, GoodRecordsAreTaken) {
    ASSERT_TRUE(library.IsLoaded());
    const MiscFunctRecord plain = Misc(2, 1, "Auto Security", "", 0, "Setting of the option");
    TDeviceFunction function(&plain, library, "FxDevGood.dll");
    EXPECT_EQ(function.FunctionName(), "Auto Security");
    EXPECT_EQ(function.Tooltip(), "Setting of the option");
    EXPECT_EQ(function.FunctionID(), 1);
    EXPECT_FALSE(function.HasGlyph());

    // A type-1 record drops its hint, and ID 254 is still accepted.
    const MiscFunctRecord typeOne = Misc(1, 254, "Old", "", 0, "ignored");
    TDeviceFunction old(&typeOne, library, "FxDevGood.dll");
    EXPECT_EQ(old.Tooltip(), "");
    EXPECT_EQ(old.FunctionID(), 254);
}

TEST_F(TDeviceFunctionTest, GlyphComesFromTheLibraryOrFallsBack) {
    struct Case {
        const char* glyph;
        int32_t count;
        bool loaded;
        int32_t countAfter;
    };
    // A glyph loads only with a nonzero count and a resource found by name; the lowercase name
    // also loads. A missing resource resets the count to 0, while an empty name keeps it.
    for (const Case& c :
         {Case{"FXGLYPH", 2, true, 2}, Case{"fxglyph", 1, true, 1}, Case{"FXGLYPH", 0, false, 0},
          Case{"NOSUCH", 3, false, 0}, Case{"", 3, false, 3}}) {
        const MiscFunctRecord record = Misc(2, 5, "F", c.glyph, c.count);
        TDeviceFunction function(&record, library, "FxDevGood.dll");
        EXPECT_EQ(function.HasGlyph(), c.loaded) << c.glyph << " " << c.count;
        EXPECT_EQ(function.GlyphCount(), c.countAfter) << c.glyph << " " << c.count;
    }
    const MiscFunctRecord record = Misc(2, 5, "F", "FXGLYPH", 1);
    TDeviceFunction function(&record, library, "FxDevGood.dll");
    ASSERT_GE(function.Glyph().size(), 8u);
    // The loaded glyph data begins with the PNG signature.
    EXPECT_EQ(std::memcmp(function.Glyph().data(), "\x89PNG", 4), 0);
}

TEST_F(TDeviceFunctionTest, CorruptRecordsReportTheLastFault) {
    MiscFunctRecord fullName = Misc(2, 300);
    std::memset(fullName.FunctionName, 'N', sizeof fullName.FunctionName);
    MiscFunctRecord fullGlyph = Misc(2, 7, "Fn");
    std::memset(fullGlyph.GlyphName, 'G', sizeof fullGlyph.GlyphName);
    MiscFunctRecord fullHint = Misc(2, 7);
    std::memset(fullHint.FunctionHint, 'H', sizeof fullHint.FunctionHint);
    MiscFunctRecord fullNameOnly = Misc(2, 7);
    std::memset(fullNameOnly.FunctionName, 'N', sizeof fullNameOnly.FunctionName);
    MiscFunctRecord typeOneLongHint = Misc(1, 7);
    std::memset(typeOneLongHint.FunctionHint, 'H', sizeof typeOneLongHint.FunctionHint);
    // Type 3, IDs 255 and 0, and a full name paired with ID 300 all give the ID text; the
    // full-name case shows the ID fault wins over the name fault.
    const MiscFunctRecord cases[] = {Misc(3, 1), Misc(2, 255), Misc(2, 0),   fullName,
                                     fullGlyph,  fullHint,     fullNameOnly, typeOneLongHint};
    const std::string idText = "Corrupt Glyph name string in Misc. function data.(FxDevGood.dll)";
    // The glyph message adds the function name "Fn", and a type-1 record ignores its unterminated
    // hint, so it raises no error.
    const std::string expected[] = {
        idText,
        idText,
        idText,
        idText,
        "Corrupt Glyph name string in Misc. function data.(FxDevGood.dll,Fn)",
        "Corrupt Tooltip string in Misc. function data.(FxDevGood.dll)",
        "Corrupt Name string in Misc. function data.(FxDevGood.dll)",
        ""};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ErrorOf(&cases[i]), expected[i]) << "case " << i;
    // A null record is reported with the same ID text.
    EXPECT_EQ(ErrorOf(nullptr), idText);
}

} // namespace
} // namespace zuv
