/*
 * Keeps the checksum schemes named in the configuration's comma-separated scheme list, one owned
 * TChecksumScheme per name, loaded in list order when the list is built. Add appends a scheme both
 * to the owned list and to the stored list text, so the two stay in step, while Find and Item look
 * schemes up by name or by position.
 */
#include "framework/checksums/TChecksumList.h"

#include "framework/globals/EZuvError.h"
#include "framework/settings/TZUVConfig.h"
#include "framework/text/CommaText.h"

namespace zuv {

namespace {

const char* const ListSection = "Checksum";
const char* const ListKey = "SchemeList";

} // namespace

TChecksumList::TChecksumList(TZUVConfig* config) : config_(config) {
    // Without a configuration store no scheme is read and the list starts empty.
    if (!config_)
        return;
    for (const std::string& name : SplitCommaText(config_->ReadString(ListSection, ListKey)))
        schemes_.push_back(std::make_unique<TChecksumScheme>(name));
}

TChecksumList::~TChecksumList() {
    for (auto& scheme : schemes_)
        scheme.reset();
}

TChecksumScheme* TChecksumList::Find(const std::string& name) const {
    // Searching from the back makes a name listed twice resolve to its later entry.
    for (auto it = schemes_.rbegin(); it != schemes_.rend(); ++it) {
        if ((*it)->Name == name)
            return it->get();
    }
    return nullptr;
}

void TChecksumList::Add(const std::string& name) {
    if (Find(name))
        throw EZuvError("Checksum style \"" + name + "\" already exists.");
    // A scheme still stored under that name, though no longer listed, comes back as it was.
    if (!TChecksumScheme::IsStored(name))
        TChecksumScheme::SaveDefaults(name);
    schemes_.push_back(std::make_unique<TChecksumScheme>(name));
    if (config_) {
        std::vector<std::string> names = SplitCommaText(config_->ReadString(ListSection, ListKey));
        names.push_back(name);
        config_->WriteString(ListSection, ListKey, JoinCommaText(names));
    }
}

TChecksumScheme* TChecksumList::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return schemes_[index].get();
}

} // namespace zuv
