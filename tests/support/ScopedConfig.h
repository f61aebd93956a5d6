#pragma once
// A configuration store over a session file in a fresh folder, installed as the program's
// ZUVConfig for the lifetime of the object. Reopen() ends the store (saving the session file)
// and starts a new one from that file, as the next run of the program would. Header only: it
// needs the framework core, which only the tests that include it link.
#include <memory>
#include <string>

#include "framework/globals/Globals.h"
#include "framework/settings/TZUVConfig.h"
#include "support/TempDir.h"

namespace zuv::test {

class ScopedConfig {
public:
    // The session file starts with these bytes, or does not exist when they are empty.
    explicit ScopedConfig(const std::string& sessionText = {}) {
        if (!sessionText.empty())
            dir_.Write("test.zvs", sessionText);
        Open();
    }
    ~ScopedConfig() { Close(); }
    ScopedConfig(const ScopedConfig&) = delete;
    ScopedConfig& operator=(const ScopedConfig&) = delete;

    TZUVConfig& Config() { return *config_; }
    std::string SessionPath() const { return dir_.File("test.zvs"); }

    // Ends the store, saving the session file, and returns the file's text.
    std::string Close() {
        ZUVConfig = nullptr;
        config_.reset();
        return TempDir::Read(SessionPath());
    }
    void Reopen() {
        Close();
        Open();
    }

private:
    void Open() {
        TProgramContext context;
        context.ProgramPath = dir_.File("Zuv");
        context.UserName = "tester";
        context.Arguments = {SessionPath()};
        config_ = std::make_unique<TZUVConfig>(context);
        ZUVConfig = config_.get();
    }

    TempDir dir_;
    std::unique_ptr<TZUVConfig> config_;
};

} // namespace zuv::test
