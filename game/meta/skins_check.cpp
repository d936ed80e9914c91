// Checks of the skin catalogue that the shop's page rules rely on: how many skins of each kind,
// unique keys with the default skin in every kind, prize skins only on whole prize pages (the
// third page of balls and shirts), the pieces each skin needs, and big-game shirts that exist.
#include <set>

#include "engine/assets/asset.h"
#include "engine/assets/content_check.h"
#include "game/core/var.h"
#include "game/levels/level.h"
#include "game/meta/shop_rules.h"

namespace striker {
namespace {

using Problems = std::vector<std::string>;

constexpr std::size_t kBallSkins = 27;
constexpr std::size_t kShirtSkins = 27;
constexpr std::size_t kMaxHatSkins = 18;

void CheckKeys(const char* kind, const shop::List& list, Problems& out) {
    std::set<std::string> seen;
    bool base = false;
    for (const shop::Entry& e : list) {
        if (e.key.empty())
            out.push_back(std::string(kind) + " skin without a key");
        else if (!seen.insert(e.key).second)
            out.push_back(std::string(kind) + " skin key '" + e.key + "' is used twice");
        base = base || e.key == Var::BASE_SKIN_KEY;
    }
    if (!base)
        out.push_back(std::string(kind) + " skins have no '" + Var::BASE_SKIN_KEY + "' skin");
}

// Every page is all prize skins or has none, and balls and shirts have exactly their third page
// of prizes.
void CheckPages(const char* kind, ShopType type, shop::List list, Problems& out) {
    shop::SortForShop(list);
    const int pages = (static_cast<int>(list.size()) + shop::kPageSize - 1) / shop::kPageSize;
    for (int page = 0; page < pages; ++page) {
        int prizes = 0;
        const auto entries = shop::PageEntries(list, page);
        for (const shop::Entry* e : entries)
            prizes += e->itemType == ItemType::Prize_Kick ? 1 : 0;
        const bool prizePage = type != ShopType::Hats && page == 2;
        const std::string where = std::string(kind) + " page " + std::to_string(page);
        if (prizePage && prizes != static_cast<int>(entries.size()))
            out.push_back(where + " must hold only Prize_Kick skins");
        else if (!prizePage && type != ShopType::Hats && prizes > 0)
            out.push_back(where + " is sold and must hold no Prize_Kick skins");
        else if (prizes > 0 && prizes != static_cast<int>(entries.size()))
            out.push_back(where + " mixes Prize_Kick skins with sold ones");
    }
}

void CheckCount(const char* kind, std::size_t count, std::size_t low, std::size_t high,
                Problems& out) {
    if (count < low || count > high)
        out.push_back(std::string(kind) + " skins: " + std::to_string(count) + ", expected " +
                      (low == high ? std::to_string(low)
                                   : std::to_string(low) + " to " + std::to_string(high)));
}

[[maybe_unused]] const bool registered = eng::contentCheck::addCheck("skins", [](Problems& out) {
    auto& db = eng::AssetDatabase::instance();
    const auto balls = db.all<BallSkin>();
    const auto shirts = db.all<ShirtSkin>();
    const auto hats = db.all<HatSkin>();
    CheckCount("ball", balls.size(), kBallSkins, kBallSkins, out);
    CheckCount("shirt", shirts.size(), kShirtSkins, kShirtSkins, out);
    CheckCount("hat", hats.size(), 1, kMaxHatSkins, out);

    const shop::List ballList = shop::FromCatalogue(balls);
    const shop::List shirtList = shop::FromCatalogue(shirts);
    const shop::List hatList = shop::FromCatalogue(hats);
    CheckKeys("ball", ballList, out);
    CheckKeys("shirt", shirtList, out);
    CheckKeys("hat", hatList, out);
    CheckPages("ball", ShopType::Ball, ballList, out);
    CheckPages("shirt", ShopType::Shirt, shirtList, out);
    CheckPages("hat", ShopType::Hats, hatList, out);

    for (const BallSkin* b : balls) {
        if (!b->mesh || !b->material || !b->trailMaterial)
            out.push_back("ball skin '" + b->key + "' needs a mesh, a material and a trail");
    }
    for (const ShirtSkin* s : shirts) {
        if (!s->material)
            out.push_back("shirt skin '" + s->key + "' needs a material");
    }
    for (const HatSkin* h : hats) {
        if (h->key != Var::BASE_SKIN_KEY && (!h->mesh || !h->material))
            out.push_back("hat skin '" + h->key + "' needs a mesh and a material");
    }

    // Big games dress their team in a shirt skin and give reward shirts on the ladder.
    for (const BigGameLevel* big : db.all<BigGameLevel>()) {
        if (!big->shirtSkin.empty() && !db.find<ShirtSkin>(big->shirtSkin))
            out.push_back("big game '" + big->name + "': no shirt skin '" + big->shirtSkin + "'");
        for (const std::string& reward : big->rewardSkins) {
            const ShirtSkin* s = db.find<ShirtSkin>(reward);
            if (!s)
                out.push_back("big game '" + big->name + "': no reward shirt '" + reward + "'");
            else if (s->itemType != ItemType::Prize_Kick)
                out.push_back("big game '" + big->name + "': reward shirt '" + reward +
                              "' is not a Prize_Kick skin");
        }
    }
});

}  // namespace
}  // namespace striker
