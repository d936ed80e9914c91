/*
 * Turns the skin catalogue into ordered lists, cuts them into pages by index arithmetic and
 * answers what a page costs and whether the coins reach it. No result is kept between calls:
 * ownership and coins are read afresh from skins and Var::saveData, so an answer holds only until
 * the next purchase. A page number has meaning only together with its type and a list in shop
 * order, because KindOf judges a page by its first entry. The two draws at the end return indexes
 * among locked skins and unlock nothing themselves.
 */
#include "game/meta/shop_rules.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel_game_config.h"

namespace striker::shop {
namespace {

// The page of shirts that is played for on the lucky ladder, and the ball page the page search
// passes over (both are the third page: the prize page of their kind).
constexpr int kPrizePage = 2;
// The page search takes a page only while it has at least this many skins left to buy.
constexpr int kSearchMaxOwned = 7;

}  // namespace

// Copies what the shop needs out of the catalogue, keeping its order and skipping null entries.
// The result is unsorted, so SortForShop has to run before pages are cut from it.
template <class Skin>
List FromCatalogue(const std::vector<const Skin*>& skins) {
    List list;
    for (const Skin* s : skins) {
        if (!s)
            continue;
        Entry e;
        e.key = s->key;
        e.itemType = s->itemType;
        // Compiled only for skin types that have a dropLevel; entries of the others keep the
        // default 0.
        if constexpr (requires { s->dropLevel; })
            e.dropLevel = s->dropLevel;
        list.push_back(std::move(e));
    }
    return list;
}

namespace {

struct Prices {
    int base = 0;
    int step = 0;
};

Prices PricesOf(ShopType type, const TesselGameConfig& c) {
    switch (type) {
        case ShopType::Shirt:
            return {c.base_shirt_price, c.shirt_price_increase};
        case ShopType::Hats:
            return {c.base_hat_price, c.hat_price_increase};
        case ShopType::Ball:
            break;
    }
    return {c.base_ball_price, c.ball_price_increase};
}

// A negative price means not for sale, as PriceNow reports for a prize page, so it is refused
// before the coins are compared; a price equal to the coins is accepted.
bool Affordable(int price) {
    return price >= 0 && Var::saveData.coins >= price;
}

}  // namespace

List BuildList(ShopType type) {
    List list;
    switch (type) {
        case ShopType::Ball:
            list = FromCatalogue(skins::Balls());
            break;
        case ShopType::Shirt:
            list = FromCatalogue(skins::Shirts());
            break;
        case ShopType::Hats:
            list = FromCatalogue(skins::Hats());
            break;
    }
    SortForShop(list);
    return list;
}

void SortForShop(List& list) {
    // Stability matters: entries of equal type keep their catalogue order, so a skin stays on the
    // same page from one build to the next.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        return static_cast<int>(a.itemType) < static_cast<int>(b.itemType);
    });
    // The default skin trades places with the first entry instead of shifting the rest: A B D C
    // with D as default becomes D B A C. An empty list finds nothing and is left alone.
    auto base = std::find_if(list.begin(), list.end(),
                             [](const Entry& e) { return e.key == Var::BASE_SKIN_KEY; });
    if (base != list.end())
        std::iter_swap(base, list.begin());
}

int PageCount(ShopType type, std::size_t listSize) {
    const auto n = static_cast<int>(listSize);
    // With 20 skins, hats get (20 + 8) / 9 = 3 pages, while balls and shirts get 20 / 9 = 2.
    const int pages = type == ShopType::Hats ? (n + kPageSize - 1) / kPageSize : n / kPageSize;
    return std::max(pages, 1);
}

PageKind KindOf(ShopType type, const List& list, int page) {
    const auto first = static_cast<std::size_t>(page) * kPageSize;
    // Sorting by type is what lets the first entry speak for its whole page. A negative page or
    // one past the end counts as Purchasable, and the range tests must come first so that the list
    // is never indexed outside its bounds.
    if (page < 0 || first >= list.size() || list[first].itemType != ItemType::Prize_Kick)
        return PageKind::Purchasable;
    return type == ShopType::Shirt ? PageKind::LadderPage : PageKind::PrizePage;
}

// The pointers lead into the caller's list and hold only while that list lives and is not changed.
// A page out of range gives an empty result.
std::vector<const Entry*> PageEntries(const List& list, int page) {
    std::vector<const Entry*> out;
    if (page < 0)
        return out;
    const auto first = static_cast<std::size_t>(page) * kPageSize;
    for (std::size_t i = first; i < list.size() && i < first + kPageSize; ++i)
        out.push_back(&list[i]);
    return out;
}

int OwnedOnPage(ShopType type, const List& list, int page) {
    int owned = 0;
    for (const Entry* e : PageEntries(list, page)) {
        // Leaving out the default skin keeps it from raising the price of the first page before
        // anything has been bought there.
        if (e->key != Var::BASE_SKIN_KEY && skins::Owns(type, e->key))
            ++owned;
    }
    return owned;
}

int LockedOnPage(ShopType type, const List& list, int page) {
    int locked = 0;
    for (const Entry* e : PageEntries(list, page)) {
        if (!skins::Owns(type, e->key))
            ++locked;
    }
    return locked;
}

int PagePrice(ShopType type, int page, int owned, const TesselGameConfig& config) {
    const Prices p = PricesOf(type, config);
    // Each skin owned on the page makes the next one dearer. With a base of 100 and a step of 20,
    // the second page (page 1) with 3 owned costs 100 * 2 + 20 * 3 = 260.
    return p.base * (page + 1) + p.step * owned;
}

