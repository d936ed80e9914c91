// The card set of the prize kick and its cards: the ticket, the preview of the prizes, the
// shuffle, and what each opened card gives.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/audio_fx/particle_controler.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/prize_kick.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"

namespace striker {
namespace {

// Runs a round of cards from dealing to the last reveal. The card set deals a ticket, shows sample
// prizes face up, shuffles, and then lets cards be opened; a tapped card asks the set to decide
// and credit its prize, then reveals it in a coroutine. The two share triesLeft, cardIsOpening and
// each card's prizeReference, and the set must have started before a card can respond. The names
// registered here tie fields and the click to content, which can therefore also set triesLeft.
[[maybe_unused]] const bool registered =
    eng::reflect<PrizeKickKeyController>("PrizeKickKeyController")
        .field("animator", &PrizeKickKeyController::animator)
        .field("canvasGroup", &PrizeKickKeyController::canvasGroup) &&
    eng::reflect<LuckyBoxController>("LuckyBoxController")
        .field("prizeMeshRenderer", &LuckyBoxController::prizeMeshRenderer)
        .field("meshFilter", &LuckyBoxController::meshFilter)
        .field("coin", &LuckyBoxController::coin)
        .field("coinText", &LuckyBoxController::coinText)
        .field("anim", &LuckyBoxController::anim)
        .field("shadow", &LuckyBoxController::shadow)
        .field("cardFront", &LuckyBoxController::cardFront)
        .field("cardBack", &LuckyBoxController::cardBack) &&
    eng::ui::registerCall<LuckyBoxController>("LuckyBoxController.OpenBox",
                                              &LuckyBoxController::OpenBox) &&
    eng::reflect<PrizeBoxesController>("PrizeBoxesController")
        .field("anim", &PrizeBoxesController::anim)
        .field("boxes", &PrizeBoxesController::boxes)
        .field("triesLeft", &PrizeBoxesController::triesLeft);

// Used both as the wait in Shuffle and as the divisor in update, so that the circle is complete
// when the wait ends.
constexpr float kSwirlSeconds = 3.0f;
constexpr float kHatLift = 0.01f;

// Takes a pointer to member so that a caller can name a clip without holding the controller; with
// no controller nothing plays.
void PlaySound(SoundController::Clip SoundController::*clip) {
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->*clip);
}

PrizeKickScreen* Screen() {
    return MenuScreen::GetMenuScreen<PrizeKickScreen>();
}

const char* KindName(PrizeKickPrize::Kind k) {
    switch (k) {
        case PrizeKickPrize::Kind::Coins:
            return "coins";
        case PrizeKickPrize::Kind::Ball:
            return "ball";
        case PrizeKickPrize::Kind::Hat:
            return "hat";
        case PrizeKickPrize::Kind::BigCoin:
            return "bigCoin";
        case PrizeKickPrize::Kind::None:
            break;
    }
    return "none";
}

// The first prize of a kind still to be won, or the big coin when there is none.
PrizeKickPrize FirstPrize(PrizeKickPrize::Kind kind) {
    // The list is only read, so the preview and a later win name the same skin as long as its head
    // has not changed. A missing GameLogic counts as an empty list.
    const GameLogic* logic = The::GameLogic.get();
    const auto* list =
        logic ? (kind == PrizeKickPrize::Kind::Ball ? &logic->prizeBalls : &logic->prizeHats)
              : nullptr;
    PrizeKickPrize p;
    if (list && !list->empty()) {
        p.kind = kind;
        p.key = list->front();
    } else {
        p.kind = PrizeKickPrize::Kind::BigCoin;
        p.amount = Tessel::gameConfig().prize_kick_big_coin_prize;
    }
    return p;
}

}  // namespace

std::vector<PrizeWindow> PrizeWindows(PrizeTicket ticket) {
    using K = PrizeKickPrize::Kind;
    // The ranges follow the batches of tries: 1 to 3 are the starting ones, 4 and 5 the first
    // extra pair, 6 and 7 the second. An opening outside its ticket's windows pays coins. Windows
    // of one ticket must not overlap, since BoxOpened keeps a single prize per card.
    switch (ticket) {
        case PrizeTicket::HatXXBall:
            return {{K::Hat, 1, 3}};
        case PrizeTicket::XHatXBall:
            return {{K::Hat, 4, 5}};
        case PrizeTicket::BallXHatX:
            return {{K::Ball, 1, 3}, {K::Hat, 6, 7}};
        case PrizeTicket::XBallXHat:
            return {{K::Ball, 4, 5}};
    }
    return {};
}

