/*
 * Registers the slot kinds and the StageSlot fields with the engine during static initialisation.
 */
#include "game/levels/stage_slot.h"

#include "engine/assets/reflect.h"

namespace {

// The enum comes first, and && skips the component if that registration yields false.
[[maybe_unused]] const bool registered =
    eng::registerEnum<SlotKind>({{"Teammate", SlotKind::Teammate},
                                 {"Opponent", SlotKind::Opponent},
                                 {"Obstacle", SlotKind::Obstacle},
                                 {"MovingObstacle", SlotKind::MovingObstacle}}) &&
    eng::reflect<StageSlot>("StageSlot")
        .field("kind", &StageSlot::kind)
        .field("xOffset", &StageSlot::xOffset)
        .field("zOffset", &StageSlot::zOffset);

}  // namespace
