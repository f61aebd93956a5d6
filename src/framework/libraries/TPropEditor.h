#pragma once
// The in-place editor a file-type property opens over a cell of the Preferences grid. The
// property decides which control is made, where, and what it holds; the grid supplies the real
// controls through TPropEditorHost.
#include <memory>
#include <string>
#include <vector>

namespace zuv {

struct TPropEditorLayout {
    std::string name; // the control's object name
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class TPropEditor {
public:
    virtual ~TPropEditor() = default;
    virtual std::string Text() const = 0;
    virtual void SetFocus() = 0;
    // Combo boxes only: the selected item, -1 for none.
    virtual int ItemIndex() const { return -1; }
    virtual void SetItemIndex(int) {}
};

class TPropEditorHost {
public:
    virtual ~TPropEditorHost() = default;
    // A combo box that offers only its items (no typing); selected is -1 for none.
    virtual std::unique_ptr<TPropEditor> MakeComboBox(const TPropEditorLayout& layout,
                                                      const std::vector<std::string>& items,
                                                      int selected) = 0;
    // An edit field; the host passes every typed character to the property's
    // TFileTypeProp::AcceptsTypedChar first.
    virtual std::unique_ptr<TPropEditor> MakeEditField(const TPropEditorLayout& layout,
                                                       const std::string& text) = 0;
};

} // namespace zuv
