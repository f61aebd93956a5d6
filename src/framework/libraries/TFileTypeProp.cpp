/*
 * Holds one property that a file-type library declares in a PropStruct record. value_ is the
 * applied value, kept in the configuration under the file type's name and the property name;
 * editedValue_ is the pending one. BeginEdit asks the host for an editor suited to the type, and
 * EndEdit checks the editor's text and reads it into editedValue_. Apply commits and saves it,
 * Revert drops it, and the destructor saves value_ again.
 */
#include "framework/libraries/TFileTypeProp.h"

#include <charconv>

#include "framework/globals/EZuvError.h"
#include "framework/globals/Globals.h"
#include "framework/libraries/LibraryGuard.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/AnsiText.h"
#include "framework/text/CommaText.h"
#include "zuv/RecordField.h"

namespace zuv {

namespace {

const char* const EditorName = "FTpropUserSelect";
constexpr int ComboBoxHeight = 150;

// The whole text reads as a number, whatever the locale.
bool IsNumberText(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // Example: "1e5" and "2.5" read whole; "1,5" stops at the comma, and "+1" fails because
    // from_chars takes no leading plus.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

int IndexOfIgnoringCase(const std::vector<std::string>& items, const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (AnsiSameText(items[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

TFileTypeProp::TFileTypeProp(const std::string& fileTypeName, const PropStruct* record)
    : fileTypeName_(fileTypeName) {
    // Both checks run before any field is read; Load comes last because it needs fileTypeName_,
    // name_ and defaultValue_.
    if (!record)
        throw EZuvError("Internal Error: passed NULL PropStruct param to TFileTypeProp()");
    if (record->PropVersion != ZUV_PROP_VERSION)
        throw EZuvError("Internal Error: FTProperty version number corrupt!");
    name_ = RecordFieldText(record->PropName);
    caption_ = RecordFieldText(record->PropCaption);
    description_ = RecordFieldText(record->PropDescription);
    type_ = record->PropType;
    choices_ = RecordFieldText(record->PropChoices);
    defaultValue_ = RecordFieldText(record->PropDefault);
    Load();
}

TFileTypeProp::~TFileTypeProp() {
    // Guarded logs a failing save under the class name instead of letting it leave the destructor.
    Guarded(LoggedAs("TFileTypeProp"), [this] { Save(); });
}

// Nothing is read or kept without a store: file types are also loaded without one.
void TFileTypeProp::Load() {
    const std::string stored =
        ZUVConfig ? ZUVConfig->ReadGroupString(ZUV_PROPERTY_GROUP, fileTypeName_, name_) : "";
    // An empty stored string counts as none, so the default comes back.
    value_ = stored.empty() ? defaultValue_ : stored;
    editedValue_ = value_;
}

void TFileTypeProp::Save() const {
    if (ZUVConfig)
        ZUVConfig->WriteGroupString(ZUV_PROPERTY_GROUP, fileTypeName_, name_, value_);
}

void TFileTypeProp::Apply() {
    value_ = editedValue_;
    Save();
}

void TFileTypeProp::Revert() {
    editedValue_ = value_;
}

void TFileTypeProp::BeginEdit(TPropEditorHost* parent, int left, int top, int right, int bottom) {
    if (editing_)
        return;
    // editing_ is set even without a parent, so a later EndEdit clears it; a second BeginEdit
    // while editing is ignored.
    editing_ = true;
    if (!parent)
        return;
    // The cell's corners become a width and a height: left 10 and right 110 give a width of 100.
    editor_ = MakeEditor(*parent, {EditorName, left, top, right - left, bottom - top});
    if (editor_)
        editor_->SetFocus();
}

std::unique_ptr<TPropEditor> TFileTypeProp::MakeEditor(TPropEditorHost& parent,
                                                       const TPropEditorLayout& cell) {
    TPropEditorLayout combo = cell;
    combo.height = ComboBoxHeight;
    switch (type_) {
    case ZUV_PROP_BOOL:
        // An unapplied choice is dropped: the editor opens on the stored value.
        Load();
        return parent.MakeComboBox(combo, {"TRUE", "FALSE"},
                                   AnsiUpperCase(editedValue_) == "TRUE" ? 0 : 1);
    case ZUV_PROP_STRING:
    case ZUV_PROP_INT:
    case ZUV_PROP_FLOAT:
        return parent.MakeEditField(cell, editedValue_);
    case ZUV_PROP_CHOICE: {
        const std::vector<std::string> items = SplitCommaText(choices_);
        return parent.MakeComboBox(combo, items, IndexOfIgnoringCase(items, editedValue_));
    }
    default:
        return nullptr;
    }
}

void TFileTypeProp::EndEdit() {
    if (!editing_)
        return;
    if (editor_) {
        // When ReadEditor throws, the editor is kept and editing_ stays true, so the text can be
        // corrected in the refocused editor.
        editedValue_ = ReadEditor();
        editor_.reset();
    }
    editing_ = false;
}

std::string TFileTypeProp::ReadEditor() const {
    if (type_ == ZUV_PROP_BOOL) {
        const std::string text = AnsiUpperCase(editor_->Text());
        if (text != "TRUE" && text != "FALSE")
            RefuseEditorText("\"" + text + "\" is not a valid boolean value");
        return text;
    }
    const std::string text = editor_->Text();
    if (type_ == ZUV_PROP_FLOAT && !IsNumberText(text))
        RefuseEditorText("\"" + text + "\" is not a valid number");
    return text;
}

void TFileTypeProp::RefuseEditorText(const std::string& message) const {
    editor_->SetFocus();
    throw EZuvError(message);
}

bool TFileTypeProp::AcceptsTypedChar(char c) const {
    // The unsigned compare lets through digits and every character coded below '0', such as '-',
    // '.', '+' and control characters like backspace; letters and bytes above 127 are refused,
    // except e and E for FLOAT.
    const bool digitOrBelow = static_cast<unsigned char>(c) <= '9';
    switch (type_) {
    case ZUV_PROP_INT:
        return digitOrBelow;
    case ZUV_PROP_FLOAT:
        return digitOrBelow || c == 'e' || c == 'E';
    default:
        return true;
    }
}

void TFileTypeProp::EditorDoubleClicked() {
    if (type_ != ZUV_PROP_CHOICE || !editor_)
        return;
    const int count = static_cast<int>(SplitCommaText(choices_).size());
    // Steps to the next choice and wraps: with three choices, index 2 goes to 0, and an index of
    // -1 goes to 0.
    if (count > 0)
        editor_->SetItemIndex((editor_->ItemIndex() + 1) % count);
}

std::string TFileTypeProp::TypeName(int32_t type) {
    static const char* const names[] = {"BOOL", "STRING", "INT", "FLOAT", "CHOICE"};
    // Names by index 0 to 4; any other value gives an empty text.
    return type >= 0 && type < 5 ? names[type] : "";
}

} // namespace zuv
