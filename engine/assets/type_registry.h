#pragma once
// Registry of the types content can create and the editor-set fields it can fill in. Field
// values are decoded from JSON once, when a template is parsed, into small setters; creating an
// object from a template only runs those setters.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Asset;

// Where a value came from, for error messages ("file: path: problem").
struct DecodeContext {
    std::string file;
    std::string path;
    std::vector<std::string>* errors = nullptr;
    // Relative object paths referenced by this template; checked once the tree is known.
    std::vector<std::string>* referencedPaths = nullptr;

    void error(const std::string& problem) const;
};

// Resolves relative object paths while a template is being instantiated.
struct InstanceContext {
    GameObject* root = nullptr;
    // Scenes have several roots; a path then starts with a root's name.
    const std::vector<GameObject*>* sceneRoots = nullptr;
    GameObject* resolve(const std::string& path) const;
};

// Maps objects of a cloned subtree to their copies.
struct CloneContext {
    std::unordered_map<const GameObject*, GameObject*> objects;
    GameObject* map(GameObject* original) const;
};

using FieldApply = std::function<void(void* target, InstanceContext&)>;

struct FieldInfo {
    std::string name;
    // Returns an empty function (and reports an error) when the value does not fit the field.
    std::function<FieldApply(const nlohmann::json&, DecodeContext&)> decode;
    std::function<void(void* dst, const void* src, CloneContext&)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<Asset>()> createAsset;
    // Field setters take a pointer to the registered type itself; these convert from the bases.
    std::function<void*(Component*)> fromComponent;
    std::function<void*(Asset*)> fromAsset;
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const;
    // Decodes an object of field values into one setter (errors for unknown fields).
    FieldApply decodeFields(const nlohmann::json& object, DecodeContext& ctx,
                            const std::vector<std::string>& ignoredKeys = {}) const;
    void copyFields(void* dst, const void* src, CloneContext& ctx) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    TypeInfo& add(TypeInfo info);
    void deferInheritance(std::type_index derived, std::type_index base,
                          std::function<FieldInfo(const FieldInfo&)> convert);

  private:
    void resolveInheritance() const;

    struct PendingBase {
        std::type_index derived;
        std::type_index base;
        std::function<FieldInfo(const FieldInfo&)> convert;
    };
    mutable std::vector<PendingBase> pending_;
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Names of enumeration values, for enums set by name in content.
class EnumRegistry {
  public:
    static EnumRegistry& instance();
    void add(std::type_index type, std::vector<std::pair<std::string, int>> values);
    const std::vector<std::pair<std::string, int>>* values(std::type_index type) const;

  private:
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> values_;
};

template <class E>
bool registerEnum(std::vector<std::pair<std::string, E>> values) {
    std::vector<std::pair<std::string, int>> ints;
    for (auto& [name, value] : values)
        ints.emplace_back(name, static_cast<int>(value));
    EnumRegistry::instance().add(typeid(E), std::move(ints));
    return true;
}

}  // namespace eng
