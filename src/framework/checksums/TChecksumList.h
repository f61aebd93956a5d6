#pragma once
// The checksum schemes named by Checksum.SchemeList, in that order, then in the order added.
#include <memory>
#include <string>
#include <vector>

#include "framework/checksums/TChecksumScheme.h"

namespace zuv {

class TZUVConfig;

class TChecksumList {
public:
    // Reads every scheme of Checksum.SchemeList; raises when one is not stored.
    explicit TChecksumList(TZUVConfig* config);
    // Deletes every scheme first to last; each stores itself.
    ~TChecksumList();
    TChecksumList(const TChecksumList&) = delete;
    TChecksumList& operator=(const TChecksumList&) = delete;

    // The last scheme of that name (letter case counts), or null.
    TChecksumScheme* Find(const std::string& name) const;
    // The scheme stored under that name, or a new one with default values stored at once;
    // either way named in Checksum.SchemeList. Raises when the name is taken.
    void Add(const std::string& name);

    int Count() const { return static_cast<int>(schemes_.size()); }
    TChecksumScheme* Item(int index) const;

private:
    TZUVConfig* config_;
    std::vector<std::unique_ptr<TChecksumScheme>> schemes_;
};

} // namespace zuv
