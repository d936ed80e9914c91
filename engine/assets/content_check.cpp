/*
 * Validates a content folder by loading it through the same singletons the game uses and
 * collecting every complaint as text. Data flows from the sorted file lists into TemplateCache,
 * whose stored errors are copied into one Problems list, then through the registered checks, and
 * last from the log. Because run() repoints and clears those shared singletons, template pointers
 * obtained before it no longer hold. The registered checks come after templates and scenes, so
 * they can rely on both having been attempted.
 */
#include "engine/assets/content_check.h"
#include "engine/core/bounded_json.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/asset.h"
#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng::contentCheck {
namespace {

// A function-local static is built on first use, so addCheck can be called from another file's
// static initialiser whatever order those run in.
std::map<std::string, Check>& checks() {
    static std::map<std::string, Check> c;
    return c;
}

// A missing or unreadable folder sets ec and ends the loop, giving an empty or partial list
// instead of an exception. Sorting makes reports independent of directory order.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void checkTemplates(const std::filesystem::path& root, Problems& problems) {
    std::map<std::string, std::filesystem::path> seen;
    for (const auto& file : jsonFiles(root / "templates")) {
        const std::string name = file.stem().string();
        // Templates are looked up by stem alone, so a/Crate.json and b/Crate.json collide. The
        // first path stays in the map and the second is only reported, not loaded.
        if (auto [it, added] = seen.emplace(name, file); !added) {
            problems.push_back("two templates are named '" + name + "': " + it->second.string() +
                               " and " + file.string());
            continue;
        }
        if (!TemplateCache::instance().get(name)) {
            for (const auto& e : TemplateCache::instance().errors(name))
                problems.push_back(e);
        }
    }
}

void checkScenes(const std::filesystem::path& root, Problems& problems) {
    const auto dir = root / "scenes";
    std::set<std::string> scenes;
    for (const auto& file : jsonFiles(dir)) {
        // This is the list of scene names read below, not a scene itself.
        if (file.filename() == "build.json")
            continue;
        const std::string name = file.stem().string();
        scenes.insert(name);
        if (!TemplateCache::instance().scene(name)) {
            // The prefix must match the key TemplateCache::scene() stores its errors under.
            for (const auto& e : TemplateCache::instance().errors("scene:" + name))
                problems.push_back(e);
            problems.push_back((dir / (name + ".json")).string() + ": scene cannot be loaded");
        }
    }
    const auto buildFile = dir / "build.json";
    auto text = files::readAll(buildFile, 1u << 20);
    // An unreadable file and malformed JSON both end up as null here, so the array test below
    // reports either one.
    auto build = text ? eng::json::parse(*text).value_or(nullptr) : nlohmann::json();
    if (!build.is_array()) {
        problems.push_back(buildFile.string() + ": expected a list of scene names");
        return;
    }
    for (const auto& name : build) {
        // The type test comes first because get<std::string>() throws on a non-string entry.
        if (!name.is_string() || !scenes.count(name.get<std::string>()))
            problems.push_back(buildFile.string() + ": no scene " + name.dump());
    }
}

}  // namespace

bool addCheck(const std::string& name, Check check) {
    checks()[name] = std::move(check);
    return true;
}

std::vector<std::string> templateNames(const std::filesystem::path& root) {
    std::vector<std::string> names;
    for (const auto& file : jsonFiles(root / "templates"))
        names.push_back(file.stem().string());
    return names;
}

Problems run(const std::filesystem::path& root) {
    Engine::instance().shutdown();
    content::setRoot(root);
    // Dropping the cached index makes the next lookup scan the new root.
    TemplateCache::instance().clear();
    AssetDatabase::instance().setRoot(root);
    log::clearEntries();

    Problems problems;
    if (!std::filesystem::is_directory(root)) {
        problems.push_back(root.string() + ": no content folder");
        return problems;
    }
    for (const auto& e : AssetDatabase::instance().errors())
        problems.push_back(e);
    checkTemplates(root, problems);
    checkScenes(root, problems);
    for (const auto& [name, check] : checks())
        check(problems);
    Engine::instance().shutdown();

    // Anything logged as an error while loading is a content problem as well.
    std::set<std::string> known(problems.begin(), problems.end());
    // A file that cannot be read or parsed is both stored in the cache's errors and logged; the
    // set keeps such a text from being listed twice.
    for (const auto& entry : log::entries()) {
        if (entry.level == log::Level::Error && known.insert(entry.text).second)
            problems.push_back(entry.text);
    }
    return problems;
}

}  // namespace eng::contentCheck