// ---- key indicators ----

void PrizeKickKeyController::awake() {
    if (eng::CanvasGroup* g = canvasGroup.get())
        g->alpha = 0.0f;
}

void PrizeKickKeyController::Show() {
    if (eng::Animator* a = animator.get())
        a->setTrigger("Intro");
    if (eng::CanvasGroup* g = canvasGroup.get())
        g->alpha = 1.0f;
}

void PrizeKickKeyController::Hide() {
    // Made opaque first, so that the outro starts from a visible key.
    if (eng::CanvasGroup* g = canvasGroup.get())
        g->alpha = 1.0f;
    if (eng::Animator* a = animator.get())
        a->setTrigger("Outro");
    // The outro fades it; without an animator it just goes.
    if (!animator)
        if (eng::CanvasGroup* g = canvasGroup.get())
            g->alpha = 0.0f;
}

// ---- one card ----

void LuckyBoxController::Trigger(const char* name) {
    if (eng::Animator* a = anim.get())
        a->setTrigger(name);
}

void LuckyBoxController::ShowFace(bool front) {
    if (eng::GameObject* f = cardFront.get())
        f->setActive(front);
    if (eng::GameObject* b = cardBack.get())
        b->setActive(!front);
}

// Looks the skin up by key and puts its mesh and material on the card's model. Coin and model
// exclude each other: if the key is not found, or the kind has no skin, the mesh stays null, the
// model is hidden and the coin appears instead.
void LuckyBoxController::ShowSkin(const PrizeKickPrize& prize) {
    eng::MeshFilter* filter = meshFilter.get();
    eng::MeshRenderer* renderer = prizeMeshRenderer.get();
    if (!filter || !renderer)
        return;
    const eng::Mesh* mesh = nullptr;
    const eng::Material* material = nullptr;
    const eng::Texture* texture = nullptr;
    glm::vec3 at(0.0f);
    if (prize.kind == PrizeKickPrize::Kind::Ball) {
        if (const BallSkin* s = skins::FindBall(prize.key)) {
            mesh = s->mesh;
            material = s->material;
            texture = s->texture;
        }
    } else if (prize.kind == PrizeKickPrize::Kind::Hat) {
        if (const HatSkin* s = skins::FindHat(prize.key)) {
            mesh = s->mesh;
            material = s->material;
            texture = s->texture;
            // The catalogue offset is scaled down to card units: an offset of 50 lifts the hat by
            // 0.5.
            at = {0.0f, s->shopOffsetPos * kHatLift, -2.0f};
        }
    }
    filter->mesh = mesh;
    if (material) {
        // A copy, because setting the texture on the catalogue's own material would change it for
        // its other users.
        auto m = std::make_shared<eng::Material>(*material);
        if (texture)
            m->mainTexture = texture;
        renderer->setMaterial(std::move(m));
    }
    renderer->transform().setLocalPosition(at);
    renderer->transform().setLocalEulerAngles({20.0f, 200.0f, 0.0f});
    renderer->gameObject().setActive(mesh != nullptr);
    if (eng::GameObject* c = coin.get())
        c->setActive(mesh == nullptr);
}

void LuckyBoxController::ShowCoin(int amount) {
    if (eng::Text* t = coinText.get())
        t->text = std::to_string(amount);
    if (eng::GameObject* c = coin.get())
        c->setActive(true);
    if (eng::MeshRenderer* r = prizeMeshRenderer.get())
        r->gameObject().setActive(false);
}

// A tap counts only with tries left, on a closed card, after the shuffle and while no other card
// is opening. The prize is settled by BoxOpened before the animation starts, so Reveal merely
// shows what has already been decided and saved.
void LuckyBoxController::OpenBox() {
    PrizeBoxesController* set = prizeBoxController.get();
    if (!set || set->triesLeft <= 0 || opened || !set->Shuffled() || set->cardIsOpening)
        return;
    // Set before anything else so that a quick tap on a second card is refused until this one has
    // been revealed.
    set->cardIsOpening = true;
    opened = true;
    set->BoxOpened(boxIndex);
    PlaySound(&SoundController::cardOpen);
    startCoroutine(Reveal());
}

