/*
 * Runs a prize board played row by row: pressing a box either lifts the player to the next row or
 * pays coins, and passing the last row unlocks a shirt. FirstRow opens row 0; a slot's Press then
 * closes its row through the ladder, asks Climbs for the outcome and starts WinNextRow, which
 * opens the following row, or WinCoins. After coins, GiveReward can reopen the boxes still shut in
 * that row. Slots and ladder share lastRowPlayed, boxesOpenedInRow and adWatched, so the order of
 * their updates around the waits matters.
 */
#include "game/meta/lucky_ladder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/math/ray.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/audio_fx/particle_controler.h"
#include "game/audio_fx/sound_controller.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel.h"
#include "game/ui/game_ui.h"
#include "game/ui/widget_helpers.h"

namespace striker {
namespace {

using widgets::Show;

using C = LuckyLadderController;
using L = LuckyLadderSlotController;
// A slot's animator, row and ladderController are not registered here: the slot's awake looks up a
// missing animator, and the ladder's start sets the other two.
[[maybe_unused]] const bool registered =
    eng::reflect<LuckyBoxRow>("LuckyBoxRow").field("luckyBoxRow", &LuckyBoxRow::luckyBoxRow) &&
    eng::reflect<L>("LuckyLadderSlotController")
        .field("pressParticle", &L::pressParticle)
        .field("afterAdParticle", &L::afterAdParticle)
        .field("activeSlot", &L::activeSlot)
        .field("usedSlot", &L::usedSlot)
        .field("question", &L::question)
        .field("greenQuestion", &L::greenQuestion)
        .field("arrow", &L::arrow)
        .field("coinReward", &L::coinReward)
        .field("coinRewardText", &L::coinRewardText) &&
    eng::reflect<C>("LuckyLadderController")
        .field("victory", &C::victory)
        .field("glowObject", &C::glowObject)
        .field("glowAnimator", &C::glowAnimator)
        .field("characterAnimator", &C::characterAnimator)
        .field("prizeSkinnedMeshRenderer", &C::prizeSkinnedMeshRenderer)
        .field("luckyBoxRows", &C::luckyBoxRows);

// Takes a pointer to the clip member, not the clip, so nothing is read from the sound controller
// until it is known to exist.
void PlaySound(SoundController::Clip SoundController::*clip) {
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->*clip);
}

LuckyTowerScreen* Screen() {
    return MenuScreen::GetMenuScreen<LuckyTowerScreen>();
}

// Per row: climbing chance and coins paid.
float ClimbChance(int row) {
    const TesselGameConfig& c = Tessel::gameConfig();
    return row == 0   ? c.ladder_next_step_chance_one
           : row == 1 ? c.ladder_next_step_chance_two
                      : c.ladder_next_step_chance_three;
}

int RowCoins(int row) {
    const TesselGameConfig& c = Tessel::gameConfig();
    return row == 0   ? c.lucky_ladder_coins_one
           : row == 1 ? c.lucky_ladder_coins_two
                      : c.lucky_ladder_coins_three;
}

// Distance along the ray to a box, or a negative number when it is missed.
float HitDistance(const eng::Ray& ray, const eng::Bounds& box) {
    // Narrows the stretch of the ray that lies inside the box, one axis at a time. Starting near
    // at 0 makes a box behind the origin a miss and an origin inside the box a hit at 0. If z is
    // the only moving axis, from 0 with direction 1, a box spanning z 5 to 6 gives 5.
    float near = 0.0f, far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        const float lo = box.min()[axis], hi = box.max()[axis];
        // The ray runs parallel to these two faces, so dividing by d would be meaningless: it is
        // either between them all the way or misses.
        if (std::abs(d) < 1e-6f) {
            if (o < lo || o > hi)
                return -1.0f;
            continue;
        }
        float t0 = (lo - o) / d, t1 = (hi - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far)
            return -1.0f;
    }
    return near;
}

}  // namespace

// ---- slots ----

void LuckyLadderSlotController::awake() {
    if (!animator)
        animator = getComponent<eng::Animator>();
    Show(afterAdParticle, false);
}

void LuckyLadderSlotController::Trigger(const char* name) {
    if (eng::Animator* a = animator.get())
        a->setTrigger(name);
}

// Hiding activeSlot also takes the slot out of the scene picker, which tests only slots whose
// activeSlot is active.
void LuckyLadderSlotController::HidePrize() {
    Show(question, false);
    Show(greenQuestion, false);
    Show(coinReward, false);
    Show(arrow, false);
    Show(usedSlot, false);
    Show(activeSlot, false);
}

