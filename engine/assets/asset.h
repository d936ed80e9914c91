#pragma once
// Data assets: named, read-only records made from content (levels, colour schemes, skins, stats,
// materials). All asset files under content/assets (and under each overlay folder's assets) are
// loaded together on first use, so assets may refer to each other by name in any order.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng {

class Asset {
  public:
    virtual ~Asset() = default;
    std::string name;
};

class AssetDatabase {
  public:
    static AssetDatabase& instance();

    template <class T>
    const T* find(std::string_view name) {
        if (auto* found = dynamic_cast<const T*>(findAny(name)))
            return found;
        return dynamic_cast<const T*>(provide(name, typeid(T)));
    }
    const Asset* findAny(std::string_view name);
    template <class T>
    std::vector<const T*> all() {
        ensureLoaded();
        std::vector<const T*> found;
        for (const auto& a : order_) {
            if (auto* t = dynamic_cast<const T*>(a))
                found.push_back(t);
        }
        return found;
    }
    // Adds an asset made in code (procedural meshes, built-in materials, tests).
    void add(std::unique_ptr<Asset> asset);
    // Errors met while loading the asset files (also logged).
    const std::vector<std::string>& errors() {
        ensureLoaded();
        return errors_;
    }
    void setRoot(std::filesystem::path root);
    // Reads the asset files now, if they have not been read, rather than on first use.
    void load() { ensureLoaded(); }

    // Assets made on demand by name when no content file defines them (procedural meshes and
    // textures, built-in materials). A provider returns nullptr for names or types it does not
    // make; what it returns must live for the rest of the process.
    using Provider = std::function<const Asset*(std::string_view name, const std::type_info& type)>;
    static bool addProvider(Provider provider);

  private:
    const Asset* provide(std::string_view name, const std::type_info& type);
    static std::vector<Provider>& providers();
    void ensureLoaded();
    void loadAll();

    std::filesystem::path root_;
    bool loaded_ = false;
    bool loading_ = false;
    std::unordered_map<std::string, std::unique_ptr<Asset>> byName_;
    std::vector<const Asset*> order_;
    std::vector<std::unique_ptr<Asset>> retired_;
    std::vector<std::string> errors_;
};

}  // namespace eng
