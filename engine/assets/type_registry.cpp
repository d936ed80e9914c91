/*
 * Turns JSON objects into field setters for registered types and resolves the object references
 * used while objects are created or copied. decodeFields does the checking once and returns a
 * single function, which later writes the values into a new object; copyFields instead carries
 * values from one live object to another. Base-class fields are queued by deferInheritance and
 * merged into their derived types by the next find(), so the order of registration among related
 * types does not matter as long as all of them are added before that lookup.
 */
#include "engine/assets/type_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

void DecodeContext::error(const std::string& problem) const {
    std::string text = file + ": " + (path.empty() ? std::string("(root)") : path) + ": " + problem;
    if (errors)
        errors->push_back(text);
    log::error(text);
}

// In a scene the first path segment picks the root: "Door/Handle" takes the root named "Door" and
// searches it for "Handle", while plain "Door" returns the root itself. The first root with that
// name decides, so a failed search below it gives null without trying later roots.
GameObject* InstanceContext::resolve(const std::string& path) const {
    if (sceneRoots) {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* r : *sceneRoots) {
            if (r->name != first)
                continue;
            if (slash == std::string::npos)
                return r;
            Transform* t = r->transform().find(std::string_view(path).substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }
    if (!root)
        return nullptr;
    if (path.empty() || path == ".")
        return root;
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

GameObject* CloneContext::map(GameObject* original) const {
    auto it = objects.find(original);
    // References that point outside the cloned subtree keep their target.
    return it == objects.end() ? original : it->second;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

// Bad entries are reported and skipped, so the remaining fields still apply. ctx.path is extended
// for one field at a time and is back at its entry value on return.
FieldApply TypeInfo::decodeFields(const nlohmann::json& object, DecodeContext& ctx,
                                  const std::vector<std::string>& ignoredKeys) const {
    if (!object.is_object()) {
        ctx.error("expected an object of fields for " + name);
        return {};
    }
    std::vector<FieldApply> setters;
    const std::string base = ctx.path;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), it.key()) != ignoredKeys.end()) {
            continue;
        }
        const FieldInfo* f = field(it.key());
        if (!f) {
            ctx.error("unknown field '" + it.key() + "' of " + name);
            continue;
        }
        ctx.path = base + "." + it.key();
        // A failed decode gives an empty function, which must not be stored because calling it
        // would throw.
        if (FieldApply apply = f->decode(it.value(), ctx))
            setters.push_back(std::move(apply));
        ctx.path = base;
    }
    // The closure owns its setters and can run for many targets. Each target must point to the
    // registered type itself, since void* carries no check.
    return [setters = std::move(setters)](void* target, InstanceContext& ic) {
        for (const FieldApply& s : setters)
            s(target, ic);
    };
}

void TypeInfo::copyFields(void* dst, const void* src, CloneContext& ctx) const {
    for (const FieldInfo& f : fields)
        f.copy(dst, src, ctx);
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::deferInheritance(std::type_index derived, std::type_index base,
                                    std::function<FieldInfo(const FieldInfo&)> convert) {
    pending_.push_back({derived, base, std::move(convert)});
}

// Runs before each lookup and costs nothing once the queue is empty. An entry whose base is still
// unregistered at that moment is logged and dropped, not kept for later.
void TypeRegistry::resolveInheritance() const {
    // A base joins its own bases first, so resolve entries whose base has nothing pending.
    while (!pending_.empty()) {
        bool progress = false;
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const PendingBase& p = pending_[i];
            // With C from B and B from A queued, C waits until B has taken A's fields, so C then
            // receives both sets through B alone.
            const bool baseWaits =
                std::any_of(pending_.begin(), pending_.end(),
                            [&](const PendingBase& q) { return q.derived == p.base; });
            if (baseWaits)
                continue;
            auto d = byType_.find(p.derived);
            auto b = byType_.find(p.base);
            if (d != byType_.end() && b != byType_.end()) {
                // Base fields are converted to work on the derived type and placed first, so
                // copying runs through them before the type's own fields.
                std::vector<FieldInfo> joined;
                for (const FieldInfo& f : b->second->fields)
                    joined.push_back(p.convert(f));
                for (FieldInfo& f : d->second->fields)
                    joined.push_back(std::move(f));
                d->second->fields = std::move(joined);
            } else if (d != byType_.end()) {
                log::error("Content type ", d->second->name,
                           " names a base that is not registered");
            }
            // Erasing shifts the entries and invalidates p, so the scan starts again from the
            // beginning.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            progress = true;
            break;
        }
        // A full pass without progress means every remaining entry waits for another one. Clearing
        // the queue ends the loop, and those types keep the fields they have so far.
        if (!progress) {
            log::error("Content types inherit from each other in a cycle");
            pending_.clear();
        }
    }
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    resolveInheritance();
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    resolveInheritance();
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The TypeInfo lives on the heap, so the pointer in byType_ and the returned reference stay valid
// when the maps grow.
TypeInfo& TypeRegistry::add(TypeInfo info) {
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(owned);
    return *raw;
}

EnumRegistry& EnumRegistry::instance() {
    static EnumRegistry r;
    return r;
}

void EnumRegistry::add(std::type_index type, std::vector<std::pair<std::string, int>> values) {
    values_[type] = std::move(values);
}

const std::vector<std::pair<std::string, int>>* EnumRegistry::values(std::type_index type) const {
    auto it = values_.find(type);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace eng
