#pragma once
// One recently loaded data file, with the file type and the ranges of that load.
#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

class TMRUFile {
public:
    TMRUFile(const std::string& name, const std::string& type, int32_t fileStart, int32_t fileEnd,
             int32_t bufferStart, int32_t bufferEnd, bool clearBuffer);
    // From the "key=value" lines of a stored entry; raises when there is no list or no name.
    explicit TMRUFile(const std::vector<std::string>* lines);

    // Writes the seven keys into the lines.
    void Save(std::vector<std::string>& lines) const;
    // The same file loaded as the same type (letter case counts).
    bool SameFile(const TMRUFile& other) const;

    std::string Name;
    std::string Type;
    int32_t FileStart = 0;
    int32_t FileEnd = 0;
    int32_t BufferStart = 0;
    int32_t BufferEnd = 0;
    bool ClearBuffer = false;
};

} // namespace zuv
