/*
 * Draws one cell of the shop strip and passes presses on to the controller. SetState is the entry
 * point: it takes a skin key, shows the model for the shop's current tab, then settles the state
 * from the saved selection and ownership, with Disable covering the model of a locked skin. The
 * button finds its controller through its parents and takes the tab type and background sprites
 * from it, so the controller's shopType must be set before SetState runs.
 */
#include "game/meta/shop_skin_button.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/core/var.h"
#include "game/meta/shop_controller.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/widget_helpers.h"

namespace striker {
namespace {

using widgets::Show;

using B = ShopSkinButton;
// Registration happens as a side effect of initialising this constant. The strings are the names
// the members are registered under, so they are separate from the C++ names and do not follow a
// rename.
[[maybe_unused]] const bool registered =
    eng::reflect<B>("ShopSkinButton")
        .field("key", &B::key)
        .field("image", &B::image)
        .field("outline", &B::outline)
        .field("meshShirt", &B::meshShirt)
        .field("ballMeshFilter", &B::ballMeshFilter)
        .field("ballMeshRenderer", &B::ballMeshRenderer)
        .field("hatMeshFilter", &B::hatMeshFilter)
        .field("hatMeshRenderer", &B::hatMeshRenderer)
        .field("disabledText", &B::disabledText)
        .field("animator", &B::animator) &&
    eng::ui::registerCall<B>("ShopSkinButton.Pressed", &B::Pressed);

// Where a hat sits inside its button, in the preview model's units.
constexpr float kHatDepth = -5.7f;
// Scales a catalogue offset down to model units: a shopOffsetPos of 50 raises the hat by 0.5.
constexpr float kHatOffsetScale = 0.01f;

// Works on a copy, so dressing one button never alters the catalogue's material or another button.
// The base must not be null, which callers check first; a null texture keeps the one the base has.
std::shared_ptr<eng::Material> Dressed(const eng::Material* base, const eng::Texture* texture) {
    auto m = std::make_shared<eng::Material>(*base);
    if (texture)
        m->mainTexture = texture;
    return m;
}

}  // namespace

ShopController* ShopSkinButton::Shop() const {
    return gameObject().getComponentInParent<ShopController>(true);
}

void ShopSkinButton::ShowOnly(ShopType type) {
    Show(ballMeshRenderer, type == ShopType::Ball);
    Show(meshShirt, type == ShopType::Shirt);
    Show(hatMeshRenderer, type == ShopType::Hats);
}

void ShopSkinButton::SetState(const std::string& skinKey, bool isSelected) {
    key = skinKey;
    // Buttons are reused for other skins, so text left by an earlier state is hidden first; the
    // default hat or a locked skin turns it on again below.
    if (eng::Text* t = disabledText.get())
        t->gameObject().setActive(false);
    if (eng::GameObject* o = outline.get())
        o->setActive(isSelected);
    ShopController* shop = Shop();
    // Without a controller the button falls back to balls and leaves its background sprite as it
    // was.
    const ShopType type = shop ? shop->shopType : ShopType::Ball;
    ShowOnly(type);
    switch (type) {
        case ShopType::Ball:
            if (const BallSkin* s = skins::FindBall(key)) {
                if (eng::MeshFilter* f = ballMeshFilter.get())
                    f->mesh = s->mesh;
                if (eng::MeshRenderer* r = ballMeshRenderer.get(); r && s->material)
                    r->setMaterial(Dressed(s->material, s->texture));
            }
            break;
        case ShopType::Shirt:
            if (const ShirtSkin* s = skins::FindShirt(key)) {
                if (eng::MeshRenderer* r = meshShirt.get(); r && s->material) {
                    auto m = Dressed(s->material, s->texture);
                    // Shirts also carry a colour of their own, set on the private copy before it
                    // is handed over.
                    m->color = s->color;
                    r->setMaterial(std::move(m));
                }
            }
            break;
        case ShopType::Hats:
            if (const HatSkin* s = skins::FindHat(key)) {
                if (eng::MeshFilter* f = hatMeshFilter.get())
                    f->mesh = s->mesh;
                if (eng::MeshRenderer* r = hatMeshRenderer.get()) {
                    if (s->material)
                        r->setMaterial(Dressed(s->material, s->texture));
                    r->transform().setLocalPosition(
                        {0.0f, s->shopOffsetPos * kHatOffsetScale, kHatDepth});
                }
                // The default entry among hats stands for wearing none, so a localized word is
                // shown on it.
                if (s->key == Var::BASE_SKIN_KEY) {
                    if (eng::Text* t = disabledText.get()) {
                        t->gameObject().setActive(true);
                        t->text = TesselLocalizedText::GetLocalizedValue(NONE);
                    }
                }
            }
            break;
    }
    eng::Image* background = image.get();
    // Selection is tested before ownership, because a selected skin would otherwise show as merely
    // Available.
    if (key == skins::Selected(type)) {
        state = ButtonState::Selected;
        if (background && shop)
            background->sprite = shop->selectedSprite;
    } else if (skins::Owns(type, key)) {
        state = ButtonState::Available;
        if (background && shop)
            background->sprite = shop->availableSprite;
    } else {
        state = ButtonState::Locked;
        // Has to come after the model and text are set up, since it hides all three renderers and
        // replaces the text with a question mark.
        Disable();
    }
}

void ShopSkinButton::Disable() {
    if (eng::Text* t = disabledText.get()) {
        t->gameObject().setActive(true);
        t->text = "?";
    }
    Show(ballMeshRenderer, false);
    Show(meshShirt, false);
    Show(hatMeshRenderer, false);
    ShopController* shop = Shop();
    if (eng::Image* background = image.get(); background && shop)
        background->sprite = shop->blockedSprite;
}

void ShopSkinButton::PlayBounce() {
    if (eng::Animator* a = animator.get())
        a->setTrigger("Bounce");
}

void ShopSkinButton::Pressed() {
    // Passes the whole button whatever its state, leaving it to SelectSkin to decide what a press
    // on a locked one does.
    if (ShopController* shop = Shop())
        shop->SelectSkin(*this);
}

}  // namespace striker
