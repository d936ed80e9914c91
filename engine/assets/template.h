#pragma once
// Templates: object trees read from content once and instantiated by cloning the parsed tree.
// A template file holds one object node; a scene file holds {"objects": [nodes]}. A node:
//   {"name": "...", "tag": "...", "layer": 0, "active": true,
//    "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//    "components": [{"type": "TypeName", "enabled": true, "field": value, ...}],
//    "children": [nodes], "template": "OtherTemplate", "dontDestroyOnLoad": false}
// A node with "template" instantiates that template in place; its own entries override the
// template's root (components of a type already there get their fields set, others are added).
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/assets/type_registry.h"

namespace eng {

class GameObject;
class Transform;
class Template;

struct TemplateNode {
    struct ComponentSpec {
        const TypeInfo* type = nullptr;
        std::optional<bool> enabled;
        FieldApply apply;
    };
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    bool dontDestroyOnLoad = false;
    const Template* nested = nullptr;
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;

    std::string effectiveName() const;
};

class Template {
  public:
    std::string name;
    std::filesystem::path file;
    bool isScene = false;
    // A template's single object, or a scene's objects as the children of a nameless root.
    TemplateNode root;
};

class TemplateCache {
  public:
    static TemplateCache& instance();

    // Loaded and parsed on first request; nullptr (errors logged) when missing or broken.
    const Template* get(const std::string& name);
    const Template* scene(const std::string& name);
    bool exists(const std::string& name);
    // Parses content given in code (tests); errors are appended to `errors`.
    std::unique_ptr<Template> parse(const nlohmann::json& json, const std::string& name,
                                    const std::string& file, std::vector<std::string>* errors,
                                    bool isScene = false);
    // Errors of the last failed load of a template or scene by name.
    const std::vector<std::string>& errors(const std::string& name) const;
    void clear();

  private:
    const Template* load(const std::string& key, const std::filesystem::path& file, bool isScene);
    void indexTemplates();

    std::unordered_map<std::string, std::unique_ptr<Template>> loaded_;
    std::unordered_map<std::string, std::vector<std::string>> errors_;
    std::unordered_map<std::string, std::filesystem::path> index_;
    bool indexed_ = false;
};

// Instantiation. With a position and rotation the copy is placed there in world space; without,
// it keeps the template's local pose under `parent`.
GameObject* instantiate(const Template* source, Transform* parent = nullptr);
GameObject* instantiate(const Template* source, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Copies a live object with its registered field values; references into the copied subtree
// point at the copies.
GameObject* instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* instantiate(GameObject* original, glm::vec3 position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Creates a scene's objects as roots.
std::vector<GameObject*> instantiateScene(const Template& scene);

}  // namespace eng
