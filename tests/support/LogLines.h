#pragma once
// A log display that keeps every line, for tests that read what was logged. Header only: it
// needs the framework core, which only the tests that include it link.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/log/TLogDisplay.h"

namespace zuv::test {

class LogLines : public TLogDisplay {
public:
    int Count() const override { return static_cast<int>(lines.size()); }
    std::string Line(int index) const override { return lines.at(static_cast<size_t>(index)); }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void DeleteFirst() override { lines.erase(lines.begin()); }
    void Append(const std::string& line) override { lines.push_back(line); }

    // True when a line holds the text.
    bool Has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
    // True when a line ends in the text.
    bool HasEnding(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.size() >= text.size() &&
                   line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    }
    // The lines without their time stamp: "(<tag>): <text>".
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const std::string& line : lines)
            texts.push_back(line.substr(line.find('(')));
        return texts;
    }

    std::vector<std::string> lines;
};

} // namespace zuv::test
