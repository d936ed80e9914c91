// Stands and crowd of the level generator: the stadium clone and its colours, the stand pieces
// laid around a field of any size, their draw batches, the fans, the goal flash and the
// player's colours.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/static_batching.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/field/goal_script.h"
#include "game/levels/fan_controller.h"
#include "game/levels/field_controller.h"
#include "game/levels/level_generator.h"
#include "game/levels/stadium.h"
#include "game/levels/warn_once.h"

namespace striker {
namespace {

// World-space limits for GetFanSpawnPoints. The comparisons are strict: a point exactly 2.5 from
// an accepted one still counts, while one at z = -5 or y = 10 does not.
constexpr float kFanNearDistance = 2.5f;
constexpr float kFanMinZ = -5.0f;
constexpr float kFanMaxY = 10.0f;

// Length along z of what an object draws (its own mesh, else everything below it).
float DrawnLength(eng::GameObject& object) {
    // An object with a renderer of its own is measured by that alone; its children are not looked
    // at.
    if (auto* r = object.getComponent<eng::MeshRenderer>())
        return r->bounds().size().z;
    eng::Bounds all;
    bool any = false;
    for (eng::MeshRenderer* r : object.getComponentsInChildren<eng::MeshRenderer>(true)) {
        // The first box is assigned rather than merged, so the default-constructed one takes no
        // part in the union.
        if (!any)
            all = r->bounds();
        else
            all.encapsulate(r->bounds());
        any = true;
    }
    // Zero means nothing is drawn, which FieldUnit takes as its cue to fall back to the chunk
    // length.
    return any ? all.size().z : 0.0f;
}

// A null piece gives a null clone, so the lists in SetStadium keep their slots when a stadium
// lacks a piece.
eng::GameObject* Clone(eng::GameObject* piece, eng::GameObject* parent) {
    if (!piece)
        return nullptr;
    return eng::instantiate(piece, parent ? &parent->transform() : nullptr);
}

void PlaceAt(eng::GameObject* piece, glm::vec3 position) {
    if (piece) {
        piece->setActive(true);
        piece->transform().setPosition(position);
    }
}

}  // namespace

// The member `stadium` is assigned only once the Stadium component is found, and the other stadium
// methods return early or fall back while it is null.
void LevelGenerator::BuildStadium(const Level& level, const LevelColors* scheme) {
    eng::GameObject* clone = eng::instantiate(level.stadium);
    Stadium* s = clone ? clone->getComponent<Stadium>() : nullptr;
    if (!s) {
        eng::log::error("Level ", level.name, " has no stadium");
        return;
    }
    stadium = s;
    if (scheme && !scheme->stadiumColors.empty()) {
        // The scheme gives a material name. If no such material is found, the renderers keep their
        // own.
        if (const auto* paint =
                eng::AssetDatabase::instance().find<eng::Material>(scheme->stadiumColors)) {
            for (eng::MeshRenderer* r : clone->getComponentsInChildren<eng::MeshRenderer>(true))
                r->setSharedMaterial(paint);
        }
    }
    // The stadium's sky is shown, tinted by the scheme.
    if (!s->skyBox.empty()) {
        if (const auto* sky = eng::AssetDatabase::instance().find<eng::Material>(s->skyBox))
            eng::RenderSettings::setSkybox(sky);
    }
    // Comes after setSkybox so that the tint lands on the sky now in use. The two property names
    // are tried in turn and only the first one present is set.
    if (scheme) {
        eng::Material* sky = eng::RenderSettings::skybox();
        if (sky->hasColor("_Tint"))
            sky->setColor("_Tint", scheme->skyBoxTintColor);
        else if (sky->hasColor("_SkyTint"))
            sky->setColor("_SkyTint", scheme->skyBoxTintColor);
    }
    // Copied as authored. For a modular stadium SetStadium later replaces the first point with one
    // that depends on the field's size.
    cameraStartPoint = s->ShowoffCameraStartPoint;
    bigGameCameraStartPoint = s->bigGameCameraStartPoint;
}

// Gives the plane scale at which a field plane is as long as one stand piece, which keeps field
// and stands in step.
float LevelGenerator::FieldUnit() const {
    const Stadium* s = stadium.get();
    if (!s || s->custom || !s->rightObject)
        return Var::CHUNK_LENGTH;
    const float length = DrawnLength(*s->rightObject.get());
    if (length <= 0.0f) {
        eng::log::error("The stadium's right stand piece draws nothing; using the chunk length");
        return Var::CHUNK_LENGTH;
    }
    // A plane at scale 1 spans twice the half size. With a half size of 5, for example, a piece 20
    // long gives 20 / 10 = 2.
    return length / (2.0f * Var::BASE_PLANE_HALF_SIZE);
}

// Reads the transforms of the field plane, the goal plane and the own goal, so these must be
// scaled and placed before the call. The totals are zeroed first, so an early return reports no
// stands.
void LevelGenerator::SetStadium() {
    standPieces_ = 0;
    standsHalfSize_ = glm::vec2(0.0f);
    Stadium* s = stadium.get();
    FieldController* field = fieldController.get();
    if (!s || !field)
        return;
    s->transform().setPosition(glm::vec3(0.0f));
    // A custom stadium is only moved to the origin; its pieces stay as built.
    if (s->custom)
        return;
    eng::GameObject* plane = field->fieldObject.get();
    const glm::vec3 planeScale = plane ? plane->transform().localScale() : glm::vec3(1.0f);
    const glm::vec3 goalPlaneScale =
        goalPlane ? goalPlane->transform().localScale() : glm::vec3(FieldUnit());

    // Sides: length + 1 clones and the stadium's own piece, from the own goal line on.
    std::vector<eng::GameObject*> rights, lefts;
    // The bound is inclusive: length 3 gives four clones, and with the original, which goes last,
    // five pieces a side.
    for (int i = 0; i <= field->length; ++i) {
        rights.push_back(Clone(s->rightObject.get(), s->rightParent.get()));
        lefts.push_back(Clone(s->leftObject.get(), s->leftParent.get()));
    }
    rights.push_back(s->rightObject.get());
    lefts.push_back(s->leftObject.get());
    // The right piece's length is the step for both sides and for the ends, so the layout relies
    // on all these pieces sharing it.
    const float c = s->rightObject ? DrawnLength(*s->rightObject.get()) : 0.0f;
    // Half the field plane's width in world units, so the side stands line its edges.
    const float X = planeScale.x * Var::BASE_PLANE_HALF_SIZE;
    float z = allyGoal ? allyGoal->transform().position().z : 0.0f;
    for (std::size_t i = 0; i < rights.size(); ++i, z += c) {
        PlaceAt(rights[i], glm::vec3(X, 0.0f, z));
        PlaceAt(lefts[i], glm::vec3(-X, 0.0f, z));
    }

    // Ends: corner, width - 1 clones, the stadium's own piece, corner.
    auto endList = [&](eng::GameObject* cornerLeft, eng::GameObject* piece,
                       eng::GameObject* cornerRight, eng::GameObject* parent) {
        // Null pieces stay in the list, so fronts and backs have equal length and one index serves
        // both. Width 3 gives five entries: corner, two clones, original, corner. Width 1 gives
        // three.
        std::vector<eng::GameObject*> list{cornerLeft};
        for (int i = 0; i < field->width - 1; ++i)
            list.push_back(Clone(piece, parent));
        list.push_back(piece);
        list.push_back(cornerRight);
        return list;
    };
    const auto fronts = endList(s->frontCornerLeftObject.get(), s->frontObject.get(),
                                s->frontCornerRightObject.get(), s->frontParent.get());
    const auto backs = endList(s->backCornerLeftObject.get(), s->backObject.get(),
                               s->backCornerRightObject.get(), s->backParent.get());
    // Half the field's length plus the full length of one goal plane. With field scale 6, goal
    // scale 1 and half size 5 this is (6 + 2) * 5 = 40, that is 30 + 10.
    const float D = (planeScale.z + 2.0f * goalPlaneScale.z) * Var::BASE_PLANE_HALF_SIZE;
    const glm::vec3 show = s->ShowoffCameraStartPoint;
    // The authored z is a distance beyond the end of the stands and becomes a position here: 10
    // with D = 40 gives -50. The result overwrites the input, so this must run once per stadium
    // clone.
    s->ShowoffCameraStartPoint = glm::vec3(show.x, show.y, -(show.z + D));
    cameraStartPoint = s->ShowoffCameraStartPoint;
    float x = -X;
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        PlaceAt(backs[i], glm::vec3(x, 0.0f, -D));
        PlaceAt(fronts[i], glm::vec3(x, 0.0f, D));
        // Corners stand on the field's edge and pieces are placed by their middle, so the first
        // step and the one into the last corner are half as long. With width 3, c = 10 and X = 15,
        // x runs through -15, -10, 0, 10, 15.
        const bool half = i == 0 || i + 2 >= fronts.size();
        x += half ? c * 0.5f : c;
    }
    auto count = [](const std::vector<eng::GameObject*>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [](eng::GameObject* g) { return g != nullptr; }));
    };
    // Counts the pieces that exist, originals and corners included; null slots are left out.
    standPieces_ = count(rights) + count(lefts) + count(fronts) + count(backs);
    standsHalfSize_ = glm::vec2(X, D);
}

