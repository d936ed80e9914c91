/*
 * Keeps integer settings in a map that is filled from a JSON file by load() and written back as a
 * whole by save(). Both go through the save writer, so a load sees a save that has not reached the
 * disk. A flag set by a failed read blocks later saves until another load succeeds in getting past
 * it.
 */
#include "engine/platform/settings_store.h"
#include "engine/core/bounded_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/save_writer.h"

namespace eng {

SettingsStore& SettingsStore::instance() {
    // A change of folder deletes the old store along with any values not saved, so callers should
    // not hold on to the returned reference across one.
    static SettingsStore* store = nullptr;
    // Follow the data folder if a test or the command line changed it since the last use.
    const auto file = dataFolder::path() / "settings.json";
    if (!store || store->file_ != file) {
        delete store;
        store = new SettingsStore(file);
        store->load();
    }
    return *store;
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<int> SettingsStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// The fallback stands in for an absent key only; a stored 0 comes back as 0.
int SettingsStore::get(const std::string& key, int fallback) const {
    return get(key).value_or(fallback);
}

bool SettingsStore::has(const std::string& key) const {
    return values_.count(key) != 0;
}

// Changes memory only; the file follows at the next save().
void SettingsStore::set(const std::string& key, int value) {
    values_[key] = value;
}

void SettingsStore::remove(const std::string& key) {
    values_.erase(key);
}

void SettingsStore::load() {
    values_.clear();
    unreadable_ = false;
    // Through the writer: a save of this store still on its way is what the file will hold.
    files::ReadResult file = SaveWriter::instance().read(file_, kMaxBytes);
    using Status = files::ReadResult::Status;
    // No file is a normal first start: the store stays empty and saving stays allowed, which
    // creates the file.
    if (file.status == Status::Missing) {
        return;
    }
    if (file.status == Status::Failed) {
        // It may hold the player's choices: keep it as it is and do not write over it.
        unreadable_ = true;
        log::error("Cannot read settings store (", file.error, "); using defaults");
        return;
    }
    // A file over the size limit and text that does not parse both end up as JSON null, so the
    // object check below handles them as damage.
    auto json = file.ok() ? eng::json::parse(file.bytes, {kMaxBytes, 64}).value_or(nullptr)
                          : nlohmann::json();
    if (!json.is_object()) {
        std::string error;
        auto aside = files::setAside(file_, &error);
        log::error("Settings store ", file_.string(), " is damaged; ",
                   aside ? "kept as " + aside->string() : "cannot be moved aside: " + error,
                   ", starting with defaults");
        return;
    }
    for (auto& [key, value] : json.items()) {
        // Entries are judged one by one: a bad value costs only its own key, and the rest still
        // load.
        if (auto number = eng::json::toInt32(value)) {
            values_[key] = *number;
        } else {
            log::error("Settings store: value of \"", key, "\" is not a 32-bit integer; ignored");
        }
    }
}

bool SettingsStore::save() const {
    if (unreadable_) {
        log::error("Not saving the settings store over ", file_.string(), ": it could not be read");
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        json[key] = value;
    }
    // The callback captures nothing of the store, because it may run after instance() has replaced
    // this one. The true returned below means queued, not written.
    SaveWriter::instance().submit(file_, eng::json::dumpSafe(json, 2) + "\n",
                                  [](bool written, const std::string& why) {
                                      if (!written)
                                          log::error("Cannot save settings store: ", why);
                                  });
    return true;
}

}  // namespace eng
