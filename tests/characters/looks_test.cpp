// How characters look: shirts on teammates and keepers, the glow and ring in real time, the
// draw order over the aim line.
#include "chars_fixture.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "game/meta/skins.h"

namespace striker {
namespace {

TEST_F(CharsTest, AShirtSkinReplacesTheBodyMaterialAndAKeeperWearsItOverItsKit) {
    ShirtSkin skin;
    skin.key = "Stripes";
    skin.material = eng::AssetDatabase::instance().find<eng::Material>("CharacterShirt");
    skin.color = eng::math::Color::red();
    ASSERT_NE(skin.material, nullptr);
    // The teammate's single material is replaced, so its shirt is at index 0. Both keepers keep
    // the kit at index 0 and get the shirt as a second material at index 1.
    for (const char* name : {"Friendly", "Goalie", "AllyGoalie"}) {
        SCOPED_TRACE(name);
        BaseControl* c = spawn(name, {0, 0, 0});
        // The kit is read before SetSkin, since afterwards there would be nothing to compare the
        // first material with.
        const eng::Material* kit = c->renderer->drawMaterial(0);
        c->SetSkin(skin);
        const bool keeper = std::string(name) != "Friendly";
        ASSERT_EQ(c->renderer->materialCount(), keeper ? 2u : 1u);
        EXPECT_EQ(c->renderer->drawMaterial(keeper ? 1 : 0)->color, eng::math::Color::red());
        if (keeper) {
            EXPECT_EQ(c->renderer->drawMaterial(0)->name, kit->name);
        }
        EXPECT_EQ(c->DumpJson()["shirt"], "Stripes");
    }
}

TEST_F(CharsTest, GlowAndRingReachTheirColoursInRealTimeWhileTheGameIsSlowed) {
    BaseControl* c = spawn("Enemy", {0, 0, 0});
    frames(1);
    eng::Time::setTimeScale(0.2f);
    c->HighlightPlayer(eng::math::Color::blue(), eng::math::Color::red());
    // Seventy frames are about 1.17 s of real time but only 0.23 s of game time at scale 0.2. A
    // fade that ran on game time would still be far from its colours.
    frames(70);
    EXPECT_EQ(c->circleRenderer->color, eng::math::Color::blue());
    EXPECT_EQ(c->renderer->drawMaterial(0)->getColor("_EmissionColor"), eng::math::Color::red());
    EXPECT_FALSE(c->circleColorChange);
    EXPECT_FALSE(c->emissionColorChange);
    // A blink runs until the next highlight stops it.
    c->BlinkAnimation(eng::math::Color::white(), eng::math::Color::green());
    frames(120);
    EXPECT_TRUE(c->blinkAnimation);
    // The blink must end inside this call, as no frame runs before the flag is read.
    c->HighlightPlayer(eng::math::Color::white(), eng::math::Color::black());
    EXPECT_FALSE(c->blinkAnimation);
    // The ring and the body must move to the new queue together, or one of them could be drawn on
    // the wrong side of the aim line.
    c->ChangeRenderQueue(4000);
    EXPECT_EQ(c->renderer->drawMaterial(0)->queue(), 4000);
    EXPECT_EQ(c->circleRenderer->drawMaterial(0)->queue(), 4000);
}

}  // namespace
}  // namespace striker
