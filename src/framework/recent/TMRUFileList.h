#pragma once
// The recently loaded files, newest first: read from RecentlyLoadedFiles.1 to .10 of the
// session when made, every entry written back when deleted.
#include <memory>
#include <vector>

#include "framework/recent/TMRUFile.h"

namespace zuv {

class TMRUFileList {
public:
    TMRUFileList();
    ~TMRUFileList();
    TMRUFileList(const TMRUFileList&) = delete;
    TMRUFileList& operator=(const TMRUFileList&) = delete;

    int Count() const { return static_cast<int>(files_.size()); }
    TMRUFile* Item(int index) const;
    // Takes the entry, dropping every older entry of the same file and type first. A position
    // past the end appends.
    void Insert(int position, std::unique_ptr<TMRUFile> entry);
    void Remove(int index);

private:
    void Read();
    void Write() const;

    std::vector<std::unique_ptr<TMRUFile>> files_;
};

} // namespace zuv
