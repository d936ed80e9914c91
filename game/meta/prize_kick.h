#pragma once
// The prize kick: nine face-down cards shuffled on PrizeKickScreen; the player opens three (two
// more per watched advertisement, twice at most). What a card holds is decided when it opens,
// by the ticket dealt from the save file's shuffle bag: in which openings the ball and the hat
// can come. Coins and skins are credited and saved the moment a card is opened.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/prize_ticket.h"
#include "game/ui/menu_screen.h"

namespace eng {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class MeshFilter;
class MeshRenderer;
class Text;
}  // namespace eng

namespace striker {

class PrizeBoxesController;

// What a card turned out to hold.
struct PrizeKickPrize {
    enum class Kind { None, Coins, Ball, Hat, BigCoin };
    Kind kind = Kind::None;
    std::string key;  // ball or hat
    int amount = 0;   // coins
};

// The prize windows of one ticket: openings first..last (1-based) may give that kind's prize.
struct PrizeWindow {
    PrizeKickPrize::Kind kind;
    int first;
    int last;
};
std::vector<PrizeWindow> PrizeWindows(PrizeTicket ticket);

class PrizeKickKeyController : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    void Show();
    void Hide();

  protected:
    void awake() override;
};

class LuckyBoxController : public eng::Component {
  public:
    eng::Ref<eng::MeshRenderer> prizeMeshRenderer;
    eng::Ref<eng::MeshFilter> meshFilter;
    eng::Ref<eng::GameObject> coin;
    eng::Ref<eng::Text> coinText;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::GameObject> shadow;
    eng::Ref<eng::GameObject> cardFront;
    eng::Ref<eng::GameObject> cardBack;
    PrizeKickPrize prizeReference;
    bool opened = false;
    eng::Ref<PrizeBoxesController> prizeBoxController;
    int boxIndex = 0;

    void OpenBox();
    void Trigger(const char* name);
    // Shows a skin (or hides the model for none) on the card.
    void ShowSkin(const PrizeKickPrize& prize);
    void ShowCoin(int amount);
    void ShowFace(bool front);

  private:
    eng::Routine Reveal();
};

class PrizeBoxesController : public eng::Component {
  public:
    eng::Ref<eng::Animator> anim;
    std::vector<eng::Ref<LuckyBoxController>> boxes;
    int triesLeft = 3;
    std::vector<PrizeKickPrize> prizes;
    std::vector<int> prizeCoins;
    PrizeKickPrize prizeWon;
    PrizeTicket ticket = PrizeTicket::BallXHatX;
    bool hat_prize_gathered = false;
    bool ball_prize_gathered = false;
    int cards_opened = 0;
    bool cardIsOpening = false;

    void BoxOpened(int index);
    void UnlockPrize();
    int GetLastCoinWonCount() const;
    void ShowButtonDelay();
    void CloseDelay(int index);
    bool Shuffled() const;
    void GiveTries(int tries);

  protected:
    void start() override;
    void update() override;

  private:
    eng::Routine Shuffle();
    eng::Routine ShowButtonsAfter(float seconds);
    eng::Routine CloseCard(int index);
    void DealTicket();
    void Preview();

    bool swirling_ = false;
    double swirlStart_ = 0.0;
    std::vector<glm::vec2> homes_;
};

class PrizeKickScreen : public MenuScreen {
  public:
    eng::Ref<eng::GameObject> tutorialTip;
    eng::Ref<eng::Animator> prizeImageAnimator;
    eng::Ref<eng::Animator> prizeTitleAnimator;
    eng::Ref<eng::Animator> titleBG;
    eng::Ref<eng::Button> prizeContainerButton;
    eng::Ref<eng::Text> prizeContainerButtonText;
    eng::Ref<eng::Button> collectButton;
    eng::Ref<eng::Text> collectButtonText;
    eng::Ref<eng::Button> watchAdButton;
    eng::Ref<eng::Text> watchAdButtonText;
    eng::Ref<eng::Button> noThanksButton;
    eng::Ref<eng::GameObject> buttonContainer;
    eng::Ref<eng::Text> triesLeft;
    eng::Ref<eng::Text> prizeText;
    eng::Ref<eng::GameObject> newBall;
    eng::Ref<eng::GameObject> triesBackground;
    std::vector<eng::Ref<PrizeKickKeyController>> prizeKickKey;
    eng::Ref<eng::GameObject> prizeImage;
    eng::Ref<eng::GameObject> prizeKickPool;
    eng::Ref<eng::MeshFilter> prizeMeshFilter;
    eng::Ref<eng::MeshRenderer> prizeMeshRenderer;
    eng::Ref<eng::GameObject> coinRewardTextObject;
    eng::Ref<eng::Text> coinText;

    eng::RoutineHandle showWithDelay;
    eng::Ref<PrizeBoxesController> prizeBoxesController;
    bool buttonsShown = false;
    bool firstAdWatched = false;
    bool secondAdWatched = false;

    static constexpr const char* PRIZE_KICK_TITLE_KEY = "prizeKick";
    static constexpr const char* TRY_ANOTHER_AD_KEY = "tryAnother";
    static constexpr const char* TRIES_LEFT = "triesLeft";
    static constexpr const char* COLLECT = "collect";
    static constexpr const char* CONTINUE = "continue";
    static constexpr const char* COINS_WON = "coinsWon";
    static constexpr const char* NEW_BALL = "newBall";
    static constexpr const char* NEW_HAT = "newHat";

    void Open(bool useAnimation, bool setPreviousMenu) override;
    bool OnBackKey() override { return true; }
    void PrizeContainerButton();
    void WatchAdButton();
    void NoThanksButton();
    void CollectButton();
    void SetTriesText(int tries);
    void ShowButtons();
    void HideButtons();
    void ShowPrizeImage();
    // Flies `count` coins from a card (already credited when the card was opened).
    void AddCoins(int count, eng::Transform& from, bool hidePrize);
    bool IsRewardedAdReady() const;

  private:
    eng::Routine RevealDelay();
    eng::Routine ClosePrizeImage(float delay);
    eng::Routine HideTriesLater();
    eng::Routine CollectLater();
    eng::Routine MoreTries();
};

}  // namespace striker