void LuckyLadderSlotController::ResetButton() {
    boxOpened = false;
    buttonEnabled = false;
    HidePrize();
}

// An opened box is left alone, so it keeps showing its result when the rest of its row is
// reopened. The particles are only switched on here; DisableButton switches them off.
void LuckyLadderSlotController::EnableButton(bool showParticles, bool enableButton) {
    if (boxOpened)
        return;
    PlaySound(&SoundController::slotAppear);
    Trigger("Intro");
    Show(arrow, false);
    Show(usedSlot, false);
    Show(greenQuestion, false);
    Show(coinReward, false);
    Show(activeSlot, true);
    Show(question, true);
    buttonEnabled = enableButton;
    if (showParticles)
        Show(afterAdParticle, true);
}

void LuckyLadderSlotController::DisableButton() {
    // Stops a closing sequence still running, so that two of them never change the same slot's
    // objects.
    stopCoroutine(disabling_);
    disabling_ = startCoroutine(Disabling());
    Show(afterAdParticle, false);
}

// Closes one slot of the row. An unopened box in the row being played leaves with "Outro" and
// shows the green question after 0.25 s; any other slot, the pressed one included, waits 0.75 s.
// An opened box then swaps its active look for the used one.
eng::Routine LuckyLadderSlotController::Disabling() {
    Show(question, false);
    buttonEnabled = false;
    const LuckyLadderController* ladder = ladderController.get();
    if (!boxOpened && ladder && row == ladder->lastRowPlayed) {
        Trigger("Outro");
        co_await eng::WaitForSeconds{0.25f};
        Show(greenQuestion, true);
    } else {
        co_await eng::WaitForSeconds{0.75f};
    }
    if (boxOpened) {
        Show(activeSlot, false);
        Show(usedSlot, true);
    }
    disabling_ = {};
}

void LuckyLadderSlotController::handlePointerClick(const eng::PointerEvent&) {
    if (!buttonEnabled || boxOpened)
        return;
    LuckyButton();
}

void LuckyLadderSlotController::LuckyButton() {
    startCoroutine(Press());
}

eng::Routine LuckyLadderSlotController::Press() {
    // Must be set before DisableRow: it reaches this slot too, and Disabling uses boxOpened to
    // tell the pressed box from the others.
    boxOpened = true;
    buttonEnabled = false;
    PlaySound(&SoundController::slotOpen);
    Trigger("Press");
    co_await eng::NextFrame{};
    LuckyLadderController* ladder = ladderController.get();
    if (ladder)
        ladder->DisableRow(row);
    co_await eng::WaitForSeconds{0.25f};
    // The ladder may have been destroyed during the wait, so the reference is resolved again.
    if (!(ladder = ladderController.get()))
        co_return;
    const bool climb = ladder->Climbs(row);
    eng::trace::write("ladderSlot", {{"row", row}, {"slot", gameObject().name}, {"climb", climb}});
    if (climb) {
        startCoroutine(WinNextRow());
        // An ad's guarantee is spent by the climb it allowed. Clearing it before Climbs had read
        // it would lose the guarantee.
        ladder->adWatched = false;
    } else {
        startCoroutine(WinCoins());
        if (LuckyTowerScreen* screen = Screen()) {
            if (screen->IsAdReady())
                screen->ShowAdButtons();
            else
                screen->ShowCollectButton();
        }
    }
    // Counted after Climbs, which therefore sees only the boxes opened earlier: 0 for the first
    // box of a row, 2 for the third. On a climb, WinNextRow's half-second wait keeps this ahead of
    // the reset to 0 for the new row.
    ladder->boxesOpenedInRow += 1;
}

eng::Routine LuckyLadderSlotController::WinNextRow() {
    Show(question, false);
    Show(arrow, true);
    Show(pressParticle, true);
    co_await eng::WaitForSeconds{0.5f};
    PlaySound(&SoundController::climbUp);
    if (LuckyLadderController* ladder = ladderController.get())
        ladder->OpenNextRow(row + 1);
}

eng::Routine LuckyLadderSlotController::WinCoins() {
    const int coins = RowCoins(row);
    // Credited now; the coins that fly later only move the counter.
    Var::saveData.coins += coins;
    // Saved before the wait, so leaving the board during the half second does not cost the player
    // the coins.
    SaveData::Save();
    ShowReward(coins);
    PlaySound(&SoundController::newSkinUnlocked);
    co_await eng::WaitForSeconds{0.5f};
    // Without a GameUI the first credit simply stands. With one, a balance of 100 and a reward of
    // 50 go to 150, back to 100 here, and to 150 again through the animation.
    if (GameUI* ui = The::GameUI.get()) {
        Var::saveData.coins -= coins;  // the animation credits them again, in this same frame
        ui->PlayCoinAnimation(coins, transform().position(), true);
    }
}

