#pragma once
// The ears of the scene. Put it on the main camera; the audio system hears from the first active
// listener, else from the object given to AudioSystem::setListenerObject, else from the object
// tagged "MainCamera", else from the origin looking up the field.
#include "engine/core/component.h"

namespace eng {

class AudioListener : public Component {
  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
