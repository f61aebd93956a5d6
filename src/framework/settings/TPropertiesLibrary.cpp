#include "framework/settings/TPropertiesLibrary.h"

#include "framework/libraries/LibraryGuard.h"
#include "platform/Paths.h"

namespace zuv {

TPropertiesLibrary::TPropertiesLibrary(const std::string& path) {
    if (!platform::FileExists(path))
        return;
    library_ = platform::DynamicLibrary(path);
    checkProperty_ = library_.Function<PropertiesCheckPropertyFn>(ZUV_CHECK_PROPERTY_ENTRY);
    if (!checkProperty_)
        library_.Reset();
}

void TPropertiesLibrary::CheckProperty(const char* group, const std::string& section,
                                       const std::string& key) const {
    // Its answer is not used, so a failure of the library costs nothing but a log line.
    if (checkProperty_)
        Guarded(LoggedAs(ZUV_CHECK_PROPERTY_ENTRY),
                [&] { checkProperty_(group, section.c_str(), key.c_str()); });
}

} // namespace zuv