int LadderCost(int owned, const TesselGameConfig& config) {
    return config.play_lucky_ladder_cost + config.play_lucky_ladder_cost_increase * owned;
}

int PriceNow(ShopType type, const List& list, int page, const TesselGameConfig& config) {
    const int owned = OwnedOnPage(type, list, page);
    switch (KindOf(type, list, page)) {
        case PageKind::Purchasable:
            return PagePrice(type, page, owned, config);
        case PageKind::LadderPage:
            return LadderCost(owned, config);
        case PageKind::PrizePage:
            break;
    }
    return -1;
}

// Lists are built one kind at a time, so shirts and hats are looked at only when no earlier kind
// qualified. The out value is written only on success; on false the caller's value stands.
bool FindAffordablePage(const TesselGameConfig& config, Found& out) {
    const List balls = BuildList(ShopType::Ball);
    for (int page = 0; page < PageCount(ShopType::Ball, balls.size()); ++page) {
        if (page == kPrizePage)
            continue;
        const int owned = OwnedOnPage(ShopType::Ball, balls, page);
        if (owned <= kSearchMaxOwned &&
            Affordable(PagePrice(ShopType::Ball, page, owned, config))) {
            out = {ShopType::Ball, page};
            return true;
        }
    }
    const List shirts = BuildList(ShopType::Shirt);
    for (int page = 0; page < PageCount(ShopType::Shirt, shirts.size()); ++page) {
        const int owned = OwnedOnPage(ShopType::Shirt, shirts, page);
        // The ladder page is judged by the ladder cost alone, without the limit on owned skins
        // that holds for the other shirt pages.
        const bool found = page == kPrizePage
                               ? Affordable(LadderCost(owned, config))
                               : owned <= kSearchMaxOwned &&
                                     Affordable(PagePrice(ShopType::Shirt, page, owned, config));
        if (found) {
            out = {ShopType::Shirt, page};
            return true;
        }
    }
    const List hats = BuildList(ShopType::Hats);
    for (int page = 0; page < PageCount(ShopType::Hats, hats.size()); ++page) {
        const int owned = OwnedOnPage(ShopType::Hats, hats, page);
        if (owned <= kSearchMaxOwned &&
            Affordable(PagePrice(ShopType::Hats, page, owned, config))) {
            out = {ShopType::Hats, page};
            return true;
        }
    }
    return false;
}

bool FindPageOf(const std::string& key, Found& out) {
    for (ShopType type : {ShopType::Ball, ShopType::Shirt, ShopType::Hats}) {
        const List list = BuildList(type);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].key == key) {
                // Integer division turns the position into a page: index 17 is on page 1, index 18
                // on page 2.
                out = {type, static_cast<int>(i) / kPageSize};
                return true;
            }
        }
    }
    return false;
}

bool CheckPossibleBuyItem(const TesselGameConfig& config) {
    for (ShopType type : {ShopType::Ball, ShopType::Shirt, ShopType::Hats}) {
        const List list = BuildList(type);
        const int pages = PageCount(type, list.size());
        for (int page = 0; page < pages; ++page) {
            const PageKind kind = KindOf(type, list, page);
            // Balls and shirts sell on their first two pages (and shirts on the ladder page).
            const bool considered = type == ShopType::Hats
                                        ? kind == PageKind::Purchasable
                                        : page < kPrizePage || kind == PageKind::LadderPage;
            // The locked count is tested first, so a page with nothing left to win does not count
            // however cheap it is.
            if (considered && LockedOnPage(type, list, page) > 0 &&
                Affordable(PriceNow(type, list, page, config)))
                return true;
        }
    }
    return false;
}

std::vector<int> DrawHighlights(int candidates) {
    std::vector<int> steps;
    if (candidates <= 0)
        return steps;
    if (candidates == 1)
        return {0};
    std::vector<int> pool;
    for (int step = 0; step < kHighlightSteps; ++step) {
        // Refilling only when the pool is empty makes each round visit every candidate once. With
        // 5 candidates, 16 steps are three full rounds and one draw from a fourth, and that last
        // draw picks the skin. Across a refill the same candidate can come up twice running.
        if (pool.empty()) {
            for (int i = 0; i < candidates; ++i)
                pool.push_back(i);
        }
        const int pick = eng::Random::range(0, static_cast<int>(pool.size()));
        steps.push_back(pool[static_cast<std::size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
    return steps;
}

int LadderShirtIndex(int count) {
    // Zero here is only a placeholder, since an empty set has no valid index; callers must check
    // for locked shirts before using it.
    if (count <= 0)
        return 0;
    // The shared generator is borrowed: its state is saved, seeded from the count (4 locked shirts
    // give seed 16), and put back after one draw. Without the restore, every later draw in the
    // game would follow from this seed.
    const eng::Random::State kept = eng::Random::state();
    eng::Random::seed(static_cast<std::uint32_t>(count * count));
    const int index = eng::Random::range(0, count);
    eng::Random::setState(kept);
    return index;
}

// The template's body lives in this source file, so the three skin types are instantiated here for
// callers elsewhere to link against; a new skin type needs its own line.
template List FromCatalogue(const std::vector<const BallSkin*>&);
template List FromCatalogue(const std::vector<const ShirtSkin*>&);
template List FromCatalogue(const std::vector<const HatSkin*>&);

}  // namespace striker::shop
