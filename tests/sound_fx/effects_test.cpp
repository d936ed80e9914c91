// The pre-placed match effects, the ball's followers, the pool's effect objects and the small
// effect components.
#include "fixture.h"

#include "engine/assets/template.h"
#include "engine/core/scene_manager.h"
#include "engine/render/particle_system.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/effect_components.h"
#include "game/audio_fx/game_effect.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/the.h"

namespace striker {
namespace {

// Adds a hand-built ParticleControler to the sound and effects fixture, with its effects reachable
// by name.
class EffectsTest : public SoundFxTest {
  protected:
    // Builds the controller with five effects and returns it ready for use; the world owns the
    // objects.
    ParticleControler* controller() {
        // As content builds it: the fields are set before the creation step runs.
        world.beginBuild();
        eng::GameObject* root = world.create("ParticleControler");
        for (const char* name : {"light", "follow", "ground", "air", "trail"}) {
            effects[name] = world.create(name, &root->transform());
            effects[name]->addComponent<eng::ParticleSystem>();
        }
        // The first loop puts all five objects under the root. These three are then moved below
        // "follow", which has to exist by then, so that moving that one object carries them along.
        for (const char* name : {"ground", "air", "trail"})
            effects[name]->transform().setParent(&effects["follow"]->transform());
        auto* pc = root->addComponent<ParticleControler>();
        pc->collisionLight = effects["light"];
        pc->followBallObject = effects["follow"];
        pc->groundFollow = effects["ground"];
        pc->airFollow = effects["air"];
        pc->trail = effects["trail"];
        // Ends the build and lets the creation step run with the fields filled in. From here on
        // the effects are off and The::particleControler is set, without a frame having passed.
        world.endBuild();
        return pc;
    }
    // Filled by controller() and empty before it. Looking up an unlisted name would insert a null
    // pointer.
    std::map<std::string, eng::GameObject*> effects;
};

TEST_F(EffectsTest, EffectsStartOffAndTheBallIsInTheAirOnlyAboveTheLimit) {
    ParticleControler* pc = controller();
    EXPECT_EQ(The::particleControler.get(), pc);
    for (const char* name : {"light", "ground", "air", "trail"})
        EXPECT_FALSE(effects[name]->activeSelf()) << name;
    EXPECT_TRUE(effects["follow"]->activeSelf());

    frames(1);  // no ball: nothing follows
    EXPECT_FALSE(effects["trail"]->activeSelf());

    // The ball appears after the controller has already run a frame and is not handed to it, so
    // the controller has to pick it up by itself.
    eng::GameObject* ball = world.create("Ball");
    ball->addComponent<BallController>();
    struct Case {
        float height;
        bool air;
    };
    // The limit belongs to the ground: 0.6 is not yet in the air, 0.601 is. The last row comes
    // down from 3 to 0.6 to show that the effects switch back too.
    for (const Case c : {Case{0.2f, false}, Case{0.6f, false}, Case{0.601f, true}, Case{3, true},
                         Case{0.6f, false}}) {
        SCOPED_TRACE(c.height);
        ball->transform().setPosition({1, c.height, 5});
        frames(1);
        EXPECT_EQ(effects["air"]->activeSelf(), c.air);
        EXPECT_EQ(effects["ground"]->activeSelf(), !c.air);
        EXPECT_TRUE(effects["trail"]->activeSelf());
        EXPECT_EQ(effects["follow"]->transform().position(), glm::vec3(1, c.height, 5));
    }
    // The last row left the air effect off. A height of 2 would switch it on if the ball were
    // still followed, so staying off shows that the flag is obeyed.
    pc->followBall = false;
    ball->transform().setPosition({1, 2, 5});
    frames(1);
    EXPECT_FALSE(effects["air"]->activeSelf());
}

TEST_F(EffectsTest, ASecondContactMovesTheLightButTheFirstTimerStillSwitchesItOff) {
    ParticleControler* pc = controller();
    eng::Time::setTimeScale(0.2f);  // switch-offs run on the real clock
    // Starts a one-second timer, 60 frames on the real clock. On the scaled clock, at 0.2, the
    // same second would take 300 frames.
    pc->ShowParticle(pc->collisionLight, glm::vec3(1, 0, 2), 1.0f);
    EXPECT_TRUE(effects["light"]->activeSelf());
    frames(30);
    // The second contact comes at frame 30 and moves the light without extending its time: it is
    // still on at frame 59 and off at frame 61.
    pc->ShowParticle(pc->collisionLight, glm::vec3(-3, 0, 7), 1.0f);
    EXPECT_EQ(effects["light"]->transform().position(), glm::vec3(-3, 0, 7));
    frames(29);
    EXPECT_TRUE(effects["light"]->activeSelf());
    frames(2);  // one second after the first contact
    EXPECT_FALSE(effects["light"]->activeSelf());
    // Runs to frame 101, past frame 90 where a timer of the second contact would end, to show that
    // the light does not come back.
    frames(40);
    EXPECT_FALSE(effects["light"]->activeSelf());
}

TEST_F(EffectsTest, DelayedShowsWaitForTimeOrForTheTargetToComeNear) {
    ParticleControler* pc = controller();
    eng::GameObject* ball = world.create("Ball");
    eng::GameObject* hands = world.create("BallStartPosition");
    ball->transform().setPosition({0, 0, 5});
    // This overload waits for the ball to come near the second transform, which was left at its
    // starting position. At a distance of 5 nothing shows within 10 frames; at 1 the light appears
    // on the next frame, at the ball's place and not at the target's.
    pc->ShowParticleWithDelay(pc->collisionLight, &ball->transform(), &hands->transform(), 1.0f);
    frames(10);
    EXPECT_FALSE(effects["light"]->activeSelf());
    ball->transform().setPosition({0, 0, 1});
    frames(1);
    EXPECT_TRUE(effects["light"]->activeSelf());
    EXPECT_EQ(effects["light"]->transform().position(), glm::vec3(0, 0, 1));
    // Two frames more than the 60 that the one-second showing lasts.
    frames(62);
    EXPECT_FALSE(effects["light"]->activeSelf());

    // With a number in place of the target the wait is timed: 0.5 s is 30 frames, so the light is
    // off after 29 and on after 31.
    pc->ShowParticleWithDelay(pc->collisionLight, &ball->transform(), 0.5f, 1.0f);
    frames(29);
    EXPECT_FALSE(effects["light"]->activeSelf());
    frames(2);
    EXPECT_TRUE(effects["light"]->activeSelf());

    // A throwaway copy goes away for good.
    eng::GameObject* copy = eng::instantiate(effects["light"]);
    pc->ShowDestroyParticle(copy, glm::vec3(2, 0, 2), 0.5f);
    // The Ref turns empty when its object is destroyed, while the raw pointer would dangle. That
    // is why the check after the 32 frames asks kept and not copy.
    eng::Ref<eng::GameObject> kept = copy;
    EXPECT_TRUE(copy->activeSelf());
    frames(32);
    EXPECT_FALSE(kept);
}

TEST_F(EffectsTest, PooledEffectsEndAfterTheirLifetimeAndReuseTheirCopy) {
    ObjectPooling* p = pool();
    const eng::Prefab impact{"FxImpact"};
    ASSERT_TRUE(impact);
    GameEffectPooledObject* fx = p->GetEffectObject(impact, {2, 0, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(fx && fx->tempEffect);
    // Remembered so that the reuse below can be checked by identity: the same pointer means that
    // no new copy was made.
    eng::GameObject* copy = fx->tempEffect.get();
    EXPECT_TRUE(fx->gameObject().activeInHierarchy());
    EXPECT_EQ(copy->transform().position(), glm::vec3(2, 0, 3));
    EXPECT_FALSE(fx->gameEffect->particleSystems.empty());
    for (auto& ps : fx->gameEffect->particleSystems)
        EXPECT_TRUE(ps->isPlaying());
    // 59 and then 61 frames bracket the one-second lifetime. At its end the object and its copy
    // are switched off but not destroyed, which leaves them free for the next request.
    frames(59);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    frames(2);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    EXPECT_FALSE(copy->activeSelf());

    // The next impact takes the same object (first idle one) and its copy of the same effect.
    const int made = p->CreatedCount();
    GameEffectPooledObject* again = nullptr;
    // Each request takes an idle object, so the loop asks until fx comes round. The bound ends it
    // with a failed check, not an endless loop, if fx is never handed out.
    for (int i = 0; i < ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS && again != fx; ++i)
        again = p->GetEffectObject(impact, {0, 0, 9}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, fx);
    EXPECT_EQ(fx->tempEffect.get(), copy);
    EXPECT_EQ(copy->transform().position(), glm::vec3(0, 0, 9));
    // An unchanged count shows that the requests were served from objects the pool already had.
    EXPECT_EQ(p->CreatedCount(), made);
}

TEST_F(EffectsTest, SettingsOfTheWrongKindAreRefused) {
    ObjectPooling* p = pool();
    PooledObjectSettings plain;
    plain.position = {5, 5, 5};
    AudioPooledObject* sound = p->GetAudioObject({});
    // The objects are first obtained with settings of their own kind and then given the plain base
    // type, which audio and effect objects must report as an error.
    sound->Initialize(plain);
    EXPECT_TRUE(eng::log::contains("Audio settings got invalid settings", eng::log::Level::Error));
    GameEffectPooledObject* fx = p->GetEffectObject(PooledObjectGameEffectSettings{});
    fx->Initialize(plain);
    EXPECT_TRUE(eng::log::contains("Incorrect type of settings in Pooled Game Effect!",
                                   eng::log::Level::Error));
    // Besides logging, the refusal must leave the object where it was. The basic object below
    // accepts the same settings and does move to (5, 5, 5).
    EXPECT_NE(fx->transform().position(), glm::vec3(5, 5, 5));
    BasicPooledObject* basic = p->GetBasicObject(plain);
    EXPECT_EQ(basic->transform().position(), glm::vec3(5, 5, 5));
    EXPECT_EQ(basic->gameObject().name, "PooledObject");
}

TEST_F(EffectsTest, TheGameScenesEffectsAreAllThereAndOff) {
    ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
    frames(1);
    ParticleControler* pc = The::particleControler.get();
    ASSERT_TRUE(pc);
    const std::vector<std::pair<const char*, eng::GameObject*>> listed = {
        {"collisionLight", pc->collisionLight},
        {"collisionFriendly", pc->collisionFriendly},
        {"collisionEnemy", pc->collisionEnemy},
        {"collisionGoalie", pc->collisionGoalie},
        {"goalCollision", pc->goalCollision},
        {"landing", pc->landing},
        {"targetDestroyEffect", pc->targetDestroyEffect},
        {"celebration", pc->celebration},
        {"coinCollectParticle", pc->coinCollectParticle},
        {"cardOpenParticle", pc->cardOpenParticle},
        {"shopBuyParticle", pc->shopBuyParticle},
        {"shopAllBoughtParticle", pc->shopAllBoughtParticle},
        {"goldEffect", pc->goldEffect},
        {"shopNewEffect", pc->shopNewEffect},
        {"playLuckyLadder", pc->playLuckyLadder},
        {"luckyLadderTitle", pc->luckyLadderTitle},
        {"groundFollow", pc->groundFollow},
        {"airFollow", pc->airFollow},
        {"trail", pc->trail},
    };
    // The ball-following trail follows the ball the first striker holds from the start.
    const bool followsHeldBall = The::BallController && pc->followBall;
    // Everything listed has to exist and be off, apart from the trail and the ground effect while
    // a ball is held. airFollow gets no such exception, so a held ball has to count as being on
    // the ground.
    for (const auto& [name, go] : listed) {
        ASSERT_TRUE(go) << name;
        const bool follows = go == pc->trail.get() || go == pc->groundFollow.get();
        if (!(follows && followsHeldBall)) {
            EXPECT_FALSE(go->activeSelf()) << name;
        }
        // The trail need not contain a particle system; ballTrail is checked for it after the
        // loop.
        if (go != pc->trail.get()) {
            EXPECT_FALSE(go->getComponentsInChildren<eng::ParticleSystem>(true).empty()) << name;
        }
    }
    EXPECT_TRUE(pc->ballTrail);
    // The colour has to reach each particle system under collisionEnemy. That effect is switched
    // off at this point, so the search includes inactive objects.
    pc->SetCollisionColor({0.1f, 0.2f, 0.9f, 1});
    for (eng::ParticleSystem* ps :
         pc->collisionEnemy->getComponentsInChildren<eng::ParticleSystem>(true))
        EXPECT_EQ(ps->startColor.b, 0.9f);

    // The pool made at the first load serves the later ones.
    ObjectPooling* first = ObjectPooling::Instance.get();
    // The loads below compare against this pointer and its count, so a pool that was rebuilt or
    // grew with each scene would be noticed.
    ASSERT_TRUE(first);
    const int made = first->CreatedCount();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(2);
    }
    EXPECT_EQ(ObjectPooling::Instance.get(), first);
    EXPECT_EQ(first->CreatedCount(), made);
    // Inactive objects are counted as well, so a switched-off duplicate of the pool would also
    // show.
    EXPECT_EQ(world.findObjectsOfType<ObjectPooling>(true).size(), 1u);
}

TEST_F(EffectsTest, RemovalAfterTimeAndSteadyRotation) {
    eng::GameObject* spark = world.create("Spark");
    auto* timer = spark->addComponent<DestroyAfterTime>();
    timer->time = 0.5f;
    // On the real clock 0.5 s is 30 frames: the spark is there after 28 and gone after 32. At the
    // time scale of 0.1 set below, scaled time would need 300.
    timer->useUnscaledTime = true;
    eng::GameObject* coin = world.create("Coin");
    auto* spin = coin->addComponent<ObjectRotation>();
    spin->yAngle = 2.0f;
    eng::Ref<eng::GameObject> kept = spark;
    eng::Time::setTimeScale(0.1f);
    frames(28);
    EXPECT_TRUE(kept);
    frames(4);
    EXPECT_FALSE(kept);
    // 32 frames of 2 degrees each make 64. The slowed time scale does not reduce the angle, so the
    // step is taken per frame and not per second.
    EXPECT_NEAR(coin->transform().eulerAngles().y, 64.0f, 1e-2f);
}

}  // namespace
}  // namespace striker
