/*
 * Turns JSON files into cached Template trees and turns those trees, or live objects, into new
 * GameObjects. TemplateCache finds and loads a file, Parser checks it and decodes component fields
 * into deferred setters, and Builder later creates the objects and runs those setters. Nested
 * templates are loaded recursively during parsing and shared by pointer, so the cache must outlive
 * every use of a Template. Creation and cloning both work in two passes: first all objects and
 * components, then field values, so that references can point anywhere in the new tree.
 */
#include "engine/assets/template.h"
#include "engine/core/bounded_json.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "engine/assets/codec.h"
#include "engine/assets/content_paths.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/platform/files.h"

namespace eng {
namespace {

constexpr std::size_t kMaxContentFileBytes = 16u << 20;
constexpr int kMaxNodeDepth = 64;
// Keys that Parser::component() reads itself, passed to decodeFields alongside the component's own
// fields.
const std::vector<std::string> kComponentKeys = {"type", "enabled"};

// Keys of the templates and scenes being parsed at this moment, outermost to innermost. If A nests
// B and B nests A, A is still in the set when B is parsed, which is how the cycle is noticed.
std::unordered_set<std::string>& loadingNow() {
    static std::unordered_set<std::string> names;
    return names;
}

const std::vector<TemplateNode>& nestedChildren(const TemplateNode& node) {
    static const std::vector<TemplateNode> none;
    return node.nested ? node.nested->root.children : none;
}

// Finds a node by a '/' path of names, looking through nested templates as well.
const TemplateNode* findNode(const TemplateNode& from, std::string_view path) {
    // For "Arm/Hand" the first pass matches "Arm" and leaves "Hand", the second matches "Hand" and
    // leaves nothing, so that node is returned. An empty path returns the starting node, and a
    // missing part ends the walk with null.
    const TemplateNode* current = &from;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        // Nested children come first and the first match is kept, so they win over the node's own
        // children of the same name.
        for (const auto* list : {&nestedChildren(*current), &current->children}) {
            for (const TemplateNode& child : *list) {
                if (!next && child.effectiveName() == part)
                    next = &child;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

// Reports problems through the shared DecodeContext and carries on, so one load can list many
// mistakes. A false result means this node or something below it failed; parse() judges by the
// error list instead.
class Parser {
  public:
    Parser(DecodeContext& ctx, std::vector<std::string>& paths) : ctx_(ctx), paths_(paths) {}

    bool node(const nlohmann::json& j, TemplateNode& out, const std::string& path, int depth,
              bool sceneRoot) {
        ctx_.path = path;
        // A template's root has depth 0 and a scene's objects start at 1, so depth 64 is still
        // accepted and 65 is refused.
        if (depth > kMaxNodeDepth) {
            ctx_.error("objects nested deeper than " + std::to_string(kMaxNodeDepth));
            return false;
        }
        if (!j.is_object()) {
            ctx_.error("expected an object node, got " + codec::kindOf(j));
            return false;
        }
        bool ok = true;
        // Resets the path first, because decoding components or children leaves ctx_.path pointing
        // at them and the message would name the wrong object.
        auto fail = [&](const std::string& problem) {
            ctx_.path = path;
            ctx_.error(problem);
            ok = false;
        };
        static const char* const xyz[] = {"x", "y", "z", "w"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            if (key == "name" || key == "tag") {
                if (!v.is_string()) {
                    fail(key + " must be a string");
                } else {
                    (key == "name" ? out.name : out.tag) = v.get<std::string>();
                }
            } else if (key == "layer") {
                // The integer test must come first, since get<int>() throws on a string or other
                // non-number.
                if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) {
                    fail("layer must be an integer 0-31");
                } else {
                    out.layer = v.get<int>();
                }
            } else if (key == "active" || key == "dontDestroyOnLoad") {
                if (!v.is_boolean()) {
                    fail(key + " must be a boolean");
                } else if (key == "active") {
                    out.active = v.get<bool>();
                } else if (!sceneRoot) {
                    // On other nodes the key is refused even when its value is false.
                    fail("only root objects of a scene can survive scene loads");
                } else {
                    out.dontDestroyOnLoad = v.get<bool>();
                }
            } else if (key == "position" || key == "scale") {
                glm::vec3 p(key == "scale" ? 1.0f : 0.0f);
                if (!codec::readFloats(v, &p[0], 3, xyz)) {
                    fail(key + " must be [x, y, z]");
                } else {
                    (key == "position" ? out.position : out.scale) = p;
                }
            } else if (key == "rotation") {
                float r[4] = {0, 0, 0, 1};
                // The element count picks the meaning: three numbers are Euler angles, four are a
                // quaternion.
                if (v.is_array() && v.size() == 3 && codec::readFloats(v, r, 3, xyz)) {
                    out.rotation = math::fromEuler({r[0], r[1], r[2]});
                } else if (v.is_array() && v.size() == 4 && codec::readFloats(v, r, 4, xyz)) {
                    // JSON puts w last while the glm constructor takes it first. Normalising turns
                    // [0, 0, 0, 2] into w = 1, the identity rotation.
                    out.rotation = glm::normalize(glm::quat(r[3], r[0], r[1], r[2]));
                } else {
                    fail("rotation must be Euler angles [x, y, z] or a quaternion [x, y, z, w]");
                }
            } else if (key == "template") {
                if (!v.is_string()) {
                    // The cycle test below has to precede get(): a template still being parsed is
                    // not in loaded_ yet, so get() would load it again and recurse without end.
                    fail("template must be a template name");
                } else if (loadingNow().count(v.get<std::string>())) {
                    fail("template '" + v.get<std::string>() + "' contains itself");
                } else if (!(out.nested = TemplateCache::instance().get(v.get<std::string>()))) {
                    // Reached when the name is unknown or when the nested file has errors of its
                    // own, so a broken template also breaks those that nest it.
                    fail("no usable template '" + v.get<std::string>() + "'");
                }
            } else if (key != "components" && key != "children") {
                // A misspelt key is an error, so it cannot silently leave a default in place.
                fail("unknown entry '" + key + "'");
            }
        }
        const std::string nodePath = path;
        if (j.contains("components")) {
            const auto& list = j["components"];
            if (!list.is_array()) {
                fail("components must be a list");
            } else {
                // The call stands left of && so that later components are still decoded and
                // reported after one has failed.
                for (const auto& spec : list)
                    ok = component(spec, out, nodePath) && ok;
            }
        }
        if (j.contains("children")) {
            const auto& list = j["children"];
            if (!list.is_array()) {
                fail("children must be a list");
            } else {
                // Sized once up front, so each recursive call can fill its element in place
                // without the vector moving.
                out.children.resize(list.size());
                for (std::size_t i = 0; i < list.size(); ++i) {
                    // An unnamed child is labelled by its index, so the third child of Body
                    // appears in messages as "Body/[2]". The label is not stored as the object's
                    // name.
                    const std::string childName = list[i].is_object() && list[i].contains("name") &&
                                                          list[i]["name"].is_string()
                                                      ? list[i]["name"].get<std::string>()
                                                      : "[" + std::to_string(i) + "]";
                    const std::string childPath =
                        nodePath.empty() ? childName : nodePath + "/" + childName;
                    ok = node(list[i], out.children[i], childPath, depth + 1, false) && ok;
                }
            }
        }
        return ok;
    }

  private:
    bool component(const nlohmann::json& spec, TemplateNode& out, const std::string& nodePath) {
        ctx_.path = nodePath;
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
            ctx_.error("a component needs a \"type\" name");
            return false;
        }
        const std::string type = spec["type"].get<std::string>();
        ctx_.path = nodePath + ":" + type;
        const TypeInfo* info = TypeRegistry::instance().find(type);
        // A type can be registered and still have no factory: assets, plain structs and abstract
        // components have none.
        if (!info || !info->createComponent) {
            ctx_.error(info ? "type " + type + " is not a component"
                            : "unknown component type '" + type + "'");
            return false;
        }
        TemplateNode::ComponentSpec c;
        c.type = info;
        if (spec.contains("enabled")) {
            if (!spec["enabled"].is_boolean()) {
                ctx_.error("enabled must be a boolean");
                return false;
            }
            c.enabled = spec["enabled"].get<bool>();
        }
        // decodeFields reports through ctx_.errors, so comparing the count before and after shows
        // whether this component failed. It is added to the node either way, as parse() discards
        // the whole tree on any error.
        const std::size_t errorsBefore = ctx_.errors->size();
        c.apply = info->decodeFields(spec, ctx_, kComponentKeys);
        out.components.push_back(std::move(c));
        return ctx_.errors->size() == errorsBefore;
    }

    DecodeContext& ctx_;
    std::vector<std::string>& paths_;
};

// Owns nothing. The setter belongs to the Template and the context to the Builder, so both must
// live until finish() has run.
struct PendingApply {
    const FieldApply* apply;
    void* target;
    const InstanceContext* context;
};

// Creates objects while queueing their field setters, then finish() runs the queue. The deques
// matter: recursion adds contexts while outer calls still hold references to earlier ones, and a
// deque's emplace_back leaves those references valid where a vector could move the elements.
struct Builder {
    std::deque<InstanceContext> contexts;
    std::vector<PendingApply> applies;
    std::deque<std::vector<GameObject*>> sceneRoots;

    GameObject* buildTemplate(const Template& t, Transform* parent) {
        // Each nested instance gets its own context with its own root. The root is filled in only
        // after the subtree is built, which is early enough because setters wait for finish().
        InstanceContext& ctx = contexts.emplace_back();
        GameObject* go = buildNode(t.root, parent, ctx);
        ctx.root = go;
        return go;
    }

    GameObject* buildNode(const TemplateNode& n, Transform* parent, InstanceContext& ctx) {
        // A nested template is built completely first, then the node's own entries override it.
        // Entries the node leaves out keep the nested values: a node that sets only position keeps
        // the nested tag, layer and scale.
        GameObject* go = n.nested ? buildTemplate(*n.nested, parent)
                                  : World::instance().create(n.name.value_or("GameObject"), parent);
        if (n.name)
            go->name = *n.name;
        if (n.tag)
            go->tag = *n.tag;
        if (n.layer)
            go->setLayer(*n.layer);
        Transform& t = go->transform();
        if (n.position)
            t.setLocalPosition(*n.position);
        if (n.rotation)
            t.setLocalRotation(*n.rotation);
        if (n.scale)
            t.setLocalScale(*n.scale);
        for (const auto& spec : n.components) {
            Component* c = nullptr;
            // On a nested instance, a spec adjusts the first component of exactly that type, and
            // one is added only if none exists. On a plain node each spec adds a component, so two
            // specs of one type give two components.
            if (n.nested) {
                for (const auto& existing : go->components()) {
                    if (!c && std::type_index(typeid(*existing)) == spec.type->type) {
                        c = existing.get();
                    }
                }
            }
            if (!c)
                c = go->attach(spec.type->createComponent());
            if (spec.enabled)
                c->setEnabled(*spec.enabled);
            // fromComponent yields the void pointer of the concrete type that the setters cast
            // back to. Passing the Component pointer itself could give a wrong address when the
            // base is not at offset zero.
            if (spec.apply)
                applies.push_back({&spec.apply, spec.type->fromComponent(c), &ctx});
        }
        for (const TemplateNode& child : n.children)
            buildNode(child, &t, ctx);
        if (n.active)
            go->setActive(*n.active);
        if (n.dontDestroyOnLoad)
            World::instance().dontDestroyOnLoad(go);
        return go;
    }

    void finish() {
        // Setters run in queue order. A nested template queues its own before the enclosing node
        // adds its overrides, so if the template sets speed 3 and the node sets 5, the value ends
        // at 5.
        for (const PendingApply& p : applies) {
            (*p.apply)(p.target, const_cast<InstanceContext&>(*p.context));
        }
    }
};

// First pass of a copy: creates the objects and fresh components, leaving registered fields at
// their defaults. It records each original object with its copy in cc.objects and each component
// pair in pairs, which cloneLive needs for the second pass.
void cloneTree(GameObject& src, Transform* parent, CloneContext& cc,
               std::vector<std::pair<Component*, Component*>>& pairs) {
    GameObject* go = World::instance().create(src.name, parent);
    cc.objects[&src] = go;
    go->tag = src.tag;
    go->setLayer(src.layer());
    const Transform& st = src.transform();
    go->transform().setLocalPosition(st.localPosition());
    go->transform().setLocalRotation(st.localRotation());
    go->transform().setLocalScale(st.localScale());
    for (const auto& c : src.components()) {
        const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(*c)));
        // The component is left out of the copy, and the rest of the object is still copied.
        if (!info || !info->createComponent) {
            log::error("Cannot copy a component of '", src.name, "' whose type is not registered");
            continue;
        }
        Component* copy = go->attach(info->createComponent());
        copy->setEnabled(c->enabled());
        pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : st.children())
        cloneTree(child->gameObject(), &go->transform(), cc, pairs);
    go->setActive(src.activeSelf());
}

}  // namespace

