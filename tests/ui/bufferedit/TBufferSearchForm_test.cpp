/*
 * Tests the buffer search dialog by typing into its search box, clicking its OK button and then
 * checking the dialog's result, the parsed search bytes, the message boxes raised and the text
 * stored in the configuration. ScopedConfig provides the configuration that the form reads and
 * writes, and ScriptedMessageBoxes records each box shown while it lives. Accepted text is stored
 * under MostRecentlyUsed/SearchString, and a later form that is shown puts it back in the box.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "support/ScopedConfig.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/bufferedit/TBufferSearchForm.h"

using zuv::test::ScopedConfig;
using zuv::test::ScriptedMessageBoxes;
using zuv::ui::TBufferSearchForm;

namespace {

void PressOk(TBufferSearchForm& form, const char* text) {
    // The result is reset to -1 first, so the value read after the click comes from this click and
    // not from an earlier case on the same form.
    form.setResult(-1);
    form.SearchBox()->setText(text);
    form.findChild<QPushButton*>("OKBtn")->click();
}

} // namespace

TEST(TBufferSearchForm, ReadableTextBecomesTheSearchDataAndIsRemembered) {
    ScopedConfig config;
    ScriptedMessageBoxes boxes;
    TBufferSearchForm form;
    // The quoted part gives the character codes of A and B, and the following hex pair adds 0x0D,
    // so the data is three bytes.
    PressOk(form, "'AB'0D");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(std::vector<uint8_t>(form.Data(), form.Data() + form.DataLength()),
              (std::vector<uint8_t>{'A', 'B', 0x0D}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(config.Config().ReadString("MostRecentlyUsed", "SearchString"), "'AB'0D");

    // A second, separate form picks up the remembered text when it is shown.
    TBufferSearchForm next;
    next.show();
    EXPECT_EQ(next.SearchBox()->text(), "'AB'0D");
}

TEST(TBufferSearchForm, UnreadableTextKeepsTheDialogOpen) {
    struct Case {
        const char* text;
        std::vector<std::string> captions;
    };
    // "G" raises two boxes in order, a hex error and then the invalid-data box, while "zz" and
    // empty text raise only the invalid-data box.
    const Case cases[] = {
        {"G", {"Hex data error", "Invalid search data"}},
        {"zz", {"Invalid search data"}},
        {"", {"Invalid search data"}},
    };
    ScopedConfig config;
    TBufferSearchForm form;
    for (const Case& c : cases) {
        // A new recorder for each case, so the captions compared belong to that case alone.
        ScriptedMessageBoxes boxes;
        PressOk(form, c.text);
        EXPECT_EQ(form.result(), 0) << c.text;
        std::vector<std::string> captions;
        for (const auto& box : boxes.Boxes())
            captions.push_back(box.caption);
        EXPECT_EQ(captions, c.captions) << c.text;
    }
    // Refused entries store nothing, so the remembered search string stays empty.
    EXPECT_EQ(config.Config().ReadString("MostRecentlyUsed", "SearchString"), "");
}
