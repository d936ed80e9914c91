#pragma once
// The shop's rules, apart from its screen: each kind's list in shop order cut into pages of
// nine, what a page is for and what it costs, which page the shop opens on, whether anything
// is affordable, the highlight walk of a purchase and the seeded shirt of the ladder page.
#include <string>
#include <vector>

#include "game/meta/skins.h"

namespace striker {

struct TesselGameConfig;

namespace shop {

inline constexpr int kPageSize = 9;

struct Entry {
    std::string key;
    ItemType itemType = ItemType::Standart;
    int dropLevel = 0;
};
using List = std::vector<Entry>;

// The catalogue of a kind sorted by item type (stable: catalogue order within a type), then
// the default skin swapped to the front.
List BuildList(ShopType type);
// The same order for any list of skins.
void SortForShop(List& list);
template <class Skin>
List FromCatalogue(const std::vector<const Skin*>& skins);

// Pages of a kind: complete pages for balls and shirts, every started page for hats; never
// fewer than one, so a short list still shows its skins.
int PageCount(ShopType type, std::size_t listSize);

enum class PageKind { Purchasable, LadderPage, PrizePage };
PageKind KindOf(ShopType type, const List& list, int page);

// Entries on a page (the last page may be short).
std::vector<const Entry*> PageEntries(const List& list, int page);
// Owned skins of a page, the default skin not counted.
int OwnedOnPage(ShopType type, const List& list, int page);
int LockedOnPage(ShopType type, const List& list, int page);

// base × (page + 1) + step × owned, by kind.
int PagePrice(ShopType type, int page, int owned, const TesselGameConfig& config);
int LadderCost(int owned, const TesselGameConfig& config);
// What the buy button of a page asks now: the page price, the ladder cost, or -1 on a prize
// page of balls or hats.
int PriceNow(ShopType type, const List& list, int page, const TesselGameConfig& config);

// The page the shop opens on when it opens normally: the first affordable one, balls, then
// shirts, then hats. False when none qualifies (page 0 of the last kind shown).
struct Found {
    ShopType type = ShopType::Ball;
    int page = 0;
};
bool FindAffordablePage(const TesselGameConfig& config, Found& out);
// The kind and page that hold `key` (balls, then shirts, then hats); false when none does.
bool FindPageOf(const std::string& key, Found& out);

// Whether the coins reach some page: ball and shirt pages 0 and 1, the ladder page at its
// cost, every purchasable hat page; each only while it still has a locked skin.
bool CheckPossibleBuyItem(const TesselGameConfig& config);

// The highlight walk of a purchase among `candidates` locked skins: a single candidate is
// taken at once (one step); otherwise 16 steps drawn from a pool that is emptied without
// repeats and refilled. The last step is the skin unlocked. Uses the shared generator.
inline constexpr int kHighlightSteps = 16;
std::vector<int> DrawHighlights(int candidates);

// The ladder page's prize among `count` locked shirts: the same count always gives the same
// index; the shared generator's sequence is left as it was.
int LadderShirtIndex(int count);

}  // namespace shop
}  // namespace striker
