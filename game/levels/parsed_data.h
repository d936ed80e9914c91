#pragma once
// What the remote level list becomes once parsed: dictionaries of named entries whose values
// are either a scalar's text or another dictionary.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A dictionary key. Keys are compared by identity, never by text, so two entries of the same
// name are two entries.
struct StringContainer {
    std::string value;
};

class DataDictionary;

// A scalar's text as a one-element list, or a dictionary (from an array or an object).
struct DataValue {
    std::vector<std::string> text;
    std::shared_ptr<DataDictionary> dictionary;

    bool IsDictionary() const { return dictionary != nullptr; }
};

// Entries in the order they were added.
class DataDictionary {
  public:
    struct Entry {
        std::shared_ptr<const StringContainer> key;
        DataValue value;
    };

    // A key already present (the same object) has its value replaced.
    void Add(std::shared_ptr<const StringContainer> key, DataValue value);
    bool Contains(const StringContainer* key) const;
    // The first entry whose key holds exactly `name` (a linear search).
    const DataValue* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Count() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_;
};

// Parsed values by identifier ("basicLevels", ...), in the order they were stored.
class DataTable {
  public:
    void Set(const std::string& identifier, DataValue value);
    const DataValue* Find(std::string_view identifier) const;
    const std::vector<std::pair<std::string, DataValue>>& Entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, DataValue>> entries_;
};