void LuckyLadderSlotController::ShowReward(int coins) {
    Show(question, false);
    Show(usedSlot, true);
    if (eng::Text* t = coinRewardText.get())
        t->text = std::to_string(coins);
    if (LuckyTowerScreen* screen = Screen())
        screen->ShowSlotReward(gameObject(), coins);
    Show(coinReward, true);
}

void LuckyLadderSlotController::ShowReward() {
    Show(coinReward, true);
}

// ---- the ladder ----

void LuckyLadderController::awake() {
    // Clicks and the camera find the board by this name, whatever its copy was called.
    gameObject().name = "LuckyLadder";
    // The picker is held by the UI, outside this object, so it captures a reference that can turn
    // null instead of a bare pointer. It returns the slot with the nearest visible face under the
    // pointer, or null when none is hit.
    eng::Ref<LuckyLadderController> self(this);
    eng::ui::setScenePicker([self](glm::vec2 screen) -> eng::GameObject* {
        LuckyLadderController* ladder = self.get();
        eng::Camera* camera = eng::Camera::main();
        if (!ladder || !camera)
            return nullptr;
        const eng::Ray ray = camera->screenPointToRay(screen);
        eng::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const LuckyBoxRow& r : ladder->luckyBoxRows) {
            for (const auto& ref : r.luckyBoxRow) {
                LuckyLadderSlotController* slot = ref.get();
                eng::GameObject* face = slot ? slot->activeSlot.get() : nullptr;
                auto* renderer = face ? face->getComponentInChildren<eng::MeshRenderer>() : nullptr;
                // A slot without a renderer has no box to test, and a hidden face must not take
                // clicks or block a slot behind it.
                if (!renderer || !face->activeInHierarchy())
                    continue;
                const float d = HitDistance(ray, renderer->bounds());
                if (d >= 0.0f && d < bestDistance) {
                    bestDistance = d;
                    best = &slot->gameObject();
                }
            }
        }
        return best;
    });
}

void LuckyLadderController::onDestroy() {
    eng::ui::setScenePicker(nullptr);
}

// Numbers the slots by their row, links them to this ladder and resets them, all of which must
// precede opening a row: Press and Disabling work from row and ladderController.
void LuckyLadderController::start() {
    Show(glowObject, false);
    Show(victory, false);
    lastRowPlayed = 0;
    for (std::size_t r = 0; r < luckyBoxRows.size(); ++r) {
        for (auto& ref : luckyBoxRows[r].luckyBoxRow) {
            if (LuckyLadderSlotController* slot = ref.get()) {
                slot->row = static_cast<int>(r);
                slot->ladderController = this;
                slot->ResetButton();
            }
        }
    }
    if (LuckyTowerScreen* screen = Screen())
        screen->ladderController = this;
    if (const GameLogic* logic = The::GameLogic.get()) {
        // A named shirt takes precedence as the prize; when the name is empty or matches no skin,
        // the choice falls to the big game's index. Without GameLogic no prize is set here.
        const ShirtSkin* bought = logic->luckyLadderShirt.empty()
                                      ? nullptr
                                      : skins::FindShirt(logic->luckyLadderShirt, false);
        if (bought)
            SetBigPrize(*bought);
        else
            SetBigPrize(logic->luckyLadderBigGame);
    }
}