// The node's own name wins, then that of the nested template's root, followed through further
// nesting, and last the name an unnamed object is created with. Reference paths are matched
// against this result.
std::string TemplateNode::effectiveName() const {
    if (name)
        return *name;
    if (nested)
        return nested->root.effectiveName();
    return "GameObject";
}

TemplateCache& TemplateCache::instance() {
    static TemplateCache c;
    return c;
}

// Only paths are gathered here; files are parsed on demand. Overlays added after this has run are
// not seen until clear() resets indexed_.
void TemplateCache::indexTemplates() {
    indexed_ = true;
    // Folders weakest first: within one folder two files of one name are an error; an overlay
    // folder's template replaces the root's of the same name.
    for (const auto& folder : content::searchPaths()) {
        std::unordered_map<std::string, std::filesystem::path> inFolder;
        std::error_code ec;
        const auto dir = folder / "templates";
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".json")
                continue;
            const std::string stem = it->path().stem().string();
            // inFolder starts empty for each folder, so only a clash within one folder is an
            // error. The file met first is kept, and directory iteration has no fixed order.
            if (inFolder.count(stem)) {
                log::error("Two templates are named ", stem, ": ", inFolder[stem].string(), " and ",
                           it->path().string());
                continue;
            }
            inFolder[stem] = it->path();
            // Plain assignment lets a stronger folder overwrite the entry of a weaker one.
            index_[stem] = it->path();
        }
    }
}

