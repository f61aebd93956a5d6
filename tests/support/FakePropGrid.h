/*
 * FakePropGrid builds every editor through Remember, which counts it, copies its layout and keeps
 * a plain pointer to the newest one, while the caller owns it through the returned unique_ptr; a
 * test then reads made, layout and editor to see what the grid asked for.
 */
#pragma once
// Stands in for the Preferences grid's in-place controls of file-type properties: records the
// last editor made and its place. A combo box's text is its selected item.
#include <memory>
#include <string>
#include <vector>

#include "framework/libraries/TPropEditor.h"

namespace zuv::test {

class FakeEditor : public TPropEditor {
public:
    std::string Text() const override { return text; }
    void SetFocus() override { ++focusCount; }
    int ItemIndex() const override { return index; }
    // Index is stored before items.at runs, so an index outside items, such as -1, throws
    // std::out_of_range with index changed but text kept.
    void SetItemIndex(int i) override {
        index = i;
        text = items.at(i);
    }

    std::vector<std::string> items;
    int index = -1;
    std::string text;
    int focusCount = 0;
};

class FakePropGrid : public TPropEditorHost {
public:
    std::unique_ptr<TPropEditor> MakeComboBox(const TPropEditorLayout& layout,
                                              const std::vector<std::string>& items,
                                              int selected) override {
        auto editor = Remember(layout);
        editor->items = items;
        editor->index = selected;
        // A selected of -1 gives empty text; any other index outside items throws.
        editor->text = selected >= 0 ? items.at(selected) : "";
        return editor;
    }
    std::unique_ptr<TPropEditor> MakeEditField(const TPropEditorLayout& layout,
                                               const std::string& text) override {
        auto editor = Remember(layout);
        editor->text = text;
        return editor;
    }

    int made = 0;
    TPropEditorLayout layout;
    FakeEditor* editor = nullptr;

private:
    std::unique_ptr<FakeEditor> Remember(const TPropEditorLayout& l) {
        // This increments the member counter, since the local made below is not declared yet.
        ++made;
        layout = l;
        auto made = std::make_unique<FakeEditor>();
        editor = made.get();
        return made;
    }
};

} // namespace zuv::test
