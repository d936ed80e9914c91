#pragma once
// The shop: three tabs of skins (balls, shirts, hats) on a paged strip of nine to a page, a buy
// area that buys a random locked skin of the page (or plays the lucky ladder for a shirt on the
// ladder page), a turning preview of the player's look and coins for watching an advertisement.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/meta/shop_rules.h"
#include "game/ui/menu_screen.h"

namespace eng {
class Button;
class Image;
class MeshFilter;
class MeshRenderer;
class ScrollRect;
class Sprite;
}  // namespace eng

namespace striker {

class ShopSkinButton;

class ShopController : public MenuScreen {
  public:
    // Editor-set parts.
    eng::Ref<ShopSkinButton> shopSkinButton;
    std::vector<eng::Ref<eng::Image>> pages;
    const eng::Sprite* pageOff = nullptr;
    const eng::Sprite* pageOn = nullptr;
    std::vector<eng::Ref<eng::GameObject>> activeTabs;
    std::vector<eng::Ref<eng::GameObject>> selectedTabs;
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::GameObject> buyLayout;
    eng::Ref<eng::Button> buyButton;
    eng::Ref<eng::Text> buyType;
    eng::Ref<eng::Text> cost;
    eng::Ref<eng::GameObject> coinInBuy;
    eng::Ref<eng::GameObject> availableIndicator;
    eng::Ref<eng::Animator> noCoins;
    eng::Ref<eng::Text> noCoinsText;
    eng::Ref<eng::Button> watchAdButton;
    eng::Ref<eng::Image> watchAdImage;
    const eng::Sprite* greyButton = nullptr;
    eng::Ref<eng::Text> adReward;
    eng::Ref<eng::GameObject> playerObject;
    eng::Ref<eng::MeshRenderer> uiPlayerMeshRenderer;
    eng::Ref<eng::MeshFilter> uiBallMeshFilter;
    eng::Ref<eng::MeshRenderer> uiBallMeshRenderer;
    eng::Ref<eng::MeshFilter> uiHatMeshFilter;
    eng::Ref<eng::MeshRenderer> uiHatMeshRenderer;
    eng::Ref<eng::GameObject> shopArrow;
    eng::Ref<eng::GameObject> iosButton;
    eng::Ref<eng::GameObject> androidButton;
    eng::math::Color disabledColor{0.55f, 0.55f, 0.55f, 1.0f};
    const eng::Sprite* availableSprite = nullptr;
    const eng::Sprite* blockedSprite = nullptr;
    const eng::Sprite* selectedSprite = nullptr;
    float rotateSensitivity = 0.5f;

    // Run-time state.
    ShopType shopType = ShopType::Ball;
    int pageIndex = 0;
    std::string selectedSkin;
    std::vector<eng::Ref<ShopSkinButton>> shopSkinButtons;
    eng::RoutineHandle buyAnimation;
    int screenCount = 1;
    std::vector<float> points;
    bool LerpH = false;
    float targetH = 0.0f;
    bool LerpV = false;
    float targetV = 0.0f;
    bool snapInH = true;
    bool snapInV = true;
    bool isDragging = false;
    glm::vec2 startPos{0.0f};
    int tapCount = 0;
    eng::RoutineHandle waitForTap;
    shop::List ballSkins;
    shop::List shirtSkins;
    shop::List hatSkins;

    static constexpr const char* WIN_SKIN = "winSkin";
    static constexpr const char* NOT_ENOUGH_COINS = "notEnoughCoins";
    static constexpr const char* RANDOM_BALL = "randomBall";
    static constexpr const char* RANDOM_SHIRT = "randomShirt";
    static constexpr const char* RANDOM_HAT = "randomHat";
    static constexpr const char* ALL_SKINS_UNLOCKED = "allSkinsUnlocked";
    static constexpr float BUY_TEXT_POS = 45.0f;
    static constexpr float BUY_TEXT_BASE_WIDTH = 72.0f;
    static constexpr float BUY_TEXT_EXTRA_WIDTH = 140.0f;

    // Rules (see shop_rules.h).
    int GetSkinCost();
    int GetLuckyLadderCost();
    bool notBonusSkinTab() const;
    void UnlockSkin();
    void SelectSkin(ShopSkinButton& skinbutton);
    int FindPage(bool cost);
    static bool CheckPossibleBuyItem();

    // Screen.
    void Open(bool useAnimation, bool setPreviousMenu) override;
    bool OnBackKey() override;
    void ChangeShopType(int type);
    void ChangePage(int page);
    void WatchAdForGold();
    void CloseShop();
    void OnDrag();
    void DragEnd();
    void StartInput();
    void RotateCharacter();

    const shop::List& List(ShopType type) const;
    const shop::List& OpenList() const { return List(shopType); }
    // An unlock sequence or a bought ladder's start runs: the shop takes no other input.
    bool UnlockRunning() const;

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void BuildLists();
    void SetPageCount(int count);
    float PageWidth() const;
    void RebuildButtons();
    void UpdateButtons();
    void SetupBuyArea();
    void UpdatePreviews();
    void RefreshWatchAdButton();
    void StopNewEffect();
    void ShowTabs();
    void SetBuyButtonEnabled(bool enabled);
    void ApplyInScene(ShopType type);
    std::vector<ShopSkinButton*> PageButtons();
    ShopSkinButton* ButtonOf(const std::string& key);
    eng::Routine BuyAnimation(std::vector<std::string> walk, bool single);
    eng::Routine PlayLuckyLadderForCoins(std::string prize);
    eng::Routine ShowPrizeEffect();
    eng::Routine WaitForTap();
    eng::Routine RefreshAfterAd(float delay);

    // Refunds a ladder paid for whose start did not reach the ladder.
    void RefundLadder();

    // The bought ladder's start, and the coins it took: they are saved together with the
    // ladder's start, so a game left before it started keeps them on disk.
    eng::RoutineHandle ladderStart_;
    int ladderPayment_ = 0;
    eng::math::Color buyButtonColor_ = eng::math::Color::white();
    eng::math::Color watchAdColor_ = eng::math::Color::white();
};

}  // namespace striker