// Picks the prize in steps, each tried only if the one before found nothing: the reward of the
// given big game, a random shirt not yet owned, the first game's first reward when no shirt is
// left to win, and last the base shirt. A negative index counts as 0, and one past the list goes
// straight to the second step.
void LuckyLadderController::SetBigPrize(int bigGameIndex) {
    const GameLogic* logic = The::GameLogic.get();
    const auto& games = logic ? logic->bigGameLevels : std::vector<const BigGameLevel*>{};
    const std::size_t index = static_cast<std::size_t>(std::max(bigGameIndex, 0));
    const SaveData& save = Var::saveData;
    const ShirtSkin* prize = nullptr;
    auto rewardOf = [&](const BigGameLevel* game, std::size_t at) -> const ShirtSkin* {
        if (!game || game->rewardSkins.empty())
            return nullptr;
        // Later loops stay on the last reward: with three reward skins, loop 1 gives entry 1 and
        // loop 5 gives entry 2. The empty list is ruled out above, as size() - 1 would wrap round.
        at = std::min(at, game->rewardSkins.size() - 1);
        return eng::AssetDatabase::instance().find<ShirtSkin>(game->rewardSkins[at]);
    };
    if (index < games.size())
        prize = rewardOf(games[index], static_cast<std::size_t>(std::max(save.bigGameLoop, 0)));
    if (!prize) {
        // No reward shirt for that game: a random shirt the player does not own yet.
        std::vector<const ShirtSkin*> locked;
        for (const ShirtSkin* s : skins::Shirts()) {
            if (s && !skins::Owns(ShopType::Shirt, s->key))
                locked.push_back(s);
        }
        if (!locked.empty())
            prize = locked[static_cast<std::size_t>(
                eng::Random::range(0, static_cast<int>(locked.size())))];
        else if (!games.empty())
            prize = rewardOf(games.front(), 0);
    }
    if (!prize)
        prize = skins::FindShirt(Var::BASE_SKIN_KEY);
    shirtSkin = prize;
    DressPrize();
}

void LuckyLadderController::SetBigPrize(const ShirtSkin& prizeShirtSkin) {
    shirtSkin = &prizeShirtSkin;
    DressPrize();
}

void LuckyLadderController::DressPrize() {
    eng::trace::write("ladderPrize", {{"shirt", shirtSkin ? shirtSkin->key : std::string()}});
    eng::MeshRenderer* body = prizeSkinnedMeshRenderer.get();
    if (!body || !shirtSkin || !shirtSkin->material)
        return;
    // Works on a copy, because the skin's own material belongs to the catalogue and a new texture
    // or colour there would show wherever it is used.
    auto m = std::make_shared<eng::Material>(*shirtSkin->material);
    if (shirtSkin->texture)
        m->mainTexture = shirtSkin->texture;
    m->color = shirtSkin->color;
    body->setMaterial(std::move(m));
}

void LuckyLadderController::ShowFirstRow() {
    startCoroutine(FirstRow());
}

eng::Routine LuckyLadderController::FirstRow() {
    LuckyTowerScreen* screen = Screen();
    if (screen)
        Show(screen->winOutfit, true);
    co_await eng::WaitForSeconds{0.2f};
    ParticleControler* p = The::particleControler.get();
    // Screen and title are optional decoration: if either is missing, the first row still opens
    // below.
    if ((screen = Screen()) && p && screen->winOutfit) {
        if (eng::GameObject* title = p->luckyLadderTitle.get()) {
            title->transform().setParent(&screen->winOutfit->transform(), false);
            title->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            title->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            p->ShowParticle(title);
        }
    }
    OpenNextRow(0);
}

void LuckyLadderController::OpenNextRow(int rowToOpen, bool delay) {
    startCoroutine(OpenNextRowCoroutine(rowToOpen, delay));
}

// Moves the camera, then either opens the row or, past the last one, ends the climb with the
// prize. The camera step comes first so that it also happens for the win: with three rows,
// climbing from row 2 asks for row 3, which gets the fourth-step offset and then the victory
// branch.
eng::Routine LuckyLadderController::OpenNextRowCoroutine(int rowToOpen, bool delay) {
    if (CameraControl* camera = The::CameraControl.get()) {
        if (rowToOpen == 1)
            camera->MoveCameraCloser(Var::CAMERA_LUCKY_LADDER_SECOND_STEP_Z_OFFSET);
        else if (rowToOpen == 2)
            camera->MoveCameraCloser(Var::CAMERA_LUCKY_LADDER_THIRD_STEP_Z_OFFSET);
        else if (rowToOpen == 3)
            camera->MoveCameraCloser(Var::CAMERA_LUCKY_LADDER_FOURTH_STEP_Z_OFFSET);
    }
    if (delay)
        co_await eng::WaitForSeconds{0.5f};
    else
        co_await eng::NextFrame{};
    boxesOpenedInRow = 0;
    if (rowToOpen >= static_cast<int>(luckyBoxRows.size())) {
        Show(victory, true);
        if (LuckyTowerScreen* screen = Screen()) {
            screen->HideTitles();
            screen->ShowCollectButton();
        }
        WinAndEquipPrize();
        // Now past the last row, so a later Reopen finds no row and returns at once.
        lastRowPlayed = rowToOpen;
        co_return;
    }
    const auto& row = luckyBoxRows[static_cast<std::size_t>(rowToOpen)].luckyBoxRow;
    // The boxes appear 0.3 s apart but do not take clicks yet; a second pass enables them
    // together. With three boxes that is after about 0.9 s, so a row cannot be closed while it is
    // still appearing.
    for (const auto& ref : row) {
        if (LuckyLadderSlotController* slot = ref.get())
            slot->EnableButton(false, false);
        co_await eng::WaitForSeconds{0.3f};
    }
    for (const auto& ref : luckyBoxRows[static_cast<std::size_t>(rowToOpen)].luckyBoxRow) {
        if (LuckyLadderSlotController* slot = ref.get(); slot && !slot->boxOpened)
            slot->buttonEnabled = true;
    }
    // Moves on only when the row can be played. Disabling, Climbs and Reopen all take this as the
    // current row.
    lastRowPlayed = rowToOpen;
}

