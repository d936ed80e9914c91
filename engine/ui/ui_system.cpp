/*
 * Runs the interface each frame: places the canvases, routes the pointer and scripted clicks to
 * handlers, and builds the draw list. beginFrame lays out first, so hit tests use current
 * rectangles, then plays queued clicks and finally routes the real pointer. Hit testing and
 * drawing share the same walk, visit(), so masks, groups and order agree between what is seen and
 * what is hit. Press and drag state lives in members from pointer down to pointer up, and
 * resetPointer clears it. Handlers are held through Ref and checked again before each event,
 * because a handler may disable or destroy objects.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/model_preview.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_part.h"

namespace eng {
namespace {

ui::ScenePicker& scenePicker() {
    static ui::ScenePicker picker;
    return picker;
}

// Window-space clip rectangle; `none` when nothing clips.
struct Clip {
    bool none = true;
    glm::vec2 lo{0.0f}, hi{0.0f};

    // Touching edges count as empty here, while contains() includes the edges; the two tests serve
    // different purposes.
    bool empty() const { return !none && (hi.x <= lo.x || hi.y <= lo.y); }
    bool contains(glm::vec2 p) const {
        return none || (p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y);
    }
    // Narrows the current clip by one more rectangle. Nested masks therefore add up: 0 to 100 cut
    // by 50 to 150 leaves 50 to 100. Disjoint rectangles leave hi below lo, which empty() reports.
    Clip intersect(const UiRect& r) const {
        Clip c;
        c.none = false;
        c.lo = r.min();
        c.hi = r.max();
        if (!none) {
            c.lo = glm::max(c.lo, lo);
            c.hi = glm::min(c.hi, hi);
        }
        return c;
    }
    // Zeros stand for no clip. This cannot be confused with a real one, because visit() leaves a
    // branch as soon as its clip is empty.
    glm::vec4 asRect() const {
        if (none)
            return glm::vec4(0.0f);
        return {lo.x, lo.y, std::max(hi.x - lo.x, 0.0f), std::max(hi.y - lo.y, 0.0f)};
    }
};

// What an element inherits on the walk. It is passed by value, so a change made for one branch
// does not reach its siblings.
struct VisitState {
    float alpha = 1.0f;
    bool blocks = true;
    Clip clip;
    // This element's rect(), made from its parent's on the way down.
    UiRect rect;
};

// Walks an active subtree in draw order with the canvas groups and masks applied. `parent` is
// the rect() of the parent element; nullptr at the top, where it is looked up.
template <class F>
void visit(GameObject& go, VisitState state, const UiRect* parent, const F& onGraphic) {
    // An inactive object hides its whole subtree, so the walk need not look further down.
    if (!go.activeInHierarchy())
        return;
    const RectTransform* rt = ui::part<RectTransform>(go);
    if (!rt)
        state.rect = UiRect{};
    else
        state.rect = parent ? rt->rectIn(*parent) : rt->rect();
    // One pass over the components: groups and masks apply before this object's graphics.
    bool masked = false;
    bool graphics = false;
    for (const auto& c : go.components()) {
        if (!c->enabled())
            continue;
        const Component::UiPart part = c->uiPart();
        if (part == Component::UiPart::CanvasGroup) {
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and one group that does not block
            // raycasts unblocks everything below it. A group that ignores its parents starts again
            // from its own values.
            if (g->ignoreParentGroups) {
                state.alpha = g->alpha;
                state.blocks = g->blocksRaycasts;
            } else {
                state.alpha *= g->alpha;
                state.blocks = state.blocks && g->blocksRaycasts;
            }
        } else if (part == Component::UiPart::RectMask) {
            masked = true;
        } else if (part == Component::UiPart::Graphic) {
            graphics = true;
        }
    }
    if (masked) {
        if (rt) {
            // The mask cuts this object's own graphics as well as its children. Once nothing is
            // left, the branch can be neither drawn nor hit, so it is dropped.
            state.clip = state.clip.intersect(rt->screenRect());
            if (state.clip.empty())
                return;
        }
    }
    if (graphics) {
        for (const auto& c : go.components()) {
            if (c->uiPart() == Component::UiPart::Graphic && c->enabled())
                onGraphic(*static_cast<Graphic*>(c.get()), state);
        }
    }
    // Children come after the object's own graphics, so they are drawn over it, and later siblings
    // over earlier ones.
    for (Transform* child : go.transform().children())
        visit(child->gameObject(), state, &state.rect, onGraphic);
}

// Top down, handing each element its parent's rectangle so none is looked up again. Inactive
// elements wait: they were placed when made, and the first pass after they are shown again
// places them before they are drawn or hit.
void layoutSubtree(GameObject& go, const UiRect& parentRect) {
    if (!go.activeInHierarchy())
        return;
    RectTransform* rt = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    for (const auto& c : go.components()) {  // both in one pass over the components
        const Component::UiPart part = c->uiPart();
        if (part == RectTransform::kUiPart && !rt)
            rt = static_cast<RectTransform*>(c.get());
        else if (part == HorizontalLayoutGroup::kUiPart && !group)
            group = static_cast<HorizontalLayoutGroup*>(c.get());
    }
    // The order matters: the element is placed first, then its group arranges, and the walk goes
    // down last with the finished rectangle. An element without a RectTransform passes a default
    // rectangle on.
    if (rt)
        rt->applyLayoutIn(parentRect);
    if (group && group->enabled())
        group->arrange();
    const UiRect own = rt ? rt->rectIn(parentRect) : UiRect{};
    for (Transform* child : go.transform().children())
        layoutSubtree(child->gameObject(), own);
}

// Point in the convex quad of a graphic's corners (any 2D rotation and scale).
bool hits(const Graphic& g, const UiRect& rect, glm::vec2 screen) {
    const Transform& t = g.transform();
    const glm::mat4& m = t.localToWorldMatrix();
    // These zeros mean that local x and y do not tilt out of the screen plane and local z does not
    // shift the window position.
    if (m[0].z == 0.0f && m[1].z == 0.0f && m[2].x == 0.0f && m[2].y == 0.0f) {
        // Flat on the screen (turned about the view axis at most): window x, y depend on the
        // local x, y alone, so a 2 x 2 solve finds the point without inverting the matrix.
        const float a = m[0].x, b = m[1].x, c = m[0].y, d = m[1].y;
        // The determinant is zero when the element is scaled to nothing or squashed to a line;
        // there is no area to hit, and the division below would fail.
        const float det = a * d - b * c;
        if (det == 0.0f)
            return false;
        const glm::vec2 p = screen - glm::vec2(m[3]);
        // Inverts x = a * lx + b * ly, y = c * lx + d * ly. At scale 2 without rotation, p = (10,
        // 4) has det = 4 and gives the local point (5, 2).
        return g.hitsLocalPoint({(d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det}, rect);
    }
    const glm::vec3 local = t.inverseTransformPoint({screen.x, screen.y, t.position().z});
    return g.hitsLocalPoint({local.x, local.y}, rect);
}

// Climbs from `start` to the nearest object with an enabled handler that takes at least one event
// in `mask`, so a press on a label reaches the button above it. A null start gives null.
Component* findHandler(GameObject* start, unsigned mask) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && (h->pointerEvents() & mask))
                return c.get();
        }
    }
    return nullptr;
}

PointerHandler* handlerOf(const Ref<Component>& c) {
    return dynamic_cast<PointerHandler*>(c.get());
}

// Asked again before each event, since the handler may have been disabled or destroyed after it
// was chosen at pointer down.
bool takes(const Ref<Component>& c, unsigned mask) {
    PointerHandler* h = handlerOf(c);
    return h && c->isActiveAndEnabled() && (h->pointerEvents() & mask);
}

}  // namespace

UiSystem& UiSystem::instance() {
    return Engine::instance().ensureSystem<UiSystem>();
}

UiSystem* UiSystem::find() {
    return Engine::instance().system<UiSystem>();
}

UiSystem::~UiSystem() {
    // The list may point at objects of this run; the renderer must not draw it after a reset.
    UiDrawList::current().clear();
}

// A canvas already in the list is not added twice, or it would be laid out and drawn twice.
void UiSystem::addCanvas(Canvas* canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.get() == canvas)
            return;
    }
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

// Active root canvases by rising sortingOrder, so the last is on top. Nested canvases are left out
// because the walk from their root reaches them. The result is a member refilled by each call, so
// code looping over it must not cause another call.
const std::vector<Canvas*>& UiSystem::orderedCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*>& out = ordered_;
    out.clear();
    for (const Ref<Canvas>& c : canvases_) {
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c.get());
    }
    // An insertion sort: stable like the order it keeps, and no scratch storage for a handful.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // The strict comparison leaves equal canvases in the order they were added: orders 2, 0,
        // 2, 1 become 0, 1, 2, 2 with the first 2 still ahead of the second.
        for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
    return out;
}

void UiSystem::layout() {
    for (Canvas* canvas : orderedCanvases()) {
        // The canvas is placed before its rectangle is read, as everything below is measured from
        // that rectangle.
        canvas->placeOnScreen();
        GameObject& root = canvas->gameObject();
        const UiRect own = canvas->rectTransform().rect();
        if (HorizontalLayoutGroup* group = ui::part<HorizontalLayoutGroup>(root);
            group && group->enabled())
            group->arrange();
        for (Transform* child : root.transform().children())
            layoutSubtree(child->gameObject(), own);
    }
}

std::vector<Graphic*> UiSystem::raycastAll(glm::vec2 screen) {
    std::vector<Graphic*> found;
    raycastInto(screen, found);
    return found;
}

void UiSystem::raycastInto(glm::vec2 screen, std::vector<Graphic*>& found) {
    found.clear();
    for (Canvas* canvas : orderedCanvases()) {
        visit(canvas->gameObject(), {}, nullptr, [&](Graphic& g, const VisitState& st) {
            // The cheap tests run first, and the point is taken into local space for the graphics
            // that remain. Transparency plays no part, so an invisible graphic with raycastTarget
            // set still catches the pointer.
            if (g.raycastTarget && st.blocks && st.clip.contains(screen) &&
                hits(g, st.rect, screen))
                found.push_back(&g);
        });
    }
    std::reverse(found.begin(), found.end());  // drawn last is on top
}

void UiSystem::beginFrame() {
    layout();
    auto& clicks = Input::clicks();
    // The queue is taken over before any click runs, so a click queued by a handler goes into the
    // emptied queue and does not disturb this loop.
    const std::vector<std::string> scripted = std::move(clicks);
    clicks.clear();
    for (const std::string& path : scripted)
        click(path);
    routePointer();
}

void UiSystem::resetPointer() {
    pressTarget_.reset();
    dragTarget_.reset();
    dragging_ = false;
    eligibleForClick_ = false;
    pressActive_ = false;
}

// Turns this frame's pointer state into handler events. Press, drag and release are separate steps
// in that order, so a press and release within one frame still gives both down and up.
void UiSystem::routePointer() {
    const glm::vec2 pos = Input::pointerPosition();
    raycastInto(pos, under_);
    const std::vector<Graphic*>& under = under_;
    overUi_ = !under.empty();
    // The topmost interface graphic wins even if it handles nothing; the scene is asked when no
    // graphic lies under the pointer.
    auto pick = [&](glm::vec2 at, const std::vector<Graphic*>& hitList) -> GameObject* {
        if (!hitList.empty())
            return &hitList.front()->gameObject();
        return scenePicker() ? scenePicker()(at) : nullptr;
    };
    PointerEvent event;
    event.position = pos;
    event.pressPosition = pressPosition_;
    event.delta = pos - lastPosition_;

    // Cleared when the pointer is idle and not at release, so pressStartedOnUi() still answers for
    // the press during the frame it ends.
    if (!Input::pointerHeld() && !Input::pointerUp() && !Input::pointerDown())
        pressOnUi_ = false;

    if (Input::pointerDown()) {
        // Drops whatever an earlier press left behind before the new one is recorded.
        resetPointer();
        pressActive_ = true;
        pressOnUi_ = overUi_;
        // Both positions start at the press point, so the press frame has no movement and cannot
        // start a drag while the threshold is above zero.
        pressPosition_ = lastPosition_ = pos;
        event.pressPosition = pos;
        event.delta = {0.0f, 0.0f};
        GameObject* start = pick(pos, under);
        // Press and drag targets are found separately from the same object, so a button inside a
        // scroll view can take the press while the view takes the drag.
        pressTarget_ = findHandler(start, pointer::Down | pointer::Click);
        dragTarget_ = findHandler(start, pointer::BeginDrag | pointer::Drag | pointer::EndDrag);
        eligibleForClick_ = true;
        if (takes(pressTarget_, pointer::Down))
            handlerOf(pressTarget_)->handlePointerDown(event);
        if (PointerHandler* d = handlerOf(dragTarget_))
            d->handleInitializePotentialDrag(event);
    }

    if (pressActive_ && (Input::pointerHeld() || Input::pointerUp())) {
        // Distance is measured from the press point, not from the last frame, so a slow movement
        // adds up to a drag.
        if (!dragging_ && dragTarget_ && glm::length(pos - pressPosition_) >= kDragThreshold) {
            dragging_ = true;
            event.dragging = true;
            if (takes(dragTarget_, pointer::BeginDrag))
                handlerOf(dragTarget_)->handleBeginDrag(event);
            // A drag taken by something else (a scroll view behind a button) cancels the press.
            if (pressTarget_ && pressTarget_.get() != dragTarget_.get()) {
                // The pressed handler gets its up event now, so it can leave its pressed state;
                // with the target dropped, the release sends it neither a second up nor a click.
                if (takes(pressTarget_, pointer::Up))
                    handlerOf(pressTarget_)->handlePointerUp(event);
                pressTarget_.reset();
                eligibleForClick_ = false;
            }
        }
        // A pointer that rests during a drag sends no drag events. The frame that starts the drag
        // can send begin and drag together.
        if (dragging_ && pos != lastPosition_ && takes(dragTarget_, pointer::Drag)) {
            event.dragging = true;
            handlerOf(dragTarget_)->handleDrag(event);
        }
    }

    if (pressActive_ && Input::pointerUp()) {
        event.dragging = dragging_;
        // A copy, because a handler can lead to resetPointer(), for instance through a scene
        // unload, which clears the member.
        Ref<Component> pressed = pressTarget_;
        if (takes(pressed, pointer::Up))
            handlerOf(pressed)->handlePointerUp(event);
        if (eligibleForClick_ && pressed) {
            // A click needs the release to resolve to the same handler, not the same graphic:
            // pressing a button's label and releasing on its icon counts.
            const Component* releasedOn =
                findHandler(pick(pos, under), pointer::Down | pointer::Click);
            if (releasedOn == pressed.get() && takes(pressed, pointer::Click))
                handlerOf(pressed)->handlePointerClick(event);
        }
        // End comes after up and click, and dragging_ ensures it is sent for a drag that really
        // began.
        if (dragging_ && takes(dragTarget_, pointer::EndDrag))
            handlerOf(dragTarget_)->handleEndDrag(event);
        resetPointer();
    }
    // Updated last, since the delta and the movement test above compare with the previous frame's
    // position.
    lastPosition_ = pos;
}

// Scripted click on a named object. It needs no pointer position and does no hit test, so an
// object covered by another can still be clicked.
bool UiSystem::click(std::string_view path) {
    GameObject* go = ui::findByPath(path);
    if (!go) {
        log::error("click '", path, "': no such object");
        return false;
    }
    if (!go->activeInHierarchy()) {
        log::warning("click '", path, "': the object is not active; nothing was clicked");
        return false;
    }
    // A Selectable is pressed directly, and its refusal is reported as false; the pointer events
    // below are for objects without one.
    if (auto* selectable = go->getComponent<Selectable>()) {
        if (!selectable->press()) {
            log::warning("click '", path, "': not interactable; nothing was clicked");
            return false;
        }
        return true;
    }
    // The search climbs, so the handler may sit on a parent of the named object, while the event
    // position is the centre of the named object itself.
    Component* target = findHandler(go, pointer::Down | pointer::Up | pointer::Click);
    if (!target) {
        log::error("click '", path, "': the object takes no clicks");
        return false;
    }
    PointerEvent event;
    event.scripted = true;
    if (const RectTransform* rt = go->getComponent<RectTransform>())
        event.position = event.pressPosition = rt->screenRect().center();
    const Ref<Component> alive(target);
    auto* h = dynamic_cast<PointerHandler*>(target);
    // Read before the first call, because the handler may be destroyed by its own down event;
    // `alive` guards the later calls for the same reason.
    const unsigned mask = h->pointerEvents();
    if (mask & pointer::Down)
        h->handlePointerDown(event);
    if (alive && (mask & pointer::Up))
        h->handlePointerUp(event);
    if (alive && (mask & pointer::Click))
        h->handlePointerClick(event);
    return true;
}

void UiSystem::render() {
    buildDrawListOnce();
}

// Forgets the press in progress, so a release after the change of scene does not reach handlers
// chosen before it.
void UiSystem::sceneUnloading() {
    resetPointer();
    pressOnUi_ = false;
}

void UiSystem::buildDrawListOnce() {
    if (builtFrame_ == Time::frameCount())
        return;
    // Marked before building, so a request that arrives during the build returns at once.
    builtFrame_ = Time::frameCount();
    buildDrawList(UiDrawList::current());
}

void UiSystem::buildDrawList(UiDrawList& list) {
    list.clear();
    // Laid out again because handlers and game code may have moved or shown elements since
    // beginFrame.
    layout();
    for (Canvas* canvas : orderedCanvases()) {
        visit(canvas->gameObject(), {}, nullptr, [&](Graphic& g, const VisitState& st) {
            const RectTransform* rt = g.rectTransform();
            if (!rt)
                return;
            const glm::vec4 clip = st.clip.asRect();
            // A model preview is not made of interface triangles, so it gets its own command. That
            // also ends the current batch, which keeps it in its place in the draw order.
            if (ModelPreview* preview = g.asModelPreview()) {
                if (!preview->model)
                    return;
                const UiRect r = rt->screenRect();
                UiDrawCommand cmd;
                cmd.kind = UiDrawCommand::Kind::ModelPreview;
                cmd.model = preview->model;
                cmd.rect = {r.x, r.y, r.width, r.height};
                cmd.clip = clip;
                cmd.previewDistance = preview->distance;
                cmd.firstIndex = static_cast<std::uint32_t>(list.indices.size());
                list.commands.push_back(std::move(cmd));
                return;
            }
            const math::Color tint = g.stateTint();
            // Group and tint opacity multiply, so 0.5 and 0.5 leave 0.25. Fully transparent
            // graphics are skipped before their mesh is asked for.
            const float alpha = st.alpha * tint.a;
            if (alpha <= 0.0f || g.color.a <= 0.0f)
                return;
            const glm::mat4& m = g.transform().localToWorldMatrix();
            GraphicContext context;
            // The length of the matrix's x column is the horizontal scale, unaffected by rotation.
            context.pixelsPerUnit = glm::length(glm::vec2(m[0]));
            context.rect = &st.rect;
            const UiMesh& mesh = g.mesh(context);
            if (mesh.indices.empty())
                return;
            // Interface geometry is flat: only the x, y columns of the matrix matter.
            const std::vector<UiVertex>& placed = g.placedVertices(
                context, glm::vec2(m[0]), glm::vec2(m[1]), glm::vec2(m[3]), tint, alpha);
            // The list keeps its storage from frame to frame, so these copies allocate nothing
            // once it has grown to the screen's size.
            const auto base = static_cast<std::uint32_t>(list.vertices.size());
            list.vertices.insert(list.vertices.end(), placed.begin(), placed.end());
            const Texture* texture = g.mainTexture();
            const auto first = static_cast<std::uint32_t>(list.indices.size());
            list.indices.insert(list.indices.end(), mesh.indices.begin(), mesh.indices.end());
            // Mesh indices count from the mesh's own first vertex and must be shifted to its place
            // in the shared list: with base 100, 0, 1, 2 become 100, 101, 102.
            for (auto it = list.indices.begin() + first; it != list.indices.end(); ++it)
                *it += base;
            const auto count = static_cast<std::uint32_t>(mesh.indices.size());
            if (!list.commands.empty()) {
                UiDrawCommand& last = list.commands.back();
                // Extends the previous command when texture and clip match and its indices end
                // where these begin. Comparing with the last command alone keeps the draw order,
                // as joining an earlier one would move this graphic below those in between.
                if (last.kind == UiDrawCommand::Kind::Triangles && last.texture == texture &&
                    last.clip == clip && last.firstIndex + last.indexCount == first) {
                    last.indexCount += count;
                    return;
                }
            }
            UiDrawCommand cmd;
            cmd.texture = texture;
            cmd.firstIndex = first;
            cmd.indexCount = count;
            cmd.clip = clip;
            list.commands.push_back(std::move(cmd));
        });
    }
}

namespace ui {

// Replaces the previous picker; an empty one turns scene picking off, since routePointer tests it
// before calling.
void setScenePicker(ScenePicker picker) {
    scenePicker() = std::move(picker);
}

}  // namespace ui
}  // namespace eng
