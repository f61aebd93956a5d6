#pragma once
// Every file-type library of the File directory, loaded once and kept for the whole run, in
// the order of the directory listing. A library that cannot serve is left out, so a dialog's
// filter index k always names list entry k - 1.
#include <memory>
#include <string>
#include <vector>

#include "framework/libraries/TNFileType.h"

namespace zuv {

class TFileTypeList {
public:
    explicit TFileTypeList(const std::string& directory);
    ~TFileTypeList();
    TFileTypeList(const TFileTypeList&) = delete;
    TFileTypeList& operator=(const TFileTypeList&) = delete;

    void ScanDirectory(const std::string& directory);
    // Deletes every type, first to last.
    void Clear();

    // The filters of all types joined by "|", built once.
    const std::string& GetFilterString();
    // 1-based filter index of the first type of that name; 1 when there is none.
    int FilterIndex(const std::string& typeName) const;
    // Names compare exactly, letter case included; the first match wins.
    TNFileType* Find(const std::string& typeName) const;
    void GetNames(std::vector<std::string>* names) const;
    TNFileType* Item(int index) const;
    int Count() const { return static_cast<int>(types_.size()); }

    void ApplyProperties();
    void RevertProperties();

private:
    int IndexOf(const std::string& typeName) const;

    std::string filter_;
    std::vector<std::unique_ptr<TNFileType>> types_;
};

} // namespace zuv