void LuckyLadderController::DisableRow(int rowToDisable) {
    if (rowToDisable < 0 || rowToDisable >= static_cast<int>(luckyBoxRows.size()))
        return;
    for (const auto& ref : luckyBoxRows[static_cast<std::size_t>(rowToDisable)].luckyBoxRow) {
        if (LuckyLadderSlotController* slot = ref.get())
            slot->DisableButton();
    }
}

// Decides whether the box just pressed climbs, by the first rule that applies: a fixed script for
// listed win counts, an easy first ladder, then chance.
bool LuckyLadderController::Climbs(int row) const {
    const SaveData& save = Var::saveData;
    const GameLogic* logic = The::GameLogic.get();
    const int games = logic ? static_cast<int>(logic->bigGameLevels.size()) : 0;
    // Big games won over all loops: with 10 games, 2 full loops and 3 in the current one, 23.
    const int won = save.bigGame + save.bigGameLoop * games;
    const auto& shown = Var::LADDER_SKIN_SHOW_LEVELS;
    // At the listed counts neither luck nor an ad matters: the first two boxes of every row pay
    // coins and the third climbs.
    if (std::find(shown.begin(), shown.end(), won) != shown.end())
        return boxesOpenedInRow >= 2;
    // Until the first ladder is recorded as played, rows 0 and 1 let any box climb, and row 2 pays
    // coins until an ad has been watched.
    if (!save.firstLuckyLadderPlayerd)
        return lastRowPlayed < 2 || adWatched;
    const float r = eng::Random::value();
    // The third box of a row climbs whatever the draw, as does the press after an ad.
    return r < ClimbChance(row) || boxesOpenedInRow > 1 || adWatched;
}

void LuckyLadderController::WinAndEquipPrize() {
    Show(glowObject, true);
    if (eng::Animator* a = glowAnimator.get())
        a->setTrigger("Intro");
    PlaySound(&SoundController::newSkinUnlocked);
    if (eng::Animator* a = characterAnimator.get()) {
        a->setInteger("goal_index", eng::Random::range(1, 4));
        a->setTrigger("goal");
    }
    // The celebration above plays even without a prize, but nothing is recorded or unlocked then.
    if (!shirtSkin)
        return;
    GameLogic::prizeGot = true;
    GameLogic::prizeKey = shirtSkin->key;
    skins::Unlock(ShopType::Shirt, shirtSkin->key);
    // Saved after the unlock so that the new shirt is part of what is stored.
    SaveData::Save();
    eng::trace::write("ladderWon", {{"shirt", shirtSkin->key}});
}

void LuckyLadderController::GiveReward() {
    // Set before the boxes reopen, so that the next press already counts as following an ad.
    adWatched = true;
    if (LuckyTowerScreen* screen = Screen())
        screen->HideButtons();
    startCoroutine(Reopen());
}

eng::Routine LuckyLadderController::Reopen() {
    if (lastRowPlayed < 0 || lastRowPlayed >= static_cast<int>(luckyBoxRows.size()))
        co_return;
    // A copy of the row, so the loop does not depend on luckyBoxRows staying unchanged across its
    // waits.
    const auto row = luckyBoxRows[static_cast<std::size_t>(lastRowPlayed)].luckyBoxRow;
    for (const auto& ref : row) {
        LuckyLadderSlotController* slot = ref.get();
        if (!slot || slot->boxOpened)
            continue;
        // Unlike a newly opened row, each box takes clicks as soon as it reappears.
        slot->EnableButton(true, true);
        co_await eng::WaitForSeconds{0.3f};
    }
}

}  // namespace striker
