#pragma once
// The lucky ladder: rows of slots standing in the scene, played from the bottom row up. A
// tapped slot lifts the player to the next row or pays coins; after coins an advertisement can
// reopen the row's other slots. The top unlocks and equips the prize shirt. LuckyTowerScreen
// holds the titles and the end buttons.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/pointer.h"
#include "game/ui/menu_screen.h"

namespace eng {
class Animator;
class Button;
class MeshRenderer;
class Text;
}  // namespace eng

namespace striker {

class LuckyLadderController;
class ShirtSkin;

class LuckyLadderSlotController : public eng::Component, public eng::PointerClickHandler {
  public:
    eng::Ref<eng::GameObject> pressParticle;
    eng::Ref<eng::GameObject> afterAdParticle;
    eng::Ref<eng::GameObject> activeSlot;
    eng::Ref<eng::GameObject> usedSlot;
    eng::Ref<eng::GameObject> question;
    eng::Ref<eng::GameObject> greenQuestion;
    eng::Ref<eng::GameObject> arrow;
    eng::Ref<eng::GameObject> coinReward;
    eng::Ref<eng::Text> coinRewardText;
    bool boxOpened = false;
    int row = 0;
    eng::Ref<LuckyLadderController> ladderController;
    bool buttonEnabled = false;
    eng::Ref<eng::Animator> animator;

    void handlePointerClick(const eng::PointerEvent&) override;
    void LuckyButton();
    void EnableButton(bool showParticles, bool enableButton);
    void DisableButton();
    void ShowReward(int coins);
    void ShowReward();
    void HidePrize();
    void ResetButton();

  protected:
    void awake() override;

  private:
    eng::Routine Press();
    eng::Routine Disabling();
    eng::Routine WinNextRow();
    eng::Routine WinCoins();
    void Trigger(const char* name);
    eng::RoutineHandle disabling_;
};

struct LuckyBoxRow {
    std::vector<eng::Ref<LuckyLadderSlotController>> luckyBoxRow;
};

class LuckyLadderController : public eng::Component {
  public:
    eng::Ref<eng::GameObject> victory;
    eng::Ref<eng::GameObject> glowObject;
    eng::Ref<eng::Animator> glowAnimator;
    eng::Ref<eng::Animator> characterAnimator;
    eng::Ref<eng::MeshRenderer> prizeSkinnedMeshRenderer;
    std::vector<LuckyBoxRow> luckyBoxRows;
    int lastRowPlayed = 0;
    int boxesOpenedInRow = 0;
    bool adWatched = false;
    const ShirtSkin* shirtSkin = nullptr;

    void SetBigPrize(int bigGameIndex);
    void SetBigPrize(const ShirtSkin& prizeShirtSkin);
    void ShowFirstRow();
    void OpenNextRow(int rowToOpen, bool delay = true);
    void DisableRow(int rowToDisable);
    void WinAndEquipPrize();
    void GiveReward();
    // Whether the slot just tapped (in `row`) lifts the player to the next row.
    bool Climbs(int row) const;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    eng::Routine FirstRow();
    eng::Routine OpenNextRowCoroutine(int rowToOpen, bool delay);
    eng::Routine Reopen();
    void DressPrize();
};

class LuckyTowerScreen : public MenuScreen {
  public:
    eng::Ref<eng::Button> watchAdButton;
    eng::Ref<eng::Button> noThanksButton;
    eng::Ref<eng::Button> collectButton;
    eng::Ref<eng::GameObject> winOutfit;
    eng::Ref<eng::GameObject> miniGameTitle;
    eng::Ref<eng::Text> rewardText;  // the coins a slot paid, over the slot
    eng::Ref<LuckyLadderController> ladderController;
    std::string REWARDED_AD_UNIT;

    void Open(bool useAnimation, bool setPreviousMenu) override;
    void Close(bool useAnimation) override;
    bool OnBackKey() override { return true; }
    bool IsAdReady();
    void ShowAdButtons();
    void ShowCollectButton();
    void HideButtons();
    void HideTitles();
    void WatchAdButton();
    void NoThanksButton();
    void CollectButton();
    void ShowSlotReward(eng::GameObject& slot, int coins);
};

}  // namespace striker