bool TemplateCache::exists(const std::string& name) {
    if (!indexed_)
        indexTemplates();
    return index_.count(name) > 0;
}

// Failures are cached as null too, so a missing or broken template is reported on the first
// request and later calls quietly return null until clear().
const Template* TemplateCache::get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end())
        return it->second.get();
    if (!exists(name)) {
        errors_[name] = {"no template named '" + name + "'"};
        log::error("No template named '", name, "'");
        loaded_[name] = nullptr;
        return nullptr;
    }
    return load(name, index_[name], false);
}

const Template* TemplateCache::scene(const std::string& name) {
    // The prefix keeps a scene and a template of the same name apart in loaded_ and errors_.
    const std::string key = "scene:" + name;
    if (auto it = loaded_.find(key); it != loaded_.end())
        return it->second.get();
    const std::filesystem::path relative = std::filesystem::path("scenes") / (name + ".json");
    // If no folder has the scene, the path under the root is used, so load() fails with a message
    // naming a concrete file.
    return load(key, content::find(relative).value_or(content::root() / relative), true);
}

// Stores an outcome for the key in every case: the template if there were no errors, otherwise
// null plus the error list.
const Template* TemplateCache::load(const std::string& key, const std::filesystem::path& file,
                                    bool isScene) {
    std::vector<std::string> errors;
    std::unique_ptr<Template> t;
    auto text = files::readAll(file, kMaxContentFileBytes);
    if (!text) {
        errors.push_back(file.string() + ": cannot be read");
        log::error(errors.back());
    } else {
        std::string why;
        std::optional<nlohmann::json> json =
            eng::json::parse(*text, {kMaxContentFileBytes, 64}, &why);
        if (!json) {
            errors.push_back(file.string() + ": " + why);
            log::error(errors.back());
        } else {
            // The key must be present for exactly the duration of parse(), because nested
            // templates are loaded inside that call and check against it.
            loadingNow().insert(key);
            // Drops the six characters of "scene:", so "scene:Arena" gives the template name
            // "Arena".
            t = parse(*json, isScene ? key.substr(6) : key, file.string(), &errors, isScene);
            loadingNow().erase(key);
        }
    }
    errors_[key] = errors;
    loaded_[key] = errors.empty() ? std::move(t) : nullptr;
    return loaded_[key].get();
}