eng::Routine LuckyBoxController::Reveal() {
    Trigger("CardOpen");
    ShowFace(true);
    if (ParticleControler* p = The::particleControler.get()) {
        if (eng::GameObject* effect = p->cardOpenParticle.get()) {
            // The effect is copied under the card and switched on whatever the template's own
            // state, then removed after two seconds.
            if (eng::GameObject* copy = eng::instantiate(effect, &transform())) {
                copy->setActive(true);
                p->DestroyParticleAfterTime(copy, 2.0f);
            }
        }
    }
    co_await eng::WaitForSecondsRealtime{0.05f};
    // A big coin is not a skin: it shows its amount on the card like ordinary coins, yet still
    // goes on to the prize image below.
    const bool skin = prizeReference.kind == PrizeKickPrize::Kind::Ball ||
                      prizeReference.kind == PrizeKickPrize::Kind::Hat;
    if (skin) {
        ShowSkin(prizeReference);
        if (eng::Text* t = coinText.get())
            t->gameObject().setActive(false);
    } else {
        ShowCoin(prizeReference.amount);
        if (eng::Text* t = coinText.get())
            t->gameObject().setActive(true);
    }
    co_await eng::WaitForSecondsRealtime{0.2f};
    PrizeBoxesController* set = prizeBoxController.get();
    PrizeKickScreen* screen = Screen();
    // For a skin or big coin the coroutine ends here with cardIsOpening still set, which keeps the
    // other cards shut behind the prize image.
    if (prizeReference.kind != PrizeKickPrize::Kind::Coins) {
        if (screen)
            screen->ShowPrizeImage();
        co_return;
    }
    // The last coin amount belongs to this card, because cardIsOpening has kept any other from
    // opening since. The coins are already in the save, so this is display only.
    if (screen && set)
        screen->AddCoins(set->GetLastCoinWonCount(), transform(), false);
    if (set) {
        set->cardIsOpening = false;
        // BoxOpened has already taken this card's try, so zero means it was the last one.
        if (set->triesLeft <= 0)
            set->ShowButtonDelay();
    }
}

// ---- the card set ----

bool PrizeBoxesController::Shuffled() const {
    const GameLogic* logic = The::GameLogic.get();
    return logic && logic->prizesShuffled;
}

void PrizeBoxesController::DealTicket() {
    SaveData& save = Var::saveData;
    // An empty bag is filled before it is dealt from.
    if (save.shuffleBag.empty())
        SaveData::FillShuffleBag();
    // The first kick is fixed to BallXHatX, which guarantees a main prize by the third card. One
    // such ticket leaves the bag too, if there is one, to keep the mix right. The flag is cleared
    // only in UnlockPrize, so a player who leaves before winning gets this ticket again.
    if (save.firstTimePrizeKick) {
        ticket = PrizeTicket::BallXHatX;
        auto it = std::find(save.shuffleBag.begin(), save.shuffleBag.end(), PrizeTicket::BallXHatX);
        if (it != save.shuffleBag.end())
            save.shuffleBag.erase(it);
    } else if (!save.shuffleBag.empty()) {
        // The ticket is taken when the round starts, not when a card opens. Should the bag still
        // be empty, the field keeps its earlier value.
        ticket = save.shuffleBag.front();
        save.shuffleBag.erase(save.shuffleBag.begin());
    }
    if (save.shuffleBag.empty())
        SaveData::FillShuffleBag();
    else
        SaveData::Save();
    eng::trace::write("prizeTicket", {{"ticket", std::string(PrizeTicketName(ticket))}});
}

