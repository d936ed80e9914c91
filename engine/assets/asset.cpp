/*
 * Keeps the process-wide table of named assets and fills it from JSON files on first use. Loading
 * takes two passes: the first creates an empty asset for each accepted entry and settles overlays
 * on the raw JSON, the second decodes the fields into those assets. Decoding may look up other
 * assets by name, which works because they exist by then. Assets that are replaced or dropped move
 * to retired_ instead of being freed, so raw pointers handed out earlier stay valid.
 */
#include "engine/assets/asset.h"
#include "engine/core/bounded_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/content_paths.h"
#include "engine/assets/type_registry.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {
namespace {
// 16 x 1,048,576 = 16,777,216 bytes, used as the limit both for reading a file and for parsing it.
constexpr std::size_t kMaxAssetFileBytes = 16u << 20;
}

AssetDatabase& AssetDatabase::instance() {
    static AssetDatabase db;
    return db;
}

// Clearing loaded_ makes the next lookup read the files again. Assets added from code leave the
// lookup too, and reloading does not bring them back. An empty root means the content search
// paths.
void AssetDatabase::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    loaded_ = false;
    // Assets stay alive: parsed templates and live objects may still point at them.
    for (auto& [name, asset] : byName_)
        retired_.push_back(std::move(asset));
    byName_.clear();
    order_.clear();
    errors_.clear();
}

// Does not trigger loading, so loadAll() can call it. A replacement goes to the end of order_:
// with A, B, adding a new A gives B, A.
void AssetDatabase::add(std::unique_ptr<Asset> asset) {
    const Asset* raw = asset.get();
    auto& slot = byName_[asset->name];
    if (slot) {
        // Something may still point at the asset being replaced, so it stays alive.
        std::erase(order_, slot.get());
        retired_.push_back(std::move(slot));
    }
    slot = std::move(asset);
    order_.push_back(raw);
}

