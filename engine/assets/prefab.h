#pragma once
// A reference to a template by name, resolved on first use (templates may refer to each other).
#include <string>

namespace eng {

class Template;

struct Prefab {
    std::string name;

    const Template* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Prefab& other) const { return name == other.name; }
};

}  // namespace eng
