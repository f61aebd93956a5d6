/*
 * Scans a directory for .dll files and keeps one TNFileType per library whose construction
 * succeeded, in listing order. Lookups go by exact name or by index. The dialog filter string is
 * joined once and cached. Property applying and reverting are passed on to every type.
 */
#include "framework/libraries/TFileTypeList.h"

#include <exception>

#include "framework/log/TLog.h"
#include "platform/Paths.h"

namespace zuv {

TFileTypeList::TFileTypeList(const std::string& directory) {
    ScanDirectory(directory);
}

TFileTypeList::~TFileTypeList() {
    Clear();
}

void TFileTypeList::ScanDirectory(const std::string& directory) {
    Clear();
    for (const std::string& name : platform::ListFiles(directory, ".dll")) {
        // Hidden files are not offered.
        if (name.front() == '.')
            continue;
        try {
            types_.push_back(std::make_unique<TNFileType>(directory + "/" + name));
        } catch (const std::exception& error) {
            // The library was refused or failed while it was read; the others still serve.
            if (*error.what())
                AddLogLine(error.what(), LogWarning);
        }
    }
}

void TFileTypeList::Clear() {
    // Each type is destroyed explicitly, in order, before the vector is emptied, so the order of
    // destruction does not rest on clear.
    for (auto& type : types_)
        type.reset();
    types_.clear();
}

const std::string& TFileTypeList::GetFilterString() {
    // The string is built only while it is empty, and types without a TypeName add no filter.
    if (filter_.empty()) {
        for (auto& type : types_) {
            if (type->TypeName().empty())
                continue;
            if (!filter_.empty())
                filter_ += "|";
            filter_ += type->GetFilterString();
        }
    }
    return filter_;
}

int TFileTypeList::IndexOf(const std::string& typeName) const {
    // An empty name never matches, so types without a name cannot be found by name.
    if (typeName.empty())
        return -1;
    for (int i = 0; i < Count(); ++i) {
        if (types_[i]->TypeName() == typeName)
            return i;
    }
    return -1;
}

int TFileTypeList::FilterIndex(const std::string& typeName) const {
    const int index = IndexOf(typeName);
    // Example: a match at index 2 gives 3, and no match gives 1, the first filter.
    return index < 0 ? 1 : index + 1;
}

TNFileType* TFileTypeList::Find(const std::string& typeName) const {
    const int index = IndexOf(typeName);
    return index < 0 ? nullptr : types_[index].get();
}

void TFileTypeList::GetNames(std::vector<std::string>* names) const {
    if (!names)
        return;
    names->clear();
    // Empty names are kept, so positions match Item's indexes.
    for (const auto& type : types_)
        names->push_back(type->TypeName());
}

TNFileType* TFileTypeList::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return types_[index].get();
}

void TFileTypeList::ApplyProperties() {
    for (auto& type : types_)
        type->ApplyProperties();
}

void TFileTypeList::RevertProperties() {
    for (auto& type : types_)
        type->RevertProperties();
}

} // namespace zuv
