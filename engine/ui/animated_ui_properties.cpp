// Interface properties that clip tracks can animate: screen fades and tints, label colours and
// slides. Registered at start-up, before content clips are read and checked.
//   "CanvasGroup.alpha"                   group opacity (screens fade with it)
//   "Image.color", "Text.color"           RGBA tint; "Image.color.a", "Text.color.a" alpha only
//   "RectTransform.anchoredPosition"      x, y in canvas units
#include "engine/anim/animated_property.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

using Blend = AnimatedProperty::Blend;

template <class G>
void addGraphicColor(const std::string& type) {
    AnimatedProperties::add({type + ".color", 4, Blend::Linear,
                             [](GameObject& go, float* v) {
                                 auto* g = go.getComponent<G>();
                                 if (!g)
                                     return false;
                                 v[0] = g->color.r, v[1] = g->color.g, v[2] = g->color.b,
                                 v[3] = g->color.a;
                                 return true;
                             },
                             [](GameObject& go, const float* v) {
                                 if (auto* g = go.getComponent<G>())
                                     g->color = {v[0], v[1], v[2], v[3]};
                             }});
    // Alpha alone, so a fade leaves the tint that code or content chose.
    AnimatedProperties::add({type + ".color.a", 1, Blend::Linear,
                             [](GameObject& go, float* v) {
                                 auto* g = go.getComponent<G>();
                                 if (!g)
                                     return false;
                                 v[0] = g->color.a;
                                 return true;
                             },
                             [](GameObject& go, const float* v) {
                                 if (auto* g = go.getComponent<G>())
                                     g->color.a = v[0];
                             }});
}

bool registerUiProperties() {
    AnimatedProperties::add({"CanvasGroup.alpha", 1, Blend::Linear,
                             [](GameObject& go, float* v) {
                                 auto* g = go.getComponent<CanvasGroup>();
                                 if (!g)
                                     return false;
                                 v[0] = g->alpha;
                                 return true;
                             },
                             [](GameObject& go, const float* v) {
                                 if (auto* g = go.getComponent<CanvasGroup>())
                                     g->alpha = v[0];
                             }});
    addGraphicColor<Image>("Image");
    addGraphicColor<Text>("Text");
    AnimatedProperties::add({"RectTransform.anchoredPosition", 2, Blend::Linear,
                             [](GameObject& go, float* v) {
                                 auto* rt = go.getComponent<RectTransform>();
                                 if (!rt)
                                     return false;
                                 v[0] = rt->anchoredPosition.x, v[1] = rt->anchoredPosition.y;
                                 return true;
                             },
                             [](GameObject& go, const float* v) {
                                 // Through the setter, so the pose shows this frame.
                                 if (auto* rt = go.getComponent<RectTransform>())
                                     rt->setAnchoredPosition({v[0], v[1]});
                             }});
    return true;
}

[[maybe_unused]] const bool registered = registerUiProperties();

}  // namespace
}  // namespace eng