// Fills the cards for the face-up show only: one ball, one hat and coins on the rest. Nothing here
// is stored in prizeReference, so where a prize appears says nothing about which card will give
// it.
void PrizeBoxesController::Preview() {
    const int a = eng::Random::range(0, static_cast<int>(boxes.size()));
    // Drawn from one place fewer and moved past a, so the two never coincide. With nine cards and
    // a = 3, a draw of 2 stays 2, while a draw of 3 becomes 4.
    int b = eng::Random::range(0, static_cast<int>(boxes.size()) - 1);
    if (b >= a)
        ++b;
    const GameLogic* logic = The::GameLogic.get();
    std::size_t coinAt = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        LuckyBoxController* box = boxes[i].get();
        if (!box)
            continue;
        if (static_cast<int>(i) == a || static_cast<int>(i) == b) {
            const PrizeKickPrize p = FirstPrize(
                static_cast<int>(i) == a ? PrizeKickPrize::Kind::Ball : PrizeKickPrize::Kind::Hat);
            if (p.kind == PrizeKickPrize::Kind::BigCoin)
                box->ShowCoin(p.amount);
            else
                box->ShowSkin(p);
        } else {
            // Amounts are read in order without being removed, since BoxOpened takes them from the
            // front of the same list. When the list runs out the card shows 0.
            const int amount =
                logic && coinAt < logic->prizeCoins.size() ? logic->prizeCoins[coinAt] : 0;
            ++coinAt;
            box->ShowCoin(amount);
        }
    }
}

// The ticket is dealt first, then each card gets its link back to the set and its index, and its
// resting place is noted for the swirl. Until that link is set OpenBox does nothing. The preview
// has to be filled before Shuffle turns the cards face up.
void PrizeBoxesController::start() {
    DealTicket();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (LuckyBoxController* box = boxes[i].get()) {
            box->prizeBoxController = this;
            box->boxIndex = static_cast<int>(i);
            box->ShowFace(false);
            if (eng::GameObject* s = box->shadow.get())
                s->setActive(false);
            if (auto* rt = box->gameObject().getComponent<eng::RectTransform>())
                homes_.push_back(rt->anchoredPosition);
            else
                homes_.emplace_back(0.0f);
        }
    }
    if (PrizeKickScreen* screen = Screen()) {
        screen->prizeBoxesController = this;
        screen->SetTriesText(triesLeft);
    }
    Preview();
    startCoroutine(Shuffle());
}

// Runs the opening show in timed steps: cards turn up one by one, close together, circle for three
// seconds and settle, and then the keys appear. With nine cards the waits up to the end of the
// circle come to 0.5 + 0.45 + 0.8 + 1.05 + 3.0 = 5.8 seconds. Cards are looked up again after each
// wait, as one may have gone meanwhile.
eng::Routine PrizeBoxesController::Shuffle() {
    if (eng::Animator* a = anim.get())
        a->setEnabled(false);
    co_await eng::WaitForSeconds{0.5f};
    PlaySound(&SoundController::cardShuffle);
    for (auto& ref : boxes) {
        co_await eng::WaitForSeconds{0.05f};
        if (LuckyBoxController* box = ref.get()) {
            box->Trigger("IntroFront");
            box->ShowFace(true);
        }
    }
    co_await eng::WaitForSeconds{0.8f};
    for (auto& ref : boxes) {
        if (LuckyBoxController* box = ref.get()) {
            box->Trigger("CardClose");
            box->ShowFace(false);
        }
    }
    co_await eng::WaitForSeconds{0.55f};
    co_await eng::WaitForSeconds{0.5f};
    if (eng::Animator* a = anim.get())
        a->setEnabled(true);
    // Hands the cards to update, which moves them for as long as this flag is set; the start time
    // is stored before the next wait, so no frame sees an old one.
    swirling_ = true;
    swirlStart_ = eng::Time::time();
    co_await eng::WaitForSeconds{kSwirlSeconds};
    swirling_ = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        co_await eng::WaitForSeconds{0.005f};
        if (LuckyBoxController* box = boxes[i].get()) {
            // The last frame of the circle may fall short of a full turn, so each card is put
            // exactly on its noted place.
            box->Trigger("IdleBack");
            if (auto* rt = box->gameObject().getComponent<eng::RectTransform>();
                rt && i < homes_.size())
                rt->setAnchoredPosition(homes_[i]);
        }
    }
    // Clears the preview from the cards. Reveal turns the front up 0.05 seconds before it fills in
    // the real prize, and without this the sample prize would show for that moment.
    for (auto& ref : boxes) {
        if (LuckyBoxController* box = ref.get()) {
            if (eng::GameObject* c = box->coin.get())
                c->setActive(false);
            if (eng::MeshRenderer* r = box->prizeMeshRenderer.get())
                r->gameObject().setActive(false);
        }
    }
    if (eng::Animator* a = anim.get())
        a->setEnabled(false);
    co_await eng::NextFrame{};
    PrizeKickScreen* screen = Screen();
    if (screen) {
        if (eng::GameObject* tip = screen->tutorialTip.get())
            tip->setActive(false);
        if (eng::GameObject* bg = screen->triesBackground.get())
            bg->setActive(true);
        for (std::size_t i = 0; i < screen->prizeKickKey.size(); ++i) {
            if (i > 0)
                co_await eng::WaitForSeconds{0.25f};
            if ((screen = Screen()))
                if (PrizeKickKeyController* key = screen->prizeKickKey[i].get())
                    key->Show();
        }
    }
    // Set last, since this is what Shuffled reports and so what lets OpenBox accept a tap.
    if (GameLogic* logic = The::GameLogic.get())
        logic->prizesShuffled = true;
}