void LevelGenerator::BatchChildren(eng::GameObject& parent) {
    // A merged batch is drawn or culled as a whole, so each stand piece (each child of a stand
    // side, each floodlight) gets batches of its own: its boxes cost one draw, and the pieces
    // out of view are culled as they would be unmerged. A whole side in one batch would draw
    // the pieces behind the camera too.
    for (eng::Transform* group : parent.transform().children()) {
        for (eng::Transform* piece : group->children())
            eng::staticBatch(piece->gameObject());
        // Whatever the group draws itself.
        eng::staticBatch(group->gameObject());
    }
}

// Walks the tree depth first and appends to fanSpawnPoints, so the caller must clear the list
// first. Of two points too close together the one met first stays, even when they lie in different
// branches.
void LevelGenerator::GetFanSpawnPoints(eng::GameObject& parent) {
    for (eng::Transform* child : parent.transform().children()) {
        eng::GameObject& object = child->gameObject();
        const glm::vec3 at = child->position();
        const bool near = std::any_of(fanSpawnPoints.begin(), fanSpawnPoints.end(), [&](auto& p) {
            return p && glm::distance(p->transform().position(), at) < kFanNearDistance;
        });
        if (object.compareTag("FanSpawnPoint") && at.z > kFanMinZ && at.y < kFanMaxY && !near)
            fanSpawnPoints.emplace_back(&object);
        // Descends whether or not the object itself was accepted, as points may sit below plain
        // grouping objects.
        if (!child->children().empty())
            GetFanSpawnPoints(object);
    }
}

