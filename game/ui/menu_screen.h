#pragma once
// The base of every full-screen page: a panel with a canvas group and an optional animation
// controller ("Open" and "Close" triggers, a clip named "Close"), opened and closed through a
// small navigation chain (`currentMenu`, `previousMenu`). The statics hold the registered screens
// of the loaded scene; SetupMenuScreens replaces them on every load.
//
// A button of a screen, once pressed, stays not interactable until the screen opens again, so a
// double tap never runs its operation twice. Buttons listed in `repeatableButtons` (counters,
// selectors that keep the screen open) are exempt.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Animator;
class AudioClip;
class Button;
class CanvasGroup;
class GameObject;
class Selectable;
class Text;
}  // namespace eng

namespace striker {

class MenuScreen : public eng::Component {
  public:
    bool autoOpen = false;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> description;
    eng::Ref<eng::Selectable> defaultSelectable;
    eng::Ref<MenuScreen> previousMenu;
    bool closePreviousMenu = true;
    bool autoOrder = true;
    eng::Ref<eng::Animator> anim;
    bool resetAlphaOnOpen = true;
    float closeDuration = 0.24f;
    const eng::AudioClip* openSound = nullptr;
    const eng::AudioClip* closeSound = nullptr;
    bool open = false;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    std::vector<eng::Ref<eng::Button>> repeatableButtons;

    static inline eng::Ref<MenuScreen> activeScreen;
    static inline eng::Ref<MenuScreen> currentMenu;
    static inline std::vector<eng::Ref<MenuScreen>> screens;
    static constexpr const char* OPEN = "Open";

    // Registry and navigation.
    static void SetupMenuScreens(eng::GameObject& menuParent);
    static MenuScreen* GetByName(const std::string& targetName);
    static MenuScreen* Open(const std::string& targetMenuName, bool useAnimation);
    static MenuScreen* Open(MenuScreen* targetMenu, bool useAnimation);
    // A string literal would silently pick Open(bool, bool); names go in as std::string.
    static MenuScreen* Open(const char*, bool) = delete;
    static void OpenPrevious();
    static void Close(const std::string& targetMenuName, bool whipeCurrentMenu, bool useAnimation);
    static void Close(MenuScreen* targetMenu, bool whipeCurrentMenu, bool useAnimation);
    static void CloseAll(bool whipeCurrentMenu, bool useAnimation);
    static void TestWhipeCurrentMenu(bool whipeCurrentMenu);
    static bool IsOpen(const std::string& targetMenuName);
    template <class T>
    static T* GetMenuScreen() {
        for (auto& ref : screens) {
            if (auto* s = dynamic_cast<T*>(ref.get()))
                return s;
        }
        return nullptr;
    }

    virtual void Confirm() {}
    virtual void Cancel() {}
    void SetCurrent();
    virtual void SetCurrent(const std::string& menuName);
    virtual void SetCurrent(MenuScreen* targetMenu);
    virtual void Open(bool useAnimation, bool setPreviousMenu);
    virtual void Close(bool useAnimation);
    virtual void Back(bool waitForAnimation);

    // The back key reached this screen (the topmost open one); false when it ignores the key.
    virtual bool OnBackKey() { return false; }

    // Seconds GameUI waits for this screen's close animation before opening the next one.
    float CloseClipLength() const;
    // Order in which screens were opened (the back key goes to the newest open one).
    unsigned long long openedAt() const { return openedAt_; }
    bool isClosing() const;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void FindComponents();
    void LockPressedButtons();
    void UnlockButtons();
    eng::Routine Closing();

    eng::RoutineHandle closing_;
    std::vector<eng::Ref<eng::Button>> locked_;
    bool buttonsWatched_ = false;
    unsigned long long openedAt_ = 0;
    static inline unsigned long long openCount_ = 0;
};

}  // namespace striker
