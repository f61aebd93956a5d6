/*
 * Tests the fill dialog: its initial range fields, how the fill text becomes a byte pattern, the
 * refusal of patterns longer than the pattern's room, and the remembering of the typed text.
 * PressOk types the text, clicks OK and collects into an Outcome whether the dialog accepted, the
 * pattern bytes when it did, and the captions of any boxes raised. Each test uses its own
 * ScopedConfig so that remembered text does not leak between tests.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/bufferedit/TFillForm.h"
#include "ui/widgets/THexEdit.h"

using zuv::test::ScopedConfig;
using zuv::test::ScriptedMessageBoxes;
using zuv::ui::TFillForm;

namespace {

struct Outcome {
    bool accepted = false;
    std::vector<uint8_t> pattern;
    std::vector<std::string> boxCaptions;
};

Outcome PressOk(TFillForm& form, const std::string& text) {
    ScriptedMessageBoxes boxes;
    // Resetting the result to -1 makes accepted reflect only this click.
    form.setResult(-1);
    form.FillDataBox()->setText(QString::fromStdString(text));
    form.findChild<QPushButton*>("OKButton")->click();
    Outcome outcome;
    outcome.accepted = form.result() == QDialog::Accepted;
    if (outcome.accepted)
        outcome.pattern.assign(form.Pattern(), form.Pattern() + form.PatternLength());
    for (const auto& box : boxes.Boxes())
        outcome.boxCaptions.push_back(box.caption);
    return outcome;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    // Copies each character's code as one byte, for expectations written as quoted text.
    return {text.begin(), text.end()};
}

} // namespace

TEST(TFillForm, StartsWithItsRangeAndCaption) {
    TFillForm form;
    EXPECT_EQ(form.windowTitle(), "Fill");
    EXPECT_EQ(form.FromPointer()->text(), "00000000");
    EXPECT_EQ(form.ToPointer()->text(), "00000038");
}

TEST(TFillForm, TextBecomesThePattern) {
    struct Case {
        const char* text;
        std::vector<uint8_t> pattern; // empty: closes as cancelled
    };
    // Quoted text gives character codes, a doubled quote gives one quote, hex pairs give bytes,
    // and spaces and a 0x prefix are skipped. An odd trailing digit is dropped, as in 123 becoming
    // 0x12, unless it is the only digit, as in A becoming 0x0A. An unclosed quote loses its last
    // character. Text that yields no bytes closes as cancelled without a box.
    const Case cases[] = {
        {"'string'0D0A", Bytes("string\r\n")},
        {"1234", {0x12, 0x34}},
        {"'string' ", Bytes("string")},
        {"12 34", {0x12, 0x34}},
        {"0x12", {0x12}},
        {"'it''s'", Bytes("it's")},
        {"''", {'\''}},
        {"123", {0x12}},
        {"'abc", Bytes("ab")},
        {"A", {0x0A}},
        {"  f  ", {0x0F}},
        {"zz", {}},
        {"'", {}},
        {"", {}},
        {"   ", {}},
    };
    ScopedConfig config;
    TFillForm form;
    for (const Case& c : cases) {
        const Outcome outcome = PressOk(form, c.text);
        EXPECT_EQ(outcome.accepted, !c.pattern.empty()) << c.text;
        EXPECT_EQ(outcome.pattern, c.pattern) << c.text;
        EXPECT_TRUE(outcome.boxCaptions.empty()) << c.text;
    }
}

TEST(TFillForm, SingleNonDigitIsReportedAndCancels) {
    ScopedConfig config;
    TFillForm form;
    const Outcome outcome = PressOk(form, "G");
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.boxCaptions, std::vector<std::string>{"Hex data error"});
}

TEST(TFillForm, PatternLongerThanItsRoomIsRefused) {
    ScopedConfig config;
    TFillForm form;
    // The 52 quoted characters fill the pattern exactly, while 106 hex digits make 53 bytes, one
    // too many, and are refused with a Fill data error.
    const std::string fits = "'" + std::string(52, 'x') + "'";
    const Outcome full = PressOk(form, fits);
    EXPECT_TRUE(full.accepted);
    EXPECT_EQ(full.pattern, Bytes(std::string(52, 'x')));

    const Outcome tooLong = PressOk(form, std::string(106, '7'));
    EXPECT_FALSE(tooLong.accepted);
    EXPECT_EQ(tooLong.boxCaptions, std::vector<std::string>{"Fill data error"});
    // The earlier pattern is untouched.
    EXPECT_EQ(form.PatternLength(), 52);
}

TEST(TFillForm, TextIsRememberedAsTypedAndShownAgain) {
    ScopedConfig config;
    {
        TFillForm form;
        // Even text that yields no pattern is stored as typed, spaces included. The inner scope
        // ends the first form before the stored value is read and a second form shows it.
        PressOk(form, " zz ");
    }
    EXPECT_EQ(config.Config().ReadString("MostRecentlyUsed", "FillString"), " zz ");
    TFillForm form;
    form.show();
    EXPECT_EQ(form.FillDataBox()->text(), " zz ");
}
