#pragma once
// One skin of the shop's open tab: its background by state, the selection frame, the model of
// the skin (ball, shirt or hat) and the "?" of a locked skin. A tap goes to the shop.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/meta/skins.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class MeshFilter;
class MeshRenderer;
class Text;
}  // namespace eng

namespace striker {

class ShopController;

class ShopSkinButton : public eng::Component {
  public:
    enum class ButtonState {
        Selected = 0,
        Locked = 1,
        Available = 2,
        Purchasable = 3,
        Disabled = 4
    };

    std::string key;
    ButtonState state = ButtonState::Locked;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::GameObject> outline;
    eng::Ref<eng::MeshRenderer> meshShirt;
    eng::Ref<eng::MeshFilter> ballMeshFilter;
    eng::Ref<eng::MeshRenderer> ballMeshRenderer;
    eng::Ref<eng::MeshFilter> hatMeshFilter;
    eng::Ref<eng::MeshRenderer> hatMeshRenderer;
    eng::Ref<eng::Text> disabledText;
    eng::Ref<eng::Animator> animator;
    static constexpr const char* NONE = "none";

    // Shows the button for one skin of the shop's open tab.
    void SetState(const std::string& skinKey, bool isSelected);
    // The locked look: "?", no model, the blocked background.
    void Disable();
    void PlayBounce();
    // The button's tap (bound in content).
    void Pressed();

  private:
    ShopController* Shop() const;
    void ShowOnly(ShopType type);
};

}  // namespace striker
