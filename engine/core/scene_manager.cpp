/*
 * Turns scene requests into a swap of the world's content. A request just fills pending_,
 * replacing an earlier one; activatePending() later checks that the scene can be read and
 * activates it, while loadNow() skips the request and activates directly. The build list is read
 * on first use and maps indices to names.
 */
#include "engine/core/scene_manager.h"
#include "engine/core/bounded_json.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/files.h"

namespace eng {

SceneManager& SceneManager::instance() {
    static SceneManager s;
    return s;
}

const std::vector<std::string>& SceneManager::buildScenes() {
    if (buildRead_)
        return build_;
    // Set before reading, so a missing or broken list is reported once and not read again until
    // reset().
    buildRead_ = true;
    const auto file = content::root() / "scenes" / "build.json";
    auto text = files::readAll(file, 1u << 20);
    auto json = text ? eng::json::parse(*text).value_or(nullptr) : nlohmann::json();
    if (!json.is_array()) {
        log::error(file.string(), ": expected a list of scene names");
        return build_;
    }
    for (const auto& name : json) {
        // Entries that are not strings take no index: ["A", 5, "B"] puts B at index 1.
        if (name.is_string())
            build_.push_back(name.get<std::string>());
    }
    return build_;
}

std::string SceneManager::sceneName(int index) {
    const auto& scenes = buildScenes();
    return index >= 0 && index < static_cast<int>(scenes.size())
               ? scenes[static_cast<std::size_t>(index)]
               : std::string();
}

int SceneManager::activeSceneIndex() {
    const auto& scenes = buildScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == active_)
            return static_cast<int>(i);
    }
    // The active scene is not in the build list, or none is active yet.
    return -1;
}

void SceneManager::loadScene(const std::string& name) {
    pending_ = std::make_shared<AsyncOperation>();
    pending_->scene_ = name;
    pending_->immediate_ = true;
}

void SceneManager::loadScene(int index) {
    const std::string name = sceneName(index);
    if (name.empty()) {
        log::error("No scene with index ", index, " in the build list");
        return;
    }
    loadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    pending_ = std::make_shared<AsyncOperation>();
    pending_->scene_ = name;
    return pending_;
}

// An immediate request passes both stages in one call. A background one stops after the first with
// progress 0.9, then activates in a later call once allowSceneActivation is true.
void SceneManager::activatePending() {
    if (!pending_)
        return;
    AsyncOperation& op = *pending_;
    if (!op.parsed_) {
        // Parsing is the expensive part of a load; it is cached, so later loads are instant.
        op.parsed_ = true;
        if (!TemplateCache::instance().scene(op.scene_)) {
            log::error("Can't load scene ", op.scene_);
            failed_ = op.scene_;
            op.failed_ = op.done_ = true;
            op.progress_ = 1.0f;
            pending_.reset();
            return;
        }
        op.progress_ = 0.9f;
        if (!op.immediate_)
            return;  // a background load activates in a later frame
    }
    if (!op.allowSceneActivation)
        return;
    // Holds the operation alive, as op refers into it and pending_ may be its last owner. Clearing
    // pending_ before activation lets code that runs during it request another scene without that
    // request being wiped.
    auto keep = pending_;
    pending_.reset();
    op.failed_ = !activate(op.scene_);
    if (op.failed_)
        failed_ = op.scene_;
    op.progress_ = 1.0f;
    op.done_ = true;
}

// Reports failure through the result alone; failed_ and a pending request stay as they are.
bool SceneManager::loadNow(const std::string& name) {
    return activate(name);
}

bool SceneManager::activate(const std::string& name) {
    // Looked up before anything is torn down, so a scene that can't be read leaves the current one
    // in place.
    const Template* scene = TemplateCache::instance().scene(name);
    if (!scene) {
        log::error("Can't load scene ", name);
        return false;
    }
    Engine::instance().notifySceneUnloading();
    World::instance().unloadScene();
    // The name and load time are set before the objects are created, so code run during
    // instantiation already sees the new scene and a scene clock starting at 0.
    active_ = name;
    Time::markSceneLoaded();
    trace::write("scene", {{"name", name}});
    instantiateScene(*scene);
    for (auto& listener : loadedListeners_)
        listener(name);
    return true;
}

// Listeners stay registered; the build list is read again on next use.
void SceneManager::reset() {
    pending_.reset();
    active_.clear();
    failed_.clear();
    build_.clear();
    buildRead_ = false;
}

}  // namespace eng
