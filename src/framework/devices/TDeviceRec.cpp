/*
 * Builds and queries the nodes of the device tree. The record constructor makes a whole chain,
 * from the node one level below its parent down to the width leaf, and names each node from the
 * record field for its level. AddChild links a chain into the tree by name: when a child of the
 * same name exists, the new node takes its place and takes over its children, which merges deeper
 * levels in turn. A node owns its children unless ShareChildren was called, and a remembered index
 * speeds up name lookups made in order.
 */
#include "framework/devices/TDeviceRec.h"

#include <algorithm>
#include <cstdio>

#include "framework/globals/EZuvError.h"
#include "platform/MessageBox.h"
#include "zuv/RecordField.h"

namespace zuv {

namespace {

// Levels 5 to 2 take their text field and the pin-count level gives PinCount in decimal; any other
// level, which in practice is width, gives WordBits, so 16 gives "16".
std::string NameForLevel(const DevRec& record, int8_t level) {
    switch (level) {
    case TDeviceRec::TypeLevel:
        return RecordFieldText(record.DeviceType);
    case TDeviceRec::ManufacturerLevel:
        return RecordFieldText(record.Manufacturer);
    case TDeviceRec::DeviceLevel:
        return RecordFieldText(record.DeviceName);
    case TDeviceRec::PackageLevel:
        return RecordFieldText(record.Package);
    case TDeviceRec::PincountLevel:
        return std::to_string(record.PinCount);
    default:
        return std::to_string(record.WordBits);
    }
}

// Formats the pointer as at least eight uppercase hex digits for the debug tree; null gives
// "00000000".
std::string Identity(const void* node) {
    char text[32];
    std::snprintf(text, sizeof text, "%08llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(node)));
    return text;
}

} // namespace

TDeviceRec::TDeviceRec() : name_("Top"), level_(RootLevel) {}

TDeviceRec::TDeviceRec(TDeviceRec* parent, std::string name, int8_t level)
    : name_(std::move(name)), parent_(parent), level_(level) {}

TDeviceRec::TDeviceRec(const DevRec& record, const std::string& libraryPath, TDeviceRec* parent) {
    // A null parent, or a parent at width level, leaves this node with an empty name, level 0 and
    // no chain.
    if (!parent || parent->level_ == WidthLevel)
        return;
    parent_ = parent;
    // Each recursion at the end of this constructor goes one level lower, so a record placed under
    // the root yields six nodes, from type down to width.
    level_ = static_cast<int8_t>(parent->level_ - 1);
    if (record.RecType != ZUV_DEVREC_TYPE_PLAIN && record.RecType != ZUV_DEVREC_TYPE_MASKED)
        throw EZuvError("Unsupported device record type.\nYour device DLL, " + libraryPath +
                        ", may be too new to use with your framework.");
    // Plain records keep the default mask from the header.
    if (record.RecType == ZUV_DEVREC_TYPE_MASKED)
        programmerMask_ = record.ProgrammerMask;
    alias_ = RecordFieldText(record.Alias);
    libraryPath_ = libraryPath;
    name_ = NameForLevel(record, level_);
    if (level_ == WidthLevel)
        return;
    // With no library path the chain stops here after the box, so this node has no children.
    if (libraryPath_.empty()) {
        platform::ShowMessageBox("Lib is not set", "Error");
        return;
    }
    AddChild(new TDeviceRec(record, libraryPath_, this));
}

TDeviceRec::~TDeviceRec() {
    // A sharing node frees nothing, because its children belong to the real device types.
    if (ownsChildren_) {
        for (TDeviceRec* child : children_)
            delete child;
    }
}

TDeviceRec* TDeviceRec::AddChild(TDeviceRec* node) {
    // A null node, or one that is not exactly one level below, is returned without being linked,
    // so the tree will not free it.
    if (!node || node->level_ != level_ - 1)
        return node;
    const int index = IndexOfChild(node->name_);
    if (index < 0) {
        children_.push_back(node);
        return node;
    }
    TDeviceRec* existing = Child(index);
    // A node that only lists shared children keeps the first of a name: merging would move
    // and free nodes that a real device type owns.
    if (existing == node || !ownsChildren_)
        return node;
    // AdoptChildrenOf swaps the old node's children out first, so deleting the old node frees only
    // that node.
    children_[static_cast<size_t>(index)] = node;
    node->AdoptChildrenOf(existing);
    delete existing;
    return node;
}

void TDeviceRec::AdoptChildrenOf(TDeviceRec* other) {
    std::vector<TDeviceRec*> moving;
    moving.swap(other->children_);
    // Each child is re-added through AddChild, so incoming children with the same name merge again
    // one level further down.
    for (TDeviceRec* child : moving) {
        child->parent_ = this;
        AddChild(child);
    }
}

TDeviceRec* TDeviceRec::FindChild(const std::string& name) {
    const int index = IndexOfChild(name);
    return index < 0 ? nullptr : Child(index);
}

int TDeviceRec::IndexOfChild(const std::string& name) {
    // An empty name is never found.
    if (children_.empty() || name.empty())
        return -1;
    const int count = ChildCount();
    // Lookups tend to walk the children in order, so try where the last one ended first.
    if (rememberedIndex_ >= 0 && rememberedIndex_ < count && Child(rememberedIndex_)->name_ == name)
        return rememberedIndex_;
    if (rememberedIndex_ + 1 >= 0 && rememberedIndex_ + 1 < count &&
        Child(rememberedIndex_ + 1)->name_ == name)
        return ++rememberedIndex_;
    // A full scan returns the first match and leaves the remembered index as it was.
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [&](const TDeviceRec* child) { return child->name_ == name; });
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

void TDeviceRec::GetChildNames(std::vector<std::string>& list) const {
    for (const TDeviceRec* child : children_) {
        // Names already in the list are skipped, so repeated calls keep it free of duplicates;
        // under the root, "All" goes to the front.
        if (std::find(list.begin(), list.end(), child->name_) != list.end())
            continue;
        if (level_ == RootLevel && child->name_ == "All")
            list.insert(list.begin(), child->name_);
        else
            list.push_back(child->name_);
    }
}

std::string TDeviceRec::GetTypeName() const {
    const TDeviceRec* node = this;
    // The walk stops at a node that is its own parent; the root, or a node with no type ancestor,
    // gives "".
    while (node && node->level_ != TypeLevel && node->parent_ != node)
        node = node->parent_;
    return node && node->level_ == TypeLevel ? node->name_ : "";
}

void TDeviceRec::FillTreeNodes(const TreeNodeAdder& addNode, void* parentViewNode) const {
    // Depth-first: each node's text names it, its own pointer, its parent's pointer and, when
    // there is a parent, the parent's name.
    std::string text = name_ + " - this:" + Identity(this) + " Parent:" + Identity(parent_);
    if (parent_)
        text += " (" + parent_->name_ + ")";
    void* viewNode = addNode(parentViewNode, text);
    for (const TDeviceRec* child : children_)
        child->FillTreeNodes(addNode, viewNode);
}

} // namespace zuv
