#pragma once
// One node of the device tree: root "Top" (level 6), then device type, manufacturer, device,
// package, pin count and word width (level 0). Every node of a chain made from one device
// record carries that record's library path, alias and programmer mask.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zuv/DeviceLibrary.h"

namespace zuv {

class TDeviceRec {
public:
    static constexpr int8_t RootLevel = 6;
    static constexpr int8_t TypeLevel = 5;
    static constexpr int8_t ManufacturerLevel = 4;
    static constexpr int8_t DeviceLevel = 3;
    static constexpr int8_t PackageLevel = 2;
    static constexpr int8_t PincountLevel = 1;
    static constexpr int8_t WidthLevel = 0;

    // The root.
    TDeviceRec();
    // A node by name; not added to the parent's children.
    TDeviceRec(TDeviceRec* parent, std::string name, int8_t level);
    // The node one level below the parent and the rest of the chain down to the width leaf;
    // not added to the parent's children. Throws for record types other than 1 and 2.
    TDeviceRec(const DevRec& record, const std::string& libraryPath, TDeviceRec* parent);
    ~TDeviceRec();
    TDeviceRec(const TDeviceRec&) = delete;
    TDeviceRec& operator=(const TDeviceRec&) = delete;

    // Adds a node one level below, merging it with a same-named child; returns the node.
    TDeviceRec* AddChild(TDeviceRec* node);
    TDeviceRec* FindChild(const std::string& name);
    int IndexOfChild(const std::string& name);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    TDeviceRec* Child(int index) const { return children_[static_cast<size_t>(index)]; }
    void GetChildNames(std::vector<std::string>& list) const;
    std::string GetTypeName() const;

    // Lets a view build its own tree of the nodes: addNode (parent view node, text) returns
    // the view node for the text.
    using TreeNodeAdder = std::function<void*(void* parentViewNode, const std::string& text)>;
    void FillTreeNodes(const TreeNodeAdder& addNode, void* parentViewNode) const;

    // Makes this node list the children it is given without owning them (the manufacturers
    // under "All", whose devices belong to the real device types).
    void ShareChildren() { ownsChildren_ = false; }

    const std::string& Name() const { return name_; }
    const std::string& LibraryPath() const { return libraryPath_; }
    const std::string& Alias() const { return alias_; }
    int32_t ProgrammerMask() const { return programmerMask_; }
    TDeviceRec* Parent() const { return parent_; }
    int8_t Level() const { return level_; }

private:
    void AdoptChildrenOf(TDeviceRec* other);

    int32_t rememberedIndex_ = 0;
    std::string name_;
    std::string libraryPath_;
    std::string alias_;
    int32_t programmerMask_ = 4;
    TDeviceRec* parent_ = nullptr;
    int8_t level_ = 0;
    bool ownsChildren_ = true;
    std::vector<TDeviceRec*> children_;
};

} // namespace zuv