std::unique_ptr<Template> TemplateCache::parse(const nlohmann::json& json, const std::string& name,
                                               const std::string& file,
                                               std::vector<std::string>* errors, bool isScene) {
    std::vector<std::string> localErrors;
    std::vector<std::string>& errs = errors ? *errors : localErrors;
    // A caller's list may already hold errors, so success is judged by whether it has grown.
    // Without a list, errors are gathered locally and still lead to a null result.
    const std::size_t before = errs.size();
    std::vector<std::string> paths;
    DecodeContext ctx{file, "", &errs, &paths};
    Parser parser(ctx, paths);
    auto t = std::make_unique<Template>();
    t->name = name;
    t->file = file;
    t->isScene = isScene;
    if (isScene) {
        if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
            ctx.error("a scene needs an \"objects\" list");
            return nullptr;
        }
        const auto& objects = json["objects"];
        // A scene's objects hang below a placeholder root, which instantiateScene() skips and
        // which lets findNode() resolve paths beginning with any top-level object.
        t->root.children.resize(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const std::string n = objects[i].is_object() && objects[i].contains("name") &&
                                          objects[i]["name"].is_string()
                                      ? objects[i]["name"].get<std::string>()
                                      : "[" + std::to_string(i) + "]";
            parser.node(objects[i], t->root.children[i], n, 1, true);
        }
    } else {
        parser.node(json, t->root, "", 0, false);
    }
    // Checked only after the whole tree exists, because a reference may name an object that comes
    // later in the file.
    for (const std::string& path : paths) {
        if (!findNode(t->root, path)) {
            ctx.path = "";
            ctx.error("broken reference to object '" + path + "'");
        }
    }
    if (errs.size() != before)
        return nullptr;
    return t;
}

