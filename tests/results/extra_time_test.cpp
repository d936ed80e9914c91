// The extra-time offer after a big game lost on the clock: it runs ten seconds of real time;
// watching buys more clock and the match goes on from its stage; refusing, letting it run out
// or an advertisement that gives nothing books the loss.
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/extra_time_screen.h"
#include "result_fixture.h"

namespace striker {
namespace {

enum class Answer { Wait, Refuse, Watch };

TEST_F(ResultTest, TheExtraTimeOfferEndsInMoreTimeOrInTheLoss) {
    struct Case {
        const char* name;
        AdsMode ads;
        Answer answer;
        bool offered;
        bool moreTime;
    };
    for (const Case c :
         {Case{"no advertisement", AdsMode::None, Answer::Wait, false, false},
          Case{"runs out", AdsMode::Grant, Answer::Wait, true, false},
          Case{"refused", AdsMode::Grant, Answer::Refuse, true, false},
          Case{"watched", AdsMode::Grant, Answer::Watch, true, true},
          Case{"watched, nothing given", AdsMode::Decline, Answer::Watch, true, false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        LocalService::instance().configure({"", c.ads});
        SaveData s;
        s.tutorialPassed = true;
        s.match = 3;
        s.gamesPlayedUntilBigGame = 3;
        GameLogic* logic = load(s);
        ASSERT_TRUE(logic->bigGame);
        Var::stage = 1;
        GameLogic::GameTime = 0.0f;
        end(Phase::OutOfBounds, 0);
        if (!c.offered) {
            ASSERT_TRUE(waitFor("GameOverScreen"));
            EXPECT_FALSE(MenuScreen::IsOpen("ExtraTimeScreen"));
            EXPECT_EQ(saved().difficultyDecrease, 5);
            TearDown();
            continue;
        }
        ASSERT_TRUE(waitFor("ExtraTimeScreen"));
        auto* offer = dynamic_cast<ExtraTimeScreen*>(MenuScreen::GetByName("ExtraTimeScreen"));
        ASSERT_TRUE(offer);
        const auto* offered = offer->rewardTime->gameObject().getComponent<eng::Text>();
        EXPECT_EQ(offered ? offered->text : "", "+30 SEC");
        switch (c.answer) {
            case Answer::Wait:
                // Slowed game time does not slow the offer.
                eng::Time::setTimeScale(0.25f);
                frames(seconds(5.0f));
                EXPECT_NEAR(offer->timerImage->fillAmount, 0.5f, 0.03f);
                frames(seconds(4.8f));
                EXPECT_TRUE(MenuScreen::IsOpen("ExtraTimeScreen"));
                EXPECT_EQ(Var::saveData.difficultyDecrease, 0);
                break;
            case Answer::Refuse:
                offer->SkipReward();
                break;
            case Answer::Watch:
                offer->ExtraTimerRewardedAd();
                break;
        }
        if (c.moreTime) {
            // The scene reloads into the next play of the same match.
            const eng::Ref<GameLogic> played(logic);
            for (int i = 0; i < seconds(5.0f) && played; ++i)
                frames(1);
            ASSERT_FALSE(played);
            frames(2);
            EXPECT_EQ(GameLogic::GameTime, Tessel::gameConfig().extra_time_rewarded_ad);
            EXPECT_EQ(Var::stage, 1);
            EXPECT_EQ(saved().difficultyDecrease, 0);
            EXPECT_TRUE(GameLogic::extraTimeRewarded);
            // Bought once per match: the next loss on the clock goes straight to the result.
            EXPECT_FALSE(The::GameLogic->IsRewardedAdReady());
        } else {
            // Run out, the offer gives way to the result at once (after its close).
            ASSERT_TRUE(waitFor("GameOverScreen", c.answer == Answer::Wait ? 0.6f : 5.0f));
            EXPECT_FALSE(MenuScreen::IsOpen("ExtraTimeScreen"));
            EXPECT_EQ(text(result()->loseStateTitle), "YOU LOSE");
            EXPECT_EQ(Var::stage, 0);
            EXPECT_EQ(saved().difficultyDecrease, 5);
            EXPECT_EQ(GameLogic::extraTimeRewarded, c.answer == Answer::Watch);
        }
        TearDown();
    }
}

}  // namespace
}  // namespace striker
