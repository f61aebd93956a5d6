#pragma once
// One property declared by a file-type library. Its value lives in the configuration store
// under FTProperty.<type name>.<property name>; the Preferences grid edits a copy (the edited
// value) that OK applies and Cancel drops.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/libraries/TPropEditor.h"
#include "zuv/FileTypeLibrary.h"

namespace zuv {

class TFileTypeProp {
public:
    // Copies the record at once and reads the stored value.
    TFileTypeProp(const std::string& fileTypeName, const PropStruct* record);
    // Stores the value.
    ~TFileTypeProp();
    TFileTypeProp(const TFileTypeProp&) = delete;
    TFileTypeProp& operator=(const TFileTypeProp&) = delete;

    void Load();
    void Save() const;
    void Apply();
    void Revert();

    // Opens the in-place editor over the cell; nothing while one is open.
    void BeginEdit(TPropEditorHost* parent, int left, int top, int right, int bottom);
    // Takes the editor's text as the edited value and closes it. A BOOL editor whose text is
    // neither TRUE nor FALSE, or a FLOAT editor whose text is no number, stays open and raises.
    void EndEdit();
    // The INT editor drops every character above the digit 9; the FLOAT editor keeps an
    // exponent's e as well.
    bool AcceptsTypedChar(char c) const;
    // A double click on the CHOICE editor selects the next item, after the last the first.
    void EditorDoubleClicked();

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    const std::string& Description() const { return description_; }
    int32_t Type() const { return type_; }
    const std::string& DefaultValue() const { return defaultValue_; }
    const std::string& Value() const { return value_; }
    const std::string& Choices() const { return choices_; }
    const std::string& FileTypeName() const { return fileTypeName_; }
    const std::string& EditedValue() const { return editedValue_; }
    bool Editing() const { return editing_; }
    TPropEditor* Editor() const { return editor_.get(); }

    // "BOOL", "STRING", "INT", "FLOAT", "CHOICE"; empty for any other type.
    static std::string TypeName(int32_t type);

private:
    std::unique_ptr<TPropEditor> MakeEditor(TPropEditorHost& parent, const TPropEditorLayout& cell);
    std::string ReadEditor() const;
    // Gives the editor the focus back and raises.
    [[noreturn]] void RefuseEditorText(const std::string& message) const;

    std::string name_;
    std::string caption_;
    std::string description_;
    int32_t type_ = ZUV_PROP_BOOL;
    std::string defaultValue_;
    std::string value_;
    std::string choices_;
    std::string fileTypeName_;
    std::string editedValue_;
    bool editing_ = false;
    std::unique_ptr<TPropEditor> editor_;
};

} // namespace zuv
