#pragma once
// Makes an entry point of a fixture library misbehave (throw, or give a text without its end;
// see fixtures/Misbehaviour.h) while the object lives, and behave again when it goes, however the
// test leaves. It holds its own reference to the library, so the request stays in force.
#include <cstdint>
#include <string>
#include <utility>

#include "fixtures/Misbehaviour.h"
#include "platform/DynamicLibrary.h"

namespace zuv::test {

class ScopedMisbehaviour {
public:
    ScopedMisbehaviour(const std::string& library, std::string entry, int how)
        : library_(library), entry_(std::move(entry)) {
        Request(how);
    }
    ~ScopedMisbehaviour() { Request(Behave); }
    ScopedMisbehaviour(const ScopedMisbehaviour&) = delete;
    ScopedMisbehaviour& operator=(const ScopedMisbehaviour&) = delete;

private:
    void Request(int how) const {
        library_.Function<void (*)(const char*, int32_t)>("fixture_misbehave")(entry_.c_str(), how);
    }

    platform::DynamicLibrary library_;
    std::string entry_;
};

} // namespace zuv::test
