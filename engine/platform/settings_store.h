#pragma once
// Persistent key-value store of integers ("settings.json" in the data folder). Reads are from
// memory; save() hands the whole store to the save writer, which writes it atomically.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace eng {

class SettingsStore {
  public:
    // The store of the data folder, loaded on first use.
    static SettingsStore& instance();

    explicit SettingsStore(std::filesystem::path file);

    std::optional<int> get(const std::string& key) const;
    int get(const std::string& key, int fallback) const;
    bool has(const std::string& key) const;
    void set(const std::string& key, int value);
    void remove(const std::string& key);

    // Re-reads the file; a missing or damaged file gives an empty store (damage is logged and
    // the damaged file is kept aside as "settings.json.bad-<time>").
    void load();
    // Queues the whole file with the save writer; false (and a logged error) when the last load
    // could not read the file that is there. A failed write is logged when the writer reports it.
    bool save() const;

    const std::filesystem::path& file() const { return file_; }

  private:
    static constexpr std::uintmax_t kMaxBytes = 1u << 20;
    std::filesystem::path file_;
    bool unreadable_ = false;
    std::map<std::string, int> values_;
};

}  // namespace eng
