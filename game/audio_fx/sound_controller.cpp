#include "game/audio_fx/sound_controller.h"

#include <set>

#include "engine/assets/reflect.h"
#include "engine/core/log.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/cosmetic_random.h"
#include "game/core/the.h"

namespace striker {
namespace {

using S = SoundController;

// The bank's fields by name, in one place: content registration, name look-ups and the log of an
// empty list all use these tables.
struct ListField {
    const char* name;
    S::ClipList S::*member;
};
const ListField kLists[] = {
    {"collisionBounds", &S::collisionBounds},
    {"collisionGoalFrame", &S::collisionGoalFrame},
    {"collisonGoalNet", &S::collisonGoalNet},
    {"kick", &S::kick},
    {"ambient", &S::ambient},
};

struct ClipField {
    const char* name;
    S::Clip S::*member;
};
const ClipField kClips[] = {
    {"catchAlly", &S::catchAlly},
    {"catchEnemy", &S::catchEnemy},
    {"whistle", &S::whistle},
    {"lose", &S::lose},
    {"crowdCheer", &S::crowdCheer},
    {"timeSlowDown", &S::timeSlowDown},
    {"tension", &S::tension},
    {"coinCollect", &S::coinCollect},
    {"settingOpen", &S::settingOpen},
    {"shopOpen", &S::shopOpen},
    {"shopClose", &S::shopClose},
    {"shopBuy", &S::shopBuy},
    {"shopEquip", &S::shopEquip},
    {"cardShuffle", &S::cardShuffle},
    {"cardsGoAway", &S::cardsGoAway},
    {"cardOpen", &S::cardOpen},
    {"victory", &S::victory},
    {"climbUp", &S::climbUp},
    {"newSkinUnlocked", &S::newSkinUnlocked},
    {"slotOpen", &S::slotOpen},
    {"slotAppear", &S::slotAppear},
};

bool registerFields() {
    auto type = eng::reflect<S>("SoundController");
    for (const ListField& f : kLists)
        type.field(f.name, f.member);
    for (const ClipField& f : kClips)
        type.field(f.name, f.member);
    return true;
}
[[maybe_unused]] const bool registered = registerFields();

}  // namespace

void SoundController::awake() {
    // The master switch is left as the stored settings have it (on at a first start): forcing it
    // on here would bring sound back after every scene reload whenever the bank woke after the
    // settings were read.
    The::SoundController = this;
}

void SoundController::PlaySound(Clip clip, float delay) {
    if (delay > 0.0f) {
        startCoroutine(PlayDelayed(clip, delay));
        return;
    }
    Audio::PlayClip(clip);
}

void SoundController::PlaySound(const ClipList& clips, float delay) {
    if (Clip clip = RandomClip(clips))
        PlaySound(clip, delay);
}

void SoundController::PlaySound(std::string_view name, float delay) {
    for (const ClipField& f : kClips) {
        if (name == f.name) {
            PlaySound(this->*f.member, delay);
            return;
        }
    }
    for (const ListField& f : kLists) {
        if (name == f.name) {
            PlaySound(this->*f.member, delay);
            return;
        }
    }
    eng::log::error("The sound bank has no sound named ", name);
}

SoundController::Clip SoundController::RandomClip(const ClipList& clips) const {
    if (clips.empty()) {
        // Reported once per list for the whole run: the bank is the same every play.
        static std::set<std::string> reported;
        const std::string name = ListName(clips);
        if (reported.insert(name).second)
            eng::log::error("Sound list ", name, " is empty; its sounds are skipped");
        return nullptr;
    }
    return clips[cosmetic::index(clips.size())];
}

SoundController::Clip SoundController::AmbientClip() const {
    if (ambient.empty())
        return RandomClip(ambient);
    const int n = static_cast<int>(ambient.size());
    return ambient[static_cast<std::size_t>(((ambientIndex % n) + n) % n)];
}

void SoundController::NextAmbient() {
    ambientIndex = ambient.empty() ? 0 : (ambientIndex + 1) % static_cast<int>(ambient.size());
}

eng::Routine SoundController::PlayDelayed(Clip clip, float delay) {
    co_await eng::WaitForSecondsRealtime{delay};
    Audio::PlayClip(clip);
}

const char* SoundController::ListName(const ClipList& clips) const {
    for (const ListField& f : kLists) {
        if (&(this->*f.member) == &clips)
            return f.name;
    }
    return "(unnamed)";
}

}  // namespace striker