void PrizeBoxesController::update() {
    if (!swirling_)
        return;
    // The cards circle the middle card once, easing in and out, and come back to their places.
    const float t =
        std::clamp(static_cast<float>(eng::Time::time() - swirlStart_) / kSwirlSeconds, 0.0f, 1.0f);
    const float angle = eng::math::smooth01(t) * 2.0f * eng::math::kPi;
    // Index 4 is the middle of nine. With fewer than five places the cards turn about the zero
    // anchor instead.
    const glm::vec2 centre = homes_.size() > 4 ? homes_[4] : glm::vec2(0.0f);
    for (std::size_t i = 0; i < boxes.size() && i < homes_.size(); ++i) {
        LuckyBoxController* box = boxes[i].get();
        auto* rt = box ? box->gameObject().getComponent<eng::RectTransform>() : nullptr;
        if (!rt)
            continue;
        // Rotates the offset from the resting place, not from the current position, so errors do
        // not build up and dropped frames do no harm. An offset of (100, 0) becomes (0, 100) after
        // a quarter turn and (-100, 0) after half.
        const glm::vec2 d = homes_[i] - centre;
        const float c = std::cos(angle), s = std::sin(angle);
        rt->setAnchoredPosition(centre + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c));
    }
}

// Decides what this opening gives, credits and saves it, and then takes one try. The result
// depends on how many cards have been opened, not on which one was tapped; the index only says
// which card receives it. An index out of range changes nothing.
void PrizeBoxesController::BoxOpened(int index) {
    if (index < 0 || index >= static_cast<int>(boxes.size()))
        return;
    LuckyBoxController* box = boxes[static_cast<std::size_t>(index)].get();
    const int n = cards_opened;
    const int opening = n + 1;
    PrizeKickPrize got;
    for (const PrizeWindow& w : PrizeWindows(ticket)) {
        if (opening < w.first || opening > w.last)
            continue;
        bool& gathered =
            w.kind == PrizeKickPrize::Kind::Hat ? hat_prize_gathered : ball_prize_gathered;
        const float r = eng::Random::value();
        // An even chance at each opening, and certainty at the window's last one. For window 1 to
        // 3, draws of 0.7 and 0.6 miss at openings 1 and 2; at opening 3, n is 2 and 3 - 2 = 1, so
        // the prize comes whatever the draw. The flag stops a second prize from the same window.
        if (!gathered && (r < 0.5f || w.last - n == 1)) {
            gathered = true;
            got = FirstPrize(w.kind);
            prizes.push_back(got);
        }
    }
    GameLogic* logic = The::GameLogic.get();
    SaveData& save = Var::saveData;
    if (got.kind == PrizeKickPrize::Kind::None) {
        got.kind = PrizeKickPrize::Kind::Coins;
        // Amounts are used up from the front, so each is paid once; past the end of the list the
        // configured minimum is paid.
        if (logic && !logic->prizeCoins.empty()) {
            got.amount = logic->prizeCoins.front();
            logic->prizeCoins.erase(logic->prizeCoins.begin());
        } else {
            got.amount = Tessel::gameConfig().prize_kick_min_regular_coin_prize;
        }
        prizeCoins.push_back(got.amount);
        // Credited now; the coins that fly from the card only move the counter.
        save.coins += got.amount;
        SaveData::Save();
    } else {
        // UnlockPrize reads prizeWon, so it must be set first. Ordinary coins leave it alone, and
        // it keeps the last main prize.
        prizeWon = got;
        UnlockPrize();
    }
    if (box)
        box->prizeReference = got;
    eng::trace::write("prizeCard", {{"card", index},
                                    {"opening", opening},
                                    {"prize", KindName(got.kind)},
                                    {"key", got.key},
                                    {"amount", got.amount}});
    cards_opened += 1;
    PrizeKickScreen* screen = Screen();
    // Keys go out from the highest index down, and this must run before the try is taken: with 3
    // tries left, key 2 is hidden. The range check covers a count larger than the number of keys.
    if (screen && triesLeft >= 1 && triesLeft <= static_cast<int>(screen->prizeKickKey.size()))
        if (PrizeKickKeyController* key =
                screen->prizeKickKey[static_cast<std::size_t>(triesLeft - 1)].get())
            key->Hide();
    triesLeft -= 1;
    if (screen)
        screen->SetTriesText(triesLeft);
}

