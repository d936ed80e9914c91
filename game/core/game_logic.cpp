/*
 * Runs a match from scene load through play to the next scene load. awake decides what kind of
 * level comes up, start either begins a match or carries on the one whose clock is still running,
 * and StartGame sets the characters moving. EndPlay is the gate at the end: it settles the final
 * phase, stops the characters and hands over to a celebration or a plain result, whose routine
 * opens a screen. ResetGame then fades out and reloads the scene. Score, clock and show flags are
 * static, so they outlive the reload, while phase and playing belong to the instance.
 */
#include "game/core/game_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/reflect.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "game/actors/ball_controller.h"
#include "game/actors/enemy_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/goalie_control.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/sound_controller.h"
#include "game/camera/camera_control.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/game_initializer.h"
#include "game/levels/level_generator.h"
#include "game/services/localization.h"
#include "game/services/tessel.h"
#include "game/services/tessel_app.h"
#include "game/ui/game_over_screen.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/secret_menu.h"

namespace striker {
namespace {

// The initializer is wanted for its side effect, registering the fields by name at program start;
// the constant itself is not read.
[[maybe_unused]] const bool registered =
    eng::reflect<GameLogic>("GameLogic")
        .field("DebugON", &GameLogic::DebugON)
        .field("goalDistanceCurve", &GameLogic::goalDistanceCurve)
        .field("tutorial", &GameLogic::tutorial)
        .field("useLocalLevels", &GameLogic::useLocalLevels)
        .field("levels", &GameLogic::levels)
        .field("bigGameLevels", &GameLogic::bigGameLevels)
        .field("bonusLevels", &GameLogic::bonusLevels)
        .field("randomLevelPatterns", &GameLogic::randomLevelPatterns)
        .field("randomLevelStadium", &GameLogic::randomLevelStadium)
        .field("Players", &GameLogic::Players);

const char* const kGameScene = "Game";
const char* const kRateUsScreen = "RateUsScreen";
const char* const kResultScreen = "GameOverScreen";
const char* const kExtraTimeScreen = "ExtraTimeScreen";

// Pads to two digits, so 7 becomes "07". Sixteen bytes hold the longest int with sign and
// terminator.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

nlohmann::json vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

// Static values survive a scene load, so a fresh start has to put them back by hand. A new static
// needs a line here too. Emptying bigGameFrequency makes the next awake read it from the
// configuration again.
void GameLogic::ResetStatics() {
    GameTime = 0.0f;
    score = enemyScore = failedAttempts = 0;
    lastPlayerIndex = -1;
    extraTimeRewarded = false;
    showStadiumNeeded = showBigGameNeeded = true;
    hideShopButton = false;
    bigGameFrequency.clear();
    BaseGoalChance = FinalGoalChance = 0.0f;
    arcShooting = true;
    prizeGot = false;
    prizeKey.clear();
}

void GameLogic::awake() {
    The::GameLogic = this;
    eng::Time::setTimeScale(1.0f);
    SaveData::Load();
    const TesselGameConfig& config = Tessel::gameConfig();
    // Filled once and then kept across scene loads, until ResetStatics empties the list.
    // CurrentBigGameFrequency is asked just below, so this has to come first.
    if (bigGameFrequency.empty()) {
        bigGameFrequency = {config.big_game_frequency_1, config.big_game_frequency_2,
                            config.big_game_frequency_3, config.big_game_frequency_4,
                            config.big_game_frequency_5};
    }
    const SaveData& save = Var::saveData;
    // The big game is tested first: when both counters are due, this level is a big game and the
    // bonus level is not chosen. A bonus index at the end of the list means none is left to play.
    if (save.gamesPlayedUntilBigGame >= CurrentBigGameFrequency()) {
        bigGame = true;
    } else if (save.gamesPlayedUntilBonusLevel >= config.bonus_level_frequency &&
               save.bonusLevel < static_cast<int>(bonusLevels.size())) {
        isBonusLevel = true;
    }
    // The section may be asked for after this object is gone, so it holds a checked reference. The
    // static values are reported either way, the instance's fields just while it lives.
    eng::stateDump::addSection("GameLogic", [ref = eng::Ref<GameLogic>(this)] {
        nlohmann::json out = {{"GameTime", GameTime},
                              {"score", score},
                              {"enemyScore", enemyScore},
                              {"failedAttempts", failedAttempts},
                              {"lastPlayerIndex", lastPlayerIndex},
                              {"extraTimeRewarded", extraTimeRewarded},
                              {"showStadiumNeeded", showStadiumNeeded},
                              {"showBigGameNeeded", showBigGameNeeded},
                              {"hideShopButton", hideShopButton},
                              {"bigGameFrequency", bigGameFrequency},
                              {"BaseGoalChance", BaseGoalChance},
                              {"FinalGoalChance", FinalGoalChance},
                              {"arcShooting", arcShooting},
                              {"prizeGot", prizeGot},
                              {"prizeKey", prizeKey}};
        if (GameLogic* g = ref.get()) {
            out["GamePhase"] = PhaseName(g->GamePhase);
            out["playing"] = g->playing;
            out["bigGame"] = g->bigGame;
            out["isBonusLevel"] = g->isBonusLevel;
            out["skipped"] = g->skipped;
            out["targetsHitInStage"] = g->targetsHitInStage;
            out["prizeKick"] = g->prizeKick;
            out["prizeKickPlayable"] = g->prizeKickPlayable;
            out["prizesShuffled"] = g->prizesShuffled;
            out["prizeCoins"] = g->prizeCoins;
            out["prizeBalls"] = g->prizeBalls;
            out["prizeHats"] = g->prizeHats;
        }
        return out;
    });
    eng::stateDump::addSection("Var", [] {
        return nlohmann::json{{"stage", Var::stage},
                              {"SHOW_TUTORIAL", Var::SHOW_TUTORIAL},
                              {"FIRST_ENTER", Var::FIRST_ENTER}};
    });
    eng::stateDump::addSection("saveData", [] { return Var::saveData.toJson(); });
}

void GameLogic::onDestroy() {
    // If a newer instance has already taken The::GameLogic, the section under this name is the
    // newer one's, and removing it here would drop that one from the dump.
    if (The::GameLogic.get() == this)
        eng::stateDump::removeSection("GameLogic");
}

// A clock above zero means the match goes on after a scene reload: score, opponent score and time
// are kept. Otherwise a new match is set up from the saved match number. Either way the phase ends
// up as UI.
void GameLogic::start() {
    if (!(useLocalLevels && eng::Application::isDevelopment())) {
        if (GameInitializer* init = GameInitializer::Instance)
            init->ApplyData({levels, bigGameLevels, bonusLevels});
    }
    // Needs the level lists in their final form, so it follows ApplyData. The new-match branch
    // repeats it because loading the save again can bring in other indices.
    KeepSavedIndicesInCatalogue();
    if (GameTime > 0.0f) {
        SetPhase(Phase::UI);
        return;
    }
    SaveData::Load();
    KeepSavedIndicesInCatalogue();
    extraTimeRewarded = false;
    showBigGameNeeded = true;
    GameTime = Var::GetGameTime(Var::saveData.match);
    score = 0;
    // A goal target of 3 gives the opponents 2, so the player is ahead, and wins, with the third
    // goal.
    enemyScore = Var::GetGoalTarget(Var::saveData.match) - 1;
    Tessel::trackLevelStarted(Var::saveData.match);
    // The main menu puts the match in UI and waits for its start button.
    SetPhase(Phase::UI);
}

void GameLogic::KeepSavedIndicesInCatalogue() {
    // Indices from the save file must stay inside the lists they index; a repair is saved so it
    // is made (and logged) once.
    SaveData& save = Var::saveData;
    bool repaired = false;
    // An empty list says nothing about the saved index, so it is left alone rather than reset.
    if (!bigGameLevels.empty() &&
        (save.bigGame < 0 || save.bigGame >= static_cast<int>(bigGameLevels.size()))) {
        eng::log::warning("Saved big game ", save.bigGame, " is outside the ", bigGameLevels.size(),
                          " big games; playing the first");
        save.bigGame = 0;
        repaired = true;
    }
    // awake set the flag before start could fill the lists, so it has to be taken back if there is
    // nothing to play.
    if (bigGameLevels.empty() && bigGame) {
        eng::log::error("No big-game levels; playing a regular level");
        bigGame = false;
    }
    // Unlike the big game, an index equal to the list's size is valid here and means all bonus
    // levels are done. With 4 levels, 4 stays, 6 becomes 4 and -1 becomes 0.
    if (save.bonusLevel > static_cast<int>(bonusLevels.size()) || save.bonusLevel < 0) {
        eng::log::warning("Saved bonus level ", save.bonusLevel, " is outside the ",
                          bonusLevels.size(), " bonus levels");
        save.bonusLevel = std::clamp(save.bonusLevel, 0, static_cast<int>(bonusLevels.size()));
        repaired = true;
    }
    if (isBonusLevel && save.bonusLevel >= static_cast<int>(bonusLevels.size()))
        isBonusLevel = false;
    if (repaired)
        SaveData::Save();
}

void GameLogic::update() {
    // The clock runs per frame in a big game while playing. Reaching zero does not stop play here;
    // EndPlay looks at the clock when the play ends.
    if (playing && bigGame) {
        GameTime -= eng::Time::deltaTime();
        SetTimeText();
    }
    if (eng::Application::isDevelopment() && eng::Input::keyDown(eng::Key::Space))
        ResetGame();
}

void GameLogic::SetPhase(Phase phase) {
    // Setting the phase it already has writes no trace, so each phase line in the trace is a
    // change.
    if (phase == GamePhase)
        return;
    GamePhase = phase;
    eng::trace::write("phase", {{"value", PhaseName(phase)}});
}

void GameLogic::StartGame(bool tutorialPlay) {
    // A second call during play would send characters back to Move whatever they are doing by
    // then.
    if (playing)
        return;
    playing = true;
    if (tutorialPlay)
        return;
    LevelGenerator* generator = The::LevelGenerator.get();
    if (!generator)
        return;
    BallController* ball = The::BallController.get();
    BaseControl* starter = ball ? ball->striker.get() : nullptr;
    for (auto& ref : generator->AIControllers) {
        BaseControl* c = ref.get();
        // The character with the ball is left in its present state; the others start moving around
        // it.
        if (!c || c == starter)
            continue;
        c->currentState = BaseControl::State::Move;
        // Goalkeepers enter the Move state but do not get the running animation trigger.
        if (!dynamic_cast<GoalieControl*>(c))
            c->SetTriggerRun();
    }
}

GameLogic::TimeTexts GameLogic::ClockTexts(float gameTime) {
    TimeTexts t;
    // At zero or below the word for overtime takes the separator's place and the digits are
    // hidden.
    if (gameTime <= 0.0f) {
        t.separator = Localization::instance().text("OVERTIME");
        t.digitsVisible = false;
        t.smallTimer = true;
        return t;
    }
    t.smallTimer = gameTime <= 5.0f;
    const float whole = std::trunc(gameTime);
    t.minutes = twoDigits(static_cast<int>(whole));
    // The fraction is turned into sixtieths: 2.5 shows as "02:30". Without the limit, 2.995 would
    // give 59.7 and round to 60; it shows "02:59" instead.
    t.seconds = twoDigits(
        static_cast<int>(std::lround(std::min((gameTime - whole) * 0.6f * 100.0f, 59.0f))));
    t.separator = ":";
    return t;
}

namespace {
InGameUI* InGameDisplay() {
    GameUI* ui = The::GameUI.get();
    return ui ? ui->screens.inGameUI.get() : nullptr;
}
}  // namespace

void GameLogic::SetTimeText() {
    timeTexts_ = ClockTexts(GameTime);
    if (InGameUI* display = InGameDisplay()) {
        display->ShowClock(timeTexts_.minutes, timeTexts_.seconds, timeTexts_.separator,
                           timeTexts_.digitsVisible, timeTexts_.smallTimer);
    }
}

void GameLogic::SetScore(int value) {
    // Stored before the display is refreshed, so a display that reads the static score sees the
    // new value. The particle's index starts at zero: the first point passes 0.
    score = value;
    if (InGameUI* display = InGameDisplay(); display && !isBonusLevel)
        display->ShowScoreParticle(value - 1);
    SetScoreText(false);
}

void GameLogic::SetScoreText(bool setLine) {
    if (InGameUI* display = InGameDisplay())
        display->UpdateScorePoint(setLine);
}

bool GameLogic::IsArcShooting() const {
    return arcShooting && Var::saveData.match >= Var::ARC_TUTORIAL;
}

// An extra time already rewarded or an unfinished tutorial rules the ad out, even in development.
// After that a development build answers yes without asking the ad service.
bool GameLogic::IsRewardedAdReady() const {
    if (extraTimeRewarded)
        return false;
    if (!Var::saveData.tutorialPassed)
        return false;
    if (eng::Application::isDevelopment())
        return true;
    return Tessel::isRewardedAvailable(TesselApp::AD_REWARDED_EXTRA_TIME);
}

void GameLogic::ShowStadium() {
    // Cleared before the show begins and static, so a scene reload does not ask for the show
    // again. Without a camera the follow-up runs at once and the start does not wait for a show
    // that cannot happen.
    showStadiumNeeded = false;
    if (CameraControl* camera = The::CameraControl.get()) {
        camera->StadiumShow();
    } else {
        StartGameAfetrStadiumShow();
    }
}

void GameLogic::ShowBigGame() {
    showBigGameNeeded = false;
    if (CameraControl* camera = The::CameraControl.get()) {
        camera->BigGameShow();
    } else {
        StartGameAfetrBigGameShow();
    }
}

void GameLogic::StartGameAfetrStadiumShow() {
    if (!Var::saveData.tutorialPassed)
        return;
    SetScoreText(!bigGame);
    SetTimeText();
}

void GameLogic::StartGameAfetrBigGameShow() {
    // Aiming and the tutorial flag are set even for a player still in the tutorial; the score and
    // clock are what wait for it to be passed.
    SetPhase(Phase::Aim);
    Var::SHOW_TUTORIAL = true;
    if (!Var::saveData.tutorialPassed)
        return;
    SetScoreText(!isBonusLevel);
    SetTimeText();
}

void GameLogic::StopCharacters() {
    LevelGenerator* generator = The::LevelGenerator.get();
    PlayerControl* player = The::PlayerControl.get();
    if (!generator)
        return;
    for (auto& ref : generator->AIControllers) {
        BaseControl* c = ref.get();
        // A dive in progress is left to play out, with its state unchanged.
        if (!c || c->currentState == BaseControl::State::Dive)
            continue;
        if (player)
            player->StopPlayerRotateToBallDelayCoroutine();
        if (auto* mate = dynamic_cast<FriendlyControl*>(c))
            mate->StopRotateToBallCoroutine();
        const bool opponent = dynamic_cast<EnemyControl*>(c) && !dynamic_cast<GoalieControl*>(c);
        c->currentState = BaseControl::State::Idle;
        // An outfield opponent holding the ball is set to Idle but keeps its current animation.
        if (!(opponent && c->haveBall))
            c->SetTriggerIdle();
    }
}

// Ends the play in order: restore the time scale, settle the phase, stop the characters, then
// choose the closing scene from the settled phase.
void GameLogic::EndPlay(Phase phase, glm::vec3 reasonPosition, bool skipStage) {
    // The first reason wins. Once a play has left Roll or Aim, a later event, such as the ball
    // going out after a goal, is just traced; without this, results would be started twice.
    if (GamePhase != Phase::Roll && GamePhase != Phase::Aim) {
        eng::trace::write("endplay", {{"phase", PhaseName(phase)},
                                      {"pos", vec(reasonPosition)},
                                      {"ignored", true},
                                      {"current", PhaseName(GamePhase)}});
        return;
    }
    eng::trace::write("endplay", {{"phase", PhaseName(phase)}, {"pos", vec(reasonPosition)}});
    PlayerControl* player = The::PlayerControl.get();
    BallController* ball = The::BallController.get();
    if (player)
        player->ClearInstantlyLine();
    SecretMenu::StopFpsCount();
    if (player)
        player->StopTutorial();
    eng::Time::setTimeScale(1.0f);
    playing = false;
    if (ball)
        ball->StopRotateWhenRunning();

    // An expired clock overrides the given reason: even a goal ends as Time, and the score
    // decides. The stage's target hits become saved keys for a win and are cleared in either case.
    if (GameTime <= 0.0f) {
        SetPhase(Phase::Time);
        if (score > enemyScore) {
            Var::saveData.keys += targetsHitInStage;
            SaveData::Save();
        }
        targetsHitInStage = 0;
        SetTimeText();
    } else {
        SetPhase(phase);
    }
    // Has to come before the switch, or the idle trigger would follow the goal and defeat poses
    // set there.
    StopCharacters();

    BaseControl* striker = ball ? ball->striker.get() : nullptr;
    // Works on GamePhase, not on the parameter, since the expired clock may have replaced it.
    switch (GamePhase) {
        case Phase::SimpleFade:
            ResetGame();
            break;
        case Phase::OutOfBounds:
        case Phase::Obstacle:
            if (striker)
                striker->SetTriggerDefeatIdle();
            if (ball)
                ball->StopBall();
            SimpleInteraction(reasonPosition);
            break;
        case Phase::Goal:
            // The same test as framing::IsBigGameWin. The two have to change together, or the
            // camera would frame a different ending from the one staged here.
            if (score > enemyScore && Var::saveData.tutorialPassed && bigGame) {
                if (ball)
                    ball->StopBallOnGoal();
                VictoryCelebration(skipStage);
            } else {
                GoalEnd(skipStage);
            }
            break;
        case Phase::Time:
            // A draw counts as a defeat: 2 to 2 when time is up goes to DefeatCelebration.
            if (score <= enemyScore) {
                DefeatCelebration();
            } else if (bigGame) {
                if (ball)
                    ball->StopBallOnGoal();
                VictoryCelebration(skipStage);
            } else {
                GoalEnd(skipStage);
            }
            break;
        default:
            SimpleInteraction(reasonPosition);
            break;
    }
}

void GameLogic::GoalEnd(bool skipStage) {
    BallController* ball = The::BallController.get();
    // Kept as a checked reference because GoalResult uses it after a wait, when the character may
    // be gone.
    eng::Ref<BaseControl> striker = ball ? ball->striker : eng::Ref<BaseControl>();
    AddTargetsCollected();
    if (striker)
        striker->SetTriggerGoalIdle();
    if (SoundController* sound = The::SoundController.get(); sound && !sound->ambient.empty()) {
        const auto index =
            static_cast<std::size_t>(SoundController::ambientIndex) % sound->ambient.size();
        sound->PlaySound(sound->ambient[index]);
    }
    if (ball)
        ball->StopBallOnGoal();
    if (skipStage) {
        // Skipping the stage moves the camera and opens the result at once, with no routine
        // started.
        if (CameraControl* camera = The::CameraControl.get(); camera && striker) {
            camera->SetTargetPosition(striker->transform().position(), true);
        }
        if (GameUI* ui = The::GameUI.get())
            ui->SwitchScreens(kResultScreen, true);
    } else {
        resultRoutine_ = startCoroutine(GoalResult(striker));
    }
}

void GameLogic::SimpleInteraction(glm::vec3 reasonPosition) {
    if (CameraControl* camera = The::CameraControl.get())
        camera->SetTargetPosition(reasonPosition, false);
    if (BallController* ball = The::BallController.get())
        ball->StopBall();
    // Passing false means a single failed play leads to the result screen and does not offer extra
    // time.
    resultRoutine_ = startCoroutine(FailedPlayResult(false));
}

eng::Routine GameLogic::FailedPlayResult(bool extraTime) {
    // Real time, so a changed time scale does not delay the screen.
    co_await eng::WaitForSecondsRealtime{Var::END_PLAY_SCREEN_OPEN_DELAY};
    GameUI* ui = The::GameUI.get();
    if (!ui)
        co_return;
    ui->SwitchScreens(extraTime && IsRewardedAdReady() ? kExtraTimeScreen : kResultScreen, false);
}

eng::Routine GameLogic::GoalResult(eng::Ref<BaseControl> striker) {
    co_await eng::WaitForSecondsRealtime{Var::CAMERA_MOVE_DELAY_ON_GOAL};
    // Both the camera and the striker are looked up again after the wait; if either is gone the
    // move is dropped, but the result screen still opens.
    if (CameraControl* camera = The::CameraControl.get(); camera && striker) {
        camera->SetTargetPosition(striker->transform().position(), false);
    }
    co_await eng::WaitForSecondsRealtime{Var::END_PLAY_GOAL_SCREEN_OPEN_DELAY};
    if (GameUI* ui = The::GameUI.get())
        ui->SwitchScreens(kResultScreen, false);
}

void GameLogic::StartDelayedReset(float delay) {
    // A new request replaces one still waiting, so the delay counts from the latest call.
    stopCoroutine(delayedReset_);
    delayedReset_ = startCoroutine(DelayedReset(delay));
}

eng::Routine GameLogic::DelayedReset(float delay) {
    co_await eng::WaitForSecondsRealtime{delay};
    // A result screen that offers a stage skip keeps the play waiting for the player.
    GameUI* ui = The::GameUI.get();
    auto* result = ui ? dynamic_cast<GameOverScreen*>(ui->screens.gameOver.get()) : nullptr;
    if (result && result->open && result->showSkip)
        co_return;
    ResetGame();
}

// Goals share the place of saves. Phases not listed give null, and ResetGame then shows no ad.
const char* GameLogic::InterstitialFor(Phase phase) {
    switch (phase) {
        case Phase::Intersepted:
            return TesselApp::AD_INTERSTITIAL_INTERCEPTED;
        case Phase::Goal:
        case Phase::Save:
            return TesselApp::AD_INTERSTITIAL_SAVE;
        case Phase::OutOfBounds:
        case Phase::Obstacle:
            return TesselApp::AD_INTERSTITIAL_OUT_OF_BOUNDS;
        case Phase::Time:
            return TesselApp::AD_INTERSTITIAL_LEVEL_COMPLETED;
        default:
            return nullptr;
    }
}

void GameLogic::ResetGame() {
    // A second reset while one runs (a double tap, the space key) would load twice.
    if (eng::Scheduler::instance().isRunning(resetRoutine_))
        return;
    bool showRateUs = false;
    // With rate_us_after_level 3 this holds at saved match 4 while the player leads. The rating
    // screen takes the ad's place, so the two do not appear together.
    if (Var::saveData.match == Tessel::gameConfig().rate_us_after_level + 1 && score > enemyScore) {
        if (GameUI* ui = The::GameUI.get())
            ui->SwitchScreens(kRateUsScreen, false);
        showRateUs = true;
    } else if (const char* place = InterstitialFor(GamePhase)) {
        Tessel::showInterstitial(place);
    }
    resetRoutine_ = startCoroutine(ResetSequence(showRateUs));
}

eng::Routine GameLogic::ResetSequence(bool showRateUs) {
    if (showRateUs) {
        // Gives the rating screen time to open; if it were not open yet, the wait below would end
        // immediately.
        co_await eng::WaitForSecondsRealtime{0.5f};
        // Holds the reload until the player closes the rating screen, and gives up waiting if the
        // interface disappears.
        co_await eng::WaitWhile{[] {
            GameUI* ui = The::GameUI.get();
            return ui && ui->IsOpen(kRateUsScreen);
        }};
    }
    if (GameUI* ui = The::GameUI.get())
        ui->FadeToBlack();
    // The scene is loaded after the fade time has passed, which hides the change behind the black
    // screen.
    co_await eng::WaitForSecondsRealtime{Var::BG_FADE_TIME};
    eng::SceneManager::instance().loadScene(kGameScene);
}

float GameLogic::GetGoalDistanceMultiplier() const {
    BallController* ball = The::BallController.get();
    BaseControl* striker = ball ? ball->striker.get() : nullptr;
    LevelGenerator* generator = The::LevelGenerator.get();
    eng::GameObject* goal = generator ? generator->goal.get() : nullptr;
    if (!striker || !goal)
        return goalDistanceCurve.evaluate(0.0f);
    // Measures along the field's length alone. At 30 units the curve is read at 0.7, at the goal
    // line at 1; from 100 units on it is read at 0, the same as when striker or goal is missing.
    const float d = std::abs(striker->transform().position().z - goal->transform().position().z);
    return goalDistanceCurve.evaluate(std::clamp(1.0f - d / 100.0f, 0.0f, 1.0f));
}

}  // namespace striker
