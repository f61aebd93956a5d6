/*
 * Checks TStatusStack, a stack of status entries each owned by a caller id, with a bottom "Idle"
 * entry whose id is the stack itself. Push adds an entry, Pop by a caller removes that caller's
 * latest entry and everything above it, and both tell the registered listeners the top's image
 * index, text and id. Recorder keeps each notification as a Heard so whole sequences compare at
 * once; Leaver removes another listener from inside a notification.
 */
#include "framework/log/TStatusStack.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/globals/Globals.h"
#include "support/ScriptedMessageBoxes.h"

namespace zuv {
namespace {

struct Heard {
    int32_t imageIndex;
    std::string text;
    const void* callerId;
    bool operator==(const Heard&) const = default;
};

class Recorder : public TStatusListener {
public:
    void StatusChanged(int32_t imageIndex, const std::string& text, const void* callerId) override {
        heard.push_back({imageIndex, text, callerId});
    }
    std::vector<Heard> heard;
};

std::vector<std::string> Texts(const TStatusStack& stack) {
    std::vector<std::string> texts;
    for (const TStatusItem& item : stack.Items())
        texts.push_back(item.text);
    return texts;
}

// Two distinct objects whose addresses serve as caller ids; their values are never read.
const int x = 0, y = 0;

TEST(TStatusStack, PopRemovesTheCallersLatestEntryAndEverythingAbove) {
    TStatusStack stack;
    stack.Push("A", &x);
    stack.Push("B", &y);
    stack.Push("C", &x);
    // Pop(&x) removes only C, x's latest entry; the next Pop(&x) finds A and takes B, which
    // belongs to y, with it.
    stack.Pop(&x);
    EXPECT_EQ(Texts(stack), (std::vector<std::string>{"Idle", "A", "B"}));
    stack.Pop(&x);
    EXPECT_EQ(Texts(stack), (std::vector<std::string>{"Idle"}));
}

TEST(TStatusStack, ListenersHearTheTopAfterEveryChange) {
    TStatusStack stack;
    Recorder r;
    stack.AddListener(&r);
    stack.Push("A", &x);
    stack.Push("B", &y);
    stack.Pop(&x);
    stack.Pop(&y); // unknown caller: the unchanged top is announced again
    const std::vector<Heard> expected = {
        {0, "Idle", &stack}, {0, "A", &x}, {0, "B", &y}, {0, "Idle", &stack}, {0, "Idle", &stack}};
    EXPECT_EQ(r.heard, expected);
}

TEST(TStatusStack, ImageIndexPrefix) {
    struct Case {
        const char* pushed;
        int32_t index;
        const char* message;
    };
    // Digits before the first "##" give the index, up to eight of them; other text before it gives
    // 0 but is still dropped, while nine digits leave the whole text unparsed.
    const Case cases[] = {
        {"2##Reading device", 2, "Reading device"},
        {"##Busy", 0, "Busy"},
        {"abc##x", 0, "x"},
        {"12345678##t", 12345678, "t"},
        {"123456789##t", 0, "123456789##t"},
        {"##", 0, ""},
        {"50", 0, "50"},
        {"1##2##3", 1, "2##3"},
    };
    for (const Case& c : cases) {
        TStatusStack stack;
        stack.Push(c.pushed, &x);
        EXPECT_EQ(stack.Top()->imageIndex, c.index) << c.pushed;
        EXPECT_EQ(stack.Top()->text, c.message) << c.pushed;
    }
}

TEST(TStatusStack, AListenerIsKeptOnceAndToldOnceWhenAdded) {
    TStatusStack stack;
    Recorder r;
    stack.AddListener(&r);
    stack.AddListener(&r);
    stack.AddListener(nullptr);
    EXPECT_EQ(r.heard.size(), 1u);
    stack.Push("A", &x);
    EXPECT_EQ(r.heard.size(), 2u);
    stack.RemoveListener(&r);
    stack.Push("B", &x);
    EXPECT_EQ(r.heard.size(), 2u);
}

TEST(TStatusStack, ANullCallerAddsNothingAndComplainsOnlyInDebugMode) {
    test::ScriptedMessageBoxes boxes;
    TStatusStack stack;
    Recorder r;
    stack.AddListener(&r);
    for (bool debug : {false, true}) {
        DebugMode = debug;
        stack.Push("lost", nullptr);
    }
    DebugMode = false;
    EXPECT_EQ(Texts(stack), (std::vector<std::string>{"Idle"}));
    // Only AddListener's announcement: neither null push changed the stack or notified, and only
    // the debug round raised a box.
    EXPECT_EQ(r.heard.size(), 1u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Status Stack called with NULL CallerID argument!");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[0].icon, platform::MsgIcon::Warning);
}

TEST(TStatusStack, DestructionEmptiesTheStackSilently) {
    Recorder r;
    {
        TStatusStack stack;
        stack.Push("A", &x);
        stack.AddListener(&r);
    }
    // The one notification is from AddListener; destroying the stack tells nobody.
    EXPECT_EQ(r.heard.size(), 1u);
}

// A listener that leaves when it hears a given text, taking another listener with it.
class Leaver : public TStatusListener {
public:
    Leaver(TStatusStack& stack, TStatusListener* other) : stack_(stack), other_(other) {}
    void StatusChanged(int32_t, const std::string& text, const void*) override {
        if (text == "leave")
            stack_.RemoveListener(other_);
    }

private:
    TStatusStack& stack_;
    TStatusListener* other_;
};

TEST(TStatusStack, AListenerRemovedDuringANotificationIsNotCalled) {
    TStatusStack stack;
    Recorder r;
    Leaver leaver(stack, &r);
    stack.AddListener(&leaver);
    stack.AddListener(&r);
    stack.Push("leave", &x);
    // r heard only its AddListener announcement: leaver, added first, removed it while "leave" was
    // being announced, before r's turn.
    EXPECT_EQ(r.heard.size(), 1u);
}

} // namespace
} // namespace zuv