// Grants prizeWon at once and saves, so leaving before the prize image closes loses nothing. Skins
// are also noted in prizeGot and prizeKey; a big coin is not.
void PrizeBoxesController::UnlockPrize() {
    SaveData& save = Var::saveData;
    switch (prizeWon.kind) {
        case PrizeKickPrize::Kind::Ball:
            GameLogic::prizeGot = true;
            GameLogic::prizeKey = prizeWon.key;
            skins::Unlock(ShopType::Ball, prizeWon.key);
            break;
        case PrizeKickPrize::Kind::Hat:
            GameLogic::prizeGot = true;
            GameLogic::prizeKey = prizeWon.key;
            skins::Unlock(ShopType::Hats, prizeWon.key);
            break;
        case PrizeKickPrize::Kind::BigCoin:
            // Credited now; the collect button only flies them.
            save.coins += prizeWon.amount;
            // The counter is refreshed here because the coins were added to the save directly.
            if (GameUI* ui = The::GameUI.get())
                if (InGameUI* display = ui->screens.inGameUI.get())
                    display->SetCurrency();
            break;
        case PrizeKickPrize::Kind::Coins:
        case PrizeKickPrize::Kind::None:
            break;
    }
    save.firstTimePrizeKick = false;
    SaveData::Save();
}

// Gives 0 before any coin card has been opened.
int PrizeBoxesController::GetLastCoinWonCount() const {
    return prizeCoins.empty() ? 0 : prizeCoins.back();
}

void PrizeBoxesController::ShowButtonDelay() {
    startCoroutine(ShowButtonsAfter(0.71f));
}

eng::Routine PrizeBoxesController::ShowButtonsAfter(float seconds) {
    // The delay leaves time for the last coins to fly. The screen is looked up only afterwards, as
    // it may have closed by then.
    co_await eng::WaitForSecondsRealtime{seconds};
    if (PrizeKickScreen* screen = Screen())
        screen->ShowButtons();
}

void PrizeBoxesController::CloseDelay(int index) {
    startCoroutine(CloseCard(index));
}

eng::Routine PrizeBoxesController::CloseCard(int index) {
    co_await eng::WaitForSeconds{0.8f};
    // Opened cards leave face up and the rest face down. The index comes from the caller, so one
    // out of range is ignored.
    if (index >= 0 && index < static_cast<int>(boxes.size()))
        if (LuckyBoxController* box = boxes[static_cast<std::size_t>(index)].get())
            box->Trigger(box->opened ? "OutroFront" : "OutroBack");
}

// Replaces the count and does not add to it. cards_opened runs on, so after three cards
// GiveTries(2) makes the next opening number 4, which is what the later windows rely on. The text
// and keys are not refreshed here.
void PrizeBoxesController::GiveTries(int tries) {
    triesLeft = tries;
}

}  // namespace striker
