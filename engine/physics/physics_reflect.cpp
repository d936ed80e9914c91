// Content registration of the physics components and the material asset.
#include "engine/assets/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

// Maps the names used in content to flag values. As a function-local static the table is built on
// the first call, so a lookup made during static initialisation still finds it filled.
const std::vector<std::pair<std::string, RigidbodyConstraints>>& constraintNames() {
    using C = RigidbodyConstraints;
    static const std::vector<std::pair<std::string, C>> names = {
        {"None", C::None},
        {"FreezePositionX", C::FreezePositionX},
        {"FreezePositionY", C::FreezePositionY},
        {"FreezePositionZ", C::FreezePositionZ},
        {"FreezeRotationX", C::FreezeRotationX},
        {"FreezeRotationY", C::FreezeRotationY},
        {"FreezeRotationZ", C::FreezeRotationZ},
        {"FreezePosition", C::FreezePosition},
        {"FreezeRotation", C::FreezeRotation},
        {"FreezeAll", C::FreezeAll},
    };
    return names;
}

// Scans the table for an exact, case-sensitive match. On failure it reports to ctx, returns false
// and leaves out untouched, so callers may read out only after a true result.
bool constraintByName(const nlohmann::json& j, RigidbodyConstraints& out, DecodeContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a constraint name, got " + codec::kindOf(j));
        return false;
    }
    for (const auto& [name, value] : constraintNames()) {
        if (name == j.get<std::string>()) {
            out = value;
            return true;
        }
    }
    ctx.error("unknown constraint '" + j.get<std::string>() + "'");
    return false;
}

}  // namespace

// Constraints are a flags integer, one flag name, or an array of flag names.
template <>
struct Codec<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
    // Whatever is neither an integer nor an array goes to constraintByName, so null, an object or
    // 2.0 fails there as not being a name. An empty setter is returned only after an error has
    // been reported.
    static Setter<RigidbodyConstraints> decode(const nlohmann::json& j, DecodeContext& ctx) {
        RigidbodyConstraints value = RigidbodyConstraints::None;
        if (j.is_number_integer()) {
            const int flags = j.get<int>();
            // A number with any bit outside FreezeAll is refused before the cast, so no unknown
            // flag gets into the value. Zero passes.
            if (flags & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) {
                ctx.error("constraint flags " + std::to_string(flags) + " out of range");
                return {};
            }
            value = static_cast<RigidbodyConstraints>(flags);
        } else if (j.is_array()) {
            // Flags add up: ["FreezePositionY", "FreezeRotationX"] sets both, and an empty array
            // stays None. One bad entry rejects the whole array.
            for (const auto& item : j) {
                RigidbodyConstraints one;
                if (!constraintByName(item, one, ctx))
                    return {};
                value = value | one;
            }
        } else if (!constraintByName(j, value, ctx)) {
            return {};
        }
        return constantSetter(value);
    }
};

// Holds the registration in a named struct. A class whose private members are listed here has to
// name this struct as a friend.
struct PhysicsReflection {
    static bool registerAll() {
        // RigidbodyConstraints is not registered with these enums, since its Codec above also
        // accepts numbers and combinations.
        registerEnum<ForceMode>({{"Force", ForceMode::Force},
                                 {"Impulse", ForceMode::Impulse},
                                 {"VelocityChange", ForceMode::VelocityChange},
                                 {"Acceleration", ForceMode::Acceleration}});
        registerEnum<PhysicMaterialCombine>({{"Average", PhysicMaterialCombine::Average},
                                             {"Minimum", PhysicMaterialCombine::Minimum},
                                             {"Multiply", PhysicMaterialCombine::Multiply},
                                             {"Maximum", PhysicMaterialCombine::Maximum}});
        registerEnum<QueryTriggerInteraction>({{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                               {"Ignore", QueryTriggerInteraction::Ignore},
                                               {"Collide", QueryTriggerInteraction::Collide}});
        reflect<PhysicMaterial>("PhysicMaterial")
            .field("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .field("staticFriction", &PhysicMaterial::staticFriction)
            .field("bounciness", &PhysicMaterial::bounciness)
            .field("frictionCombine", &PhysicMaterial::frictionCombine)
            .field("bounceCombine", &PhysicMaterial::bounceCombine);
        // These are pointers to the data members, so no setter is involved. PhysicsWorld reads
        // drag, angularDrag and maxAngularVelocity at each step, but mass, useGravity and
        // constraints reach Bullet only through its configure().
        reflect<Rigidbody>("Rigidbody")
            .field("mass", &Rigidbody::mass_)
            .field("drag", &Rigidbody::drag_)
            .field("angularDrag", &Rigidbody::angularDrag_)
            .field("useGravity", &Rigidbody::useGravity_)
            .field("isKinematic", &Rigidbody::isKinematic_)
            .field("constraints", &Rigidbody::constraints_)
            .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
        reflect<Collider>("Collider")
            .field("isTrigger", &Collider::isTrigger_)
            .field("center", &Collider::center_)
            .field("material", &Collider::material_);
        // The shapes name Collider as their base and list just their own fields.
        reflect<BoxCollider, Collider>("BoxCollider").field("size", &BoxCollider::size_);
        reflect<SphereCollider, Collider>("SphereCollider")
            .field("radius", &SphereCollider::radius_);
        reflect<CapsuleCollider, Collider>("CapsuleCollider")
            .field("radius", &CapsuleCollider::radius_)
            .field("height", &CapsuleCollider::height_)
            .field("direction", &CapsuleCollider::direction_);
        return true;
    }
};

// The initialiser runs the registration during static initialisation. Nothing here reads the
// constant, hence the attribute.
[[maybe_unused]] const bool registered = PhysicsReflection::registerAll();

}  // namespace eng