// Looks only at the table. Providers are asked by find<T>(), which knows the wanted type.
const Asset* AssetDatabase::findAny(std::string_view name) {
    ensureLoaded();
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

// A function-local static is built on first call, so providers can be registered from static
// initialisers of other files, whatever order those run in.
std::vector<AssetDatabase::Provider>& AssetDatabase::providers() {
    static std::vector<Provider> list;
    return list;
}

bool AssetDatabase::addProvider(Provider provider) {
    providers().push_back(std::move(provider));
    return true;
}

// Providers are asked in order of registration and the first non-null answer wins.
const Asset* AssetDatabase::provide(std::string_view name, const std::type_info& type) {
    for (const Provider& p : providers()) {
        if (const Asset* a = p(name, type))
            return a;
    }
    return nullptr;
}

void AssetDatabase::ensureLoaded() {
    // Decoding an asset reference calls find(), which comes back here in the middle of loading.
    // Returning at once stops endless recursion and lets the lookup see the assets created so far.
    if (loaded_ || loading_)
        return;
    loading_ = true;
    loadAll();
    loading_ = false;
    // Set even when files had errors, so they are not tried again until setRoot() is called.
    loaded_ = true;
}

void AssetDatabase::loadAll() {
    // The root's files first (sorted), then each overlay's: an overlay entry naming an asset
    // that is already there replaces its fields, or with "merge": true appends to its lists.
    struct File {
        std::filesystem::path path;
        bool overlay = false;
    };
    std::vector<File> files;
    // An explicit root is used alone, without overlays. Otherwise the first search path is the
    // base and the later ones are overlays.
    const std::vector<std::filesystem::path> folders =
        root_.empty() ? content::searchPaths() : std::vector<std::filesystem::path>{root_};
    for (std::size_t f = 0; f < folders.size(); ++f) {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        // With an error code a missing or unreadable folder ends the loop instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(folders[f] / "assets", ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() == ".json")
                found.push_back(it->path());
        }
        // Directory order is unspecified, so sorting makes load order repeatable. It is done per
        // folder to keep overlay files after the base ones.
        std::sort(found.begin(), found.end());
        for (auto& path : found)
            files.push_back({std::move(path), f > 0});
    }

    struct Pending {
        Asset* asset;
        const TypeInfo* type;
        nlohmann::json fields;
        std::string file;
        std::string path;
    };
    std::vector<Pending> pending;
    // Holds positions rather than pointers, because pending may reallocate as it grows.
    std::unordered_map<std::string, std::size_t> pendingByName;
    auto fail = [&](const std::string& text) {
        errors_.push_back(text);
        log::error(text);
    };
    // First every asset is created, so that assets can name each other in any order.
    for (const auto& [file, overlay] : files) {
        auto text = files::readAll(file, kMaxAssetFileBytes);
        std::optional<nlohmann::json> parsed =
            text ? eng::json::parse(*text, {kMaxAssetFileBytes, 64}) : std::nullopt;
        if (!parsed) {
            fail(file.string() + ": cannot be read as JSON");
            continue;
        }
        const nlohmann::json& json = *parsed;
        // A file holds either an object with an "assets" list or a single asset, which is wrapped
        // as a list of one.
        nlohmann::json list = json.is_object() && json.contains("assets")
                                  ? json["assets"]
                                  : nlohmann::json::array({json});
        if (!list.is_array()) {
            fail(file.string() + ": \"assets\" must be a list");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto& entry = list[i];
            const std::string where = file.string() + ": [" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
                !entry.contains("name") || !entry["name"].is_string()) {
                fail(where + ": an asset needs a \"type\" and a \"name\"");
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            const std::string name = entry["name"].get<std::string>();
            const TypeInfo* info = TypeRegistry::instance().find(type);
            if (!info || !info->createAsset) {
                fail(where + ": unknown asset type '" + type + "'");
                continue;
            }
            const bool merge = entry.contains("merge") && entry["merge"] == true;
            // These keys steer loading and are not fields of the asset, so they must be gone
            // before decodeFields() sees the entry.
            entry.erase("type");
            entry.erase("name");
            entry.erase("merge");
            if (auto known = pendingByName.find(name); known != pendingByName.end()) {
                Pending& base = pending[known->second];
                // Only an overlay may name a known asset again, and only with the same type, since
                // the object has already been created.
                if (!overlay || base.type != info) {
                    fail(where + ": a second asset is named '" + name + "'");
                    continue;
                }
                if (!merge) {
                    // Replaces the whole set of fields: those the overlay leaves out go back to
                    // the type's defaults, not to the base file's values.
                    base.fields = std::move(entry);
                } else {
                    for (auto& [key, value] : entry.items()) {
                        // A base list [1, 2] merged with [3] becomes [1, 2, 3]. Other values are
                        // overwritten, and a key the base lacks starts as null and takes the
                        // overlay's value.
                        nlohmann::json& into = base.fields[key];
                        if (into.is_array() && value.is_array())
                            into.insert(into.end(), value.begin(), value.end());
                        else
                            into = value;
                    }
                }
                // Later decoding errors will name the overlay file, even for a field that came
                // from the base.
                base.file = file.string();
                continue;
            }
            // The name is in the table but not pending, so the asset was added from code before
            // loading. That one is kept.
            if (byName_.count(name)) {
                fail(where + ": a second asset is named '" + name + "'");
                continue;
            }
            std::unique_ptr<Asset> asset = info->createAsset();
            asset->name = name;
            Asset* raw = asset.get();
            add(std::move(asset));
            pendingByName[name] = pending.size();
            pending.push_back({raw, info, std::move(entry), file.string(), name});
        }
    }
    // Must wait until the first pass is over. A reference decoded here may point to an asset whose
    // own fields are not filled yet, which is fine for storing the pointer.
    for (Pending& p : pending) {
        DecodeContext ctx{p.file, p.path, &errors_, nullptr};
        if (FieldApply apply = p.type->decodeFields(p.fields, ctx)) {
            InstanceContext none;
            apply(p.type->fromAsset(p.asset), none);
        }
    }
}

}  // namespace eng
