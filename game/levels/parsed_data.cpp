/*
 * Keeps entries in plain vectors and searches them linearly, so insertion order survives for
 * callers that walk them. The dictionary replaces values by key object but looks them up by text,
 * while the table uses text for both.
 */
#include "game/levels/parsed_data.h"

void DataDictionary::Add(std::shared_ptr<const StringContainer> key, DataValue value) {
    for (Entry& e : entries_) {
        if (e.key == key) {
            e.value = std::move(value);
            return;
        }
    }
    entries_.push_back({std::move(key), std::move(value)});
}

bool DataDictionary::Contains(const StringContainer* key) const {
    for (const Entry& e : entries_) {
        if (e.key.get() == key)
            return true;
    }
    return false;
}

// The result points into the vector, so a later Add may invalidate it. Entries with a null key are
// passed over.
const DataValue* DataDictionary::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.key && e.key->value == name)
            return &e.value;
    }
    return nullptr;
}

void DataTable::Set(const std::string& identifier, DataValue value) {
    for (auto& [id, v] : entries_) {
        if (id == identifier) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(identifier, std::move(value));
}

const DataValue* DataTable::Find(std::string_view identifier) const {
    for (const auto& [id, v] : entries_) {
        if (id == identifier)
            return &v;
    }
    return nullptr;
}
