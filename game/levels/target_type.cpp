/*
 * Registers a text name for each listed target type and turns a type back into its name. Both
 * directions share the engine's enum registry, so TargetTypeName needs no table of its own.
 */
#include "game/levels/target_type.h"

#include "engine/assets/type_registry.h"

namespace {

// Builds text and enumerator from one token so that they cannot differ: TARGET(TopLeft) becomes {
// "TopLeft", TargetType::TopLeft }.
#define TARGET(name) \
    { #name, TargetType::name }
[[maybe_unused]] const bool registered = eng::registerEnum<TargetType>({
    TARGET(LeftUpDown),          TARGET(LowerLeft),         TARGET(LowerRight),
    TARGET(RightUpDown),         TARGET(TopLeft),           TARGET(TopRight),
    TARGET(TopLeftRight),        TARGET(TopCenter),         TARGET(BottomCenter),
    TARGET(BottomLeftRight),     TARGET(DiagonalBotTopBot), TARGET(DiagonalTopBotTop),
    TARGET(DiagonalRight),       TARGET(DiagonalLeft),      TARGET(CenterUpDown),
    TARGET(MiddleRight),         TARGET(MiddleLeft),        TARGET(MiddleCenter),
    TARGET(BottomCenter2X),      TARGET(BottomLeftRight2X), TARGET(CenterUpDown2X),
    TARGET(DiagonalBotTopBot2X), TARGET(DiagonalL2X),       TARGET(DiagonalR2X),
    TARGET(DiagonalTopBotTop2X), TARGET(LeftUpDown2X),      TARGET(LowerLeft2X),
    TARGET(LowerRight2X),        TARGET(MiddleCenter2X),    TARGET(MiddleLeft2X),
    TARGET(MiddleRight2X),       TARGET(RightUpDown2X),     TARGET(TopCenter2X),
    TARGET(TopLeft2X),           TARGET(TopLeftRight2X),    TARGET(TopRight2X),
    TARGET(BottomCenter3X),      TARGET(TopCenter3X),       TARGET(TopRight3X),
    TARGET(TopLeft3X),           TARGET(MiddleCenter3X),    TARGET(MiddleRight3X),
    TARGET(MiddleLeft3X),
});
#undef TARGET

}  // namespace

// Searches the registered names for the type's integer value and returns the first match.
std::string TargetTypeName(TargetType type) {
    if (const auto* values = eng::EnumRegistry::instance().values(typeid(TargetType))) {
        for (const auto& [name, value] : *values) {
            if (value == static_cast<int>(type))
                return name;
        }
    }
    // Without a registered name the number itself is returned as text, so the caller still gets
    // something to print.
    return std::to_string(static_cast<int>(type));
}
