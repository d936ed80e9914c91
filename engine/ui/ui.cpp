/*
 * Free functions through which other code queries and drives the interface. Pointer queries,
 * clicks and drawing are handed to UiSystem, while path lookup and the state dump walk the object
 * tree here. Queries use UiSystem::find() and give a neutral answer when there is no system. Paths
 * join object names with '/', and findByPath, objectPath and widgetState share that form, though
 * widgetState starts below its root.
 */
#include "engine/ui/ui.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {
namespace {

// Below `from`, following `rest` ("a/b/c"); `from` itself when rest is empty.
GameObject* follow(GameObject& from, std::string_view rest) {
    // The empty case covers a path of a single name, where the first match is itself the answer.
    if (rest.empty())
        return &from;
    Transform* t = from.transform().find(rest);
    return t ? &t->gameObject() : nullptr;
}

// Depth-first, every object named `name` below `root` (root included).
void collectNamed(GameObject& root, std::string_view name, std::vector<GameObject*>& out) {
    // A match does not end the descent, since an object of the same name deeper down may be the
    // one that has the rest of the path.
    if (root.name == name)
        out.push_back(&root);
    for (Transform* child : root.transform().children())
        collectNamed(child->gameObject(), name, out);
}

}  // namespace

bool pointerOverUi() {
    const UiSystem* s = UiSystem::find();
    return s && s->pointerOverUi();
}

bool pressStartedOnUi() {
    const UiSystem* s = UiSystem::find();
    return s && s->pressStartedOnUi();
}

GameObject* raycast(glm::vec2 screen) {
    UiSystem* s = UiSystem::find();
    if (!s)
        return nullptr;
    // Hits come topmost first, so the front one is what the user sees under the point.
    const std::vector<Graphic*> hits = s->raycastAll(screen);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool click(std::string_view path) {
    return UiSystem::instance().click(path);
}

GameObject* findByPath(std::string_view path) {
    // "/Screen/menu/play" is split into first "Screen" and rest "menu/play"; a path of slashes
    // alone names nothing.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);

    // Active matches win over inactive ones, so a live screen beats a hidden copy.
    std::vector<GameObject*> candidates;
    // Scene roots are gathered before objects under canvases, so among active matches a root wins.
    // An object can be listed twice, for instance a root that holds a canvas; this is harmless
    // because one entry is picked.
    for (GameObject* root : World::instance().roots()) {
        if (root->name == first && !root->isDestroyed()) {
            if (GameObject* go = follow(*root, rest))
                candidates.push_back(go);
        }
    }
    for (Canvas* canvas : World::instance().findObjectsOfType<Canvas>(true)) {
        std::vector<GameObject*> named;
        collectNamed(canvas->gameObject(), first, named);
        for (GameObject* n : named) {
            if (GameObject* go = follow(*n, rest))
                candidates.push_back(go);
        }
    }
    for (GameObject* go : candidates) {
        if (go->activeInHierarchy() && !go->isDestroyed())
            return go;
    }
    // With no active match the first candidate is returned, so a hidden screen can still be named;
    // callers that need an active object must check, as UiSystem::click does.
    return candidates.empty() ? nullptr : candidates.front();
}

// Climbs from the object to its root, putting each parent's name in front. Siblings may share a
// name, so a path need not be unique.
std::string objectPath(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

void buildDrawList() {
    if (UiSystem* s = UiSystem::find())
        s->buildDrawListOnce();
}

// Starts from an empty JSON object, so a root with no widgets gives {} and not null.
nlohmann::json widgetState(const GameObject& root) {
    nlohmann::json out = nlohmann::json::object();
    // The lambda receives itself as `self` because it cannot name itself to recurse. An inactive
    // object ends its whole branch.
    auto visit = [&](auto& self, const GameObject& go, const std::string& path) -> void {
        if (!go.activeInHierarchy())
            return;
        nlohmann::json w;
        if (auto* text = go.getComponent<Text>(); text && text->enabled())
            w["text"] = text->text;
        if (auto* image = go.getComponent<Image>(); image && image->enabled()) {
            // An image without a sprite writes null, which still makes the entry non-empty and so
            // keeps the image in the dump.
            w["sprite"] = image->sprite ? nlohmann::json(image->sprite->name) : nlohmann::json();
            if (image->imageType == Image::Type::Filled)
                w["fill"] = image->fillAmount;
        }
        if (auto* s = go.getComponent<Selectable>(); s && s->enabled())
            w["interactable"] = s->isInteractable();
        if (auto* toggle = go.getComponent<Toggle>(); toggle && toggle->enabled())
            w["isOn"] = toggle->isOn;
        // "active" is added after the emptiness test, otherwise plain containers would be listed
        // too. The root has an empty path and is left out; siblings with equal paths share a key,
        // and the later one replaces the earlier.
        if (!w.empty() && !path.empty()) {
            w["active"] = true;
            out[path] = std::move(w);
        }
        for (Transform* child : go.transform().children()) {
            const GameObject& c = child->gameObject();
            self(self, c, path.empty() ? c.name : path + "/" + c.name);
        }
    };
    visit(visit, root, "");
    return out;
}

}  // namespace eng::ui
