// The hand-over from the match to the lucky ladder: the board is cloned below the pitch, the
// match's interface and field objects make way, and the camera moves to the board. The board's
// own rules and its screen ("LuckyTowerScreen") read the prize from `luckyLadderBigGame` or
// `luckyLadderShirt` when they open.
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/levels/level_generator.h"
#include "game/meta/skins.h"
#include "game/ui/game_over_screen.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"

namespace striker {
namespace {

const char* const kLadderScreen = "LuckyTowerScreen";

// The board and its screen both exist; without them a won big game goes on through the result
// screen's continue button instead of stopping on an empty field.
bool ladderAvailable() {
    ResourceManager* resources = The::resourceManager.get();
    if (resources && resources->luckyLadder && MenuScreen::GetByName(kLadderScreen))
        return true;
    eng::log::error("Can't find menu screen ", kLadderScreen);
    GameUI* ui = The::GameUI.get();
    if (auto* result = ui ? dynamic_cast<GameOverScreen*>(ui->screens.gameOver.get()) : nullptr)
        result->ShowContinueButton();
    return false;
}

}  // namespace

void GameLogic::LuckyLadder(int bigGameIndex) {
    eng::trace::write("luckyLadder", {{"bigGame", bigGameIndex}});
    if (!ladderAvailable())
        return;
    luckyLadderBigGame = bigGameIndex;
    luckyLadderShirt.clear();
    CreateLuckyLadder();
    PrepareForLuckyLadder(false);
}

void GameLogic::LuckyLadder(const ShirtSkin& shirtPrize) {
    eng::trace::write("luckyLadder", {{"bought", true}, {"shirt", shirtPrize.key}});
    if (!ladderAvailable())
        return;
    luckyLadderBigGame = -1;
    luckyLadderShirt = shirtPrize.key;
    CreateLuckyLadder();
    PrepareForLuckyLadder(true);
}

eng::GameObject* GameLogic::CreateLuckyLadder() {
    ResourceManager* resources = The::resourceManager.get();
    if (!resources)
        return nullptr;
    return eng::instantiate(resources->luckyLadder, glm::vec3(0.0f, -2.0f, 0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GameLogic::PrepareForLuckyLadder(bool instantMove) {
    if (GameUI* ui = The::GameUI.get()) {
        ui->DisableBackgroundFade();
        if (InGameUI* display = ui->screens.inGameUI.get()) {
            display->HideScore();
            display->HideScoreParticle();
            display->Close(false);
        }
        if (MenuScreen* result = ui->screens.gameOver.get())
            result->Close(false);
        ui->SwitchScreens(kLadderScreen, false);
    }
    if (LevelGenerator* generator = The::LevelGenerator.get())
        generator->DisableFieldObjects();
    if (CameraControl* camera = The::CameraControl.get())
        camera->MoveToLuckyLadder(instantMove);
}

}  // namespace striker
