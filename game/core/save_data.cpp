#include "game/core/save_data.h"

#include <algorithm>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/platform/files.h"
#include "game/core/save_data_members.h"
#include "game/core/save_file.h"
#include "game/core/var.h"
#include "game/util/prefs.h"

namespace striker {
namespace {

// Set when a write failed: the file on disk is older than the record in memory, so loading it
// would throw progress away. Cleared by the next successful save.
bool unsavedProgress = false;

// Counts from outside the program: negative means none; the cap keeps the bag within what the
// save file reader accepts.
int ticketCount(int count, const char* name) {
    constexpr int kMaxTickets = 1000;
    if (count < 0) {
        return 0;
    }
    if (count > kMaxTickets) {
        eng::log::warning("Prize ticket count ", name, " = ", count, " is too large; using ",
                          kMaxTickets);
        return kMaxTickets;
    }
    return count;
}

std::filesystem::path asidePath(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path aside = file;
    aside += std::string(".bad-") + stamp;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += std::string(".bad-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

// Keeps a file we cannot use out of the way (nothing is deleted) and starts afresh.
void setAside(const std::filesystem::path& file, const std::string& why) {
    const auto aside = asidePath(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        eng::log::error("Save file ", file.string(), " cannot be used (", why,
                        ") and cannot be moved aside: ", ec.message(),
                        "; starting from a fresh record");
    } else {
        eng::log::error("Save file ", file.string(), " cannot be used (", why, "); kept as ",
                        aside.string(), ", starting from a fresh record");
    }
    Var::saveData = SaveData{};
}

}  // namespace

bool SaveData::HasUnsavedProgress() {
    return unsavedProgress;
}

void SaveData::Save() {
    const auto path = Var::SavePath();
    std::string why;
    if (eng::files::writeAtomically(path, saveFile::Encode(Var::saveData), &why)) {
        unsavedProgress = false;
        eng::trace::write("save");
    } else {
        unsavedProgress = true;
        eng::log::error("Cannot save progress: ", why, "; keeping it in memory");
    }
    Var::saveData.RepairUnlockedLists();
    Prefs::SaveGameSettings();
}

void SaveData::Load() {
    const auto path = Var::SavePath();
    std::error_code ec;
    if (unsavedProgress) {
        eng::log::warning("Progress in memory is newer than ", path.string(),
                          "; not loading the file");
    } else if (std::filesystem::exists(path, ec)) {
        const auto size = std::filesystem::file_size(path, ec);
        std::optional<std::string> bytes;
        if (!ec && size <= saveFile::Limits().maxBytes) {
            bytes = eng::files::readAll(path, saveFile::Limits().maxBytes);
        }
        if (!bytes) {
            setAside(path, ec ? ec.message() : "unreadable or too large");
        } else {
            std::string why;
            if (auto data = saveFile::Decode(*bytes, &why)) {
                Var::saveData = std::move(*data);
            } else {
                setAside(path, why);
            }
        }
    }
    Var::saveData.RepairUnlockedLists();
    Prefs::LoadGameSettings();
    FillShuffleBag();
}

void SaveData::FillShuffleBag() {
    auto& bag = Var::saveData.shuffleBag;
    if (bag.empty()) {
        const ShuffleBagCounts counts = shuffleBagCounts ? shuffleBagCounts() : ShuffleBagCounts{};
        const std::pair<PrizeTicket, int> refill[] = {
            {PrizeTicket::HatXXBall, ticketCount(counts.hatXXBall, "prize_kick_hat_x_x_ball")},
            {PrizeTicket::XHatXBall, ticketCount(counts.xHatXBall, "prize_kick_x_hat_x_ball")},
            {PrizeTicket::BallXHatX, ticketCount(counts.ballXHatX, "prize_kick_ball_x_hat_x")},
            {PrizeTicket::XBallXHat, ticketCount(counts.xBallXHat, "prize_kick_x_ball_x_hat")},
        };
        for (const auto& [ticket, count] : refill) {
            bag.insert(bag.end(), static_cast<size_t>(count), ticket);
        }
    }
    std::vector<std::pair<float, PrizeTicket>> keyed;
    keyed.reserve(bag.size());
    for (PrizeTicket t : bag) {
        keyed.emplace_back(eng::Random::range(0.f, 1.f), t);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < bag.size(); ++i) {
        bag[i] = keyed[i].second;
    }
    Save();
}

void SaveData::RepairUnlockedLists() {
    auto ensure = [](std::vector<std::string>& list, const std::string& key) {
        if (std::find(list.begin(), list.end(), key) == list.end()) {
            list.push_back(key);
        }
    };
    ensure(unlockedBalls, selectedBallSkin);
    ensure(unlockedHats, selectedHatSkin);
    ensure(unlockedShirts, selectedShirtSkin);
}

nlohmann::json SaveData::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const SaveDataMember& m : SaveDataMembers()) {
        switch (m.kind) {
            case SaveDataMember::Kind::Int:
                out[m.name] = this->*m.integer;
                break;
            case SaveDataMember::Kind::Bool:
                out[m.name] = this->*m.flag;
                break;
            case SaveDataMember::Kind::Key:
                out[m.name] = this->*m.key;
                break;
            case SaveDataMember::Kind::Keys:
                out[m.name] = this->*m.keys;
                break;
            case SaveDataMember::Kind::Tickets: {
                nlohmann::json bag = nlohmann::json::array();
                for (PrizeTicket t : this->*m.tickets)
                    bag.push_back(std::string(PrizeTicketName(t)));
                out[m.name] = bag;
                break;
            }
        }
    }
    return out;
}

}  // namespace striker
