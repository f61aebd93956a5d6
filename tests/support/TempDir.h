#pragma once
// A fresh directory for one test, removed with everything in it when the object goes.
#include <string>
#include <vector>

namespace zuv::test {

class TempDir {
public:
    TempDir();
    // In the folder parent, for a file system of the test's choosing.
    explicit TempDir(const std::string& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory with a trailing "/".
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }
    // Writes bytes to a file under the directory and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    static std::string Read(const std::string& path);
    // The names in a folder, sorted.
    static std::vector<std::string> Names(const std::string& folder);

private:
    std::string path_;
};

} // namespace zuv::test
