#pragma once
// Builds clips and controllers from JSON the way content files are read, and an engine that
// starts empty for every test.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../core/fixture.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/assets/type_registry.h"

template <class T>
const T* addAsset(const char* type, const std::string& name, nlohmann::json fields,
                  std::vector<std::string>* errors = nullptr) {
    const eng::TypeInfo* info = eng::TypeRegistry::instance().find(type);
    std::unique_ptr<eng::Asset> asset = info->createAsset();
    asset->name = name;
    std::vector<std::string> local;
    eng::DecodeContext ctx{"test", name, errors ? errors : &local, nullptr};
    if (eng::FieldApply apply = info->decodeFields(fields, ctx)) {
        eng::InstanceContext none;
        apply(info->fromAsset(asset.get()), none);
    }
    const T* raw = static_cast<const T*>(asset.get());
    eng::AssetDatabase::instance().add(std::move(asset));
    return raw;
}

class AnimTest : public EngineTest {
  protected:
    // An object with an animator and a child "Box" that clips can move.
    eng::Animator* makeAnimated(const eng::AnimatorController* controller,
                                const std::string& name = "Dummy") {
        eng::GameObject* go = world.create(name);
        world.create("Box", &go->transform());
        auto* animator = go->addComponent<eng::Animator>();
        animator->controller = controller;
        return animator;
    }
};