void LevelGenerator::SpawnFans() {
    Stadium* s = stadium.get();
    ResourceManager* resources = The::resourceManager.get();
    // A maximum of zero or less turns the fans off without a warning.
    if (!s || s->maxFans <= 0)
        return;
    if (!resources || !resources->fan) {
        eng::log::error("No fan template; the stands stay empty");
        return;
    }
    fanSpawnPoints.clear();
    GetFanSpawnPoints(s->gameObject());
    // Random order: every point gets a uniform random sort key.
    std::vector<std::pair<float, eng::GameObject*>> keyed;
    for (auto& p : fanSpawnPoints)
        keyed.emplace_back(eng::Random::value(), p.get());
    if (keyed.empty())
        WarnOnce("Stadium ", s->name(), " has no fan spawn points; the stands stay empty");
    // Only the random keys are compared, so pointer values never influence the order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int lo = s->minFans, hi = s->maxFans;
    if (lo > hi) {
        WarnOnce("Stadium ", s->name(), ": minFans ", lo, " is above maxFans ", hi,
                 "; the range is swapped");
        std::swap(lo, hi);
    }
    // Capped by the number of points, so no point gets two fans: a draw of 8 with 5 points places
    // 5.
    const int count = std::min(eng::Random::range(lo, hi + 1), static_cast<int>(keyed.size()));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* point = keyed[static_cast<std::size_t>(i)].second;
        eng::GameObject* fan = eng::instantiate(resources->fan, point->transform().position(),
                                                glm::identity<glm::quat>(), &point->transform());
        if (!fan)
            break;
        // The fan is a child of its point, so a local identity rotation makes it face the way the
        // point does.
        fan->transform().setLocalRotation(glm::identity<glm::quat>());
        // Only fans with a controller are recorded in `fans`; others still stand in the stadium.
        if (auto* controller = fan->getComponent<FanController>())
            fans.emplace_back(controller);
    }
}

eng::Material* LevelGenerator::GoalFrameMaterial() const {
    GoalScript* script = goalScript.get();
    eng::MeshRenderer* frame = script ? script->goal.get() : nullptr;
    return frame ? frame->material() : nullptr;
}

eng::Routine LevelGenerator::GoalColorChange() {
    // The goal frame flashes white three times, 1/6 s each way in game time.
    eng::Material* frame = GoalFrameMaterial();
    if (!frame)
        co_return;
    // The colour found at the start is the one each flash returns to, so the routine must begin
    // while the frame has its resting colour.
    const eng::math::Color base = frame->color;
    const eng::math::Color white = eng::math::Color::white();
    for (int flash = 0; flash < 3; ++flash) {
        for (int way = 0; way < 2; ++way) {
            const eng::math::Color from = way == 0 ? base : white;
            const eng::math::Color to = way == 0 ? white : base;
            float t = 0.0f;
            while (t < 1.0f) {
                // At 60 frames a second each step adds 0.1, so one way takes ten frames. The clamp
                // makes the last step land exactly on the target colour. With a delta of zero the
                // colour holds and the routine waits.
                t = std::min(t + eng::Time::deltaTime() * 6.0f, 1.0f);
                // Fetched anew each frame because the goal may go away while the routine is
                // suspended. Without a material the timing simply runs on.
                if (eng::Material* m = GoalFrameMaterial())
                    m->color = eng::math::lerp(from, to, t);
                co_await eng::NextFrame{};
            }
        }
    }
}

}  // namespace striker