// The list is also empty for a name that was never requested, so an empty result alone does not
// mean the template loaded.
const std::vector<std::string>& TemplateCache::errors(const std::string& name) const {
    static const std::vector<std::string> none;
    auto it = errors_.find(name);
    return it == errors_.end() ? none : it->second;
}

// Destroys the templates, so every Template pointer handed out earlier dangles afterwards. Prefabs
// hold only a name and look it up again on their next use.
void TemplateCache::clear() {
    loaded_.clear();
    errors_.clear();
    index_.clear();
    indexed_ = false;
}

const Template* Prefab::get() const {
    return name.empty() ? nullptr : TemplateCache::instance().get(name);
}

namespace {
// position and rotation come as a pair: either both are null or both are set, as only position is
// tested before both are dereferenced. A null source is logged and gives null.
GameObject* build(const Template* source, Transform* parent, const glm::vec3* position,
                  const glm::quat* rotation) {
    if (!source) {
        log::error("Cannot instantiate a missing template");
        return nullptr;
    }
    World& world = World::instance();
    world.beginBuild();
    Builder b;
    GameObject* go = b.buildTemplate(*source, parent);
    // Replaces the position and rotation from the template's root, while its scale is kept. This
    // happens before any field setter runs.
    if (position)
        go->transform().setPositionAndRotation(*position, *rotation);
    b.finish();
    world.endBuild();
    return go;
}
}  // namespace

GameObject* instantiate(const Template* source, Transform* parent) {
    return build(source, parent, nullptr, nullptr);
}

GameObject* instantiate(const Template* source, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent) {
    return build(source, parent, &position, &rotation);
}

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    return instantiate(prefab.get(), parent);
}

GameObject* instantiate(const Prefab& prefab, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent) {
    return instantiate(prefab.get(), position, rotation, parent);
}

namespace {
// Second half of a copy: once cloneTree has made every object, the fields are copied with cc,
// whose map from originals to copies is complete by then. Copying fields during the first pass
// would meet objects that have no copy yet.
GameObject* cloneLive(GameObject* original, Transform* parent, const glm::vec3* position,
                      const glm::quat* rotation) {
    if (!original) {
        log::error("Cannot copy a missing object");
        return nullptr;
    }
    World& world = World::instance();
    world.beginBuild();
    CloneContext cc;
    std::vector<std::pair<Component*, Component*>> pairs;
    cloneTree(*original, parent, cc, pairs);
    GameObject* go = cc.objects[original];
    if (position)
        go->transform().setPositionAndRotation(*position, *rotation);
    for (auto& [src, dst] : pairs) {
        const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(*src)));
        // The lookup cannot fail here, since cloneTree pairs only components whose type it found
        // registered. Both pointers are converted because the copy functions cast from the
        // concrete type.
        info->copyFields(info->fromComponent(dst), info->fromComponent(src), cc);
    }
    world.endBuild();
    return go;
}
}  // namespace

GameObject* instantiate(GameObject* original, Transform* parent) {
    return cloneLive(original, parent, nullptr, nullptr);
}

GameObject* instantiate(GameObject* original, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent) {
    return cloneLive(original, parent, &position, &rotation);
}

// All top-level objects share one context whose sceneRoots points at the growing list. Setters run
// only after the loop, so they see the full list even when the first object refers to the last.
std::vector<GameObject*> instantiateScene(const Template& scene) {
    World& world = World::instance();
    world.beginBuild();
    Builder b;
    std::vector<GameObject*>& roots = b.sceneRoots.emplace_back();
    InstanceContext& ctx = b.contexts.emplace_back();
    ctx.sceneRoots = &roots;
    for (const TemplateNode& node : scene.root.children)
        roots.push_back(b.buildNode(node, nullptr, ctx));
    b.finish();
    world.endBuild();
    // Returns a copy, as the list itself belongs to the Builder and goes away with it.
    return roots;
}

}  // namespace eng
