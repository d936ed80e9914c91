#pragma once
// Registration of content types:
//
//   const bool registered = eng::reflect<Teammate, BaseControl>("Teammate")
//       .field("runSpeed", &Teammate::runSpeed)
//       .field("target", &Teammate::target);
//
// Components and assets become creatable by name; a type registered with a base inherits the
// base's fields; any other type is a struct usable as a field value.
#include <type_traits>

#include "engine/assets/asset.h"
#include "engine/assets/codec.h"
#include "engine/assets/type_registry.h"
#include "engine/core/component.h"

namespace eng {

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        f.decode = [member](const nlohmann::json& j, DecodeContext& ctx) -> FieldApply {
            Setter<M> setter = Codec<M>::decode(j, ctx);
            if (!setter)
                return {};
            return [member, setter = std::move(setter)](void* target, InstanceContext& ic) {
                setter(static_cast<C*>(target)->*member, ic);
            };
        };
        f.copy = [member](void* dst, const void* src, CloneContext& ctx) {
            Codec<M>::copy(static_cast<C*>(dst)->*member, static_cast<const C*>(src)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    operator bool() const { return true; }

  private:
    TypeInfo& info_;
};

namespace detail {
// Rewrites a base's field so it takes a pointer to the derived type.
template <class D, class B>
FieldInfo inheritField(const FieldInfo& base) {
    FieldInfo f;
    f.name = base.name;
    f.decode = [decode = base.decode](const nlohmann::json& j, DecodeContext& ctx) -> FieldApply {
        FieldApply apply = decode(j, ctx);
        if (!apply)
            return {};
        return [apply = std::move(apply)](void* target, InstanceContext& ic) {
            apply(static_cast<B*>(static_cast<D*>(target)), ic);
        };
    };
    f.copy = [copy = base.copy](void* dst, const void* src, CloneContext& ctx) {
        copy(static_cast<B*>(static_cast<D*>(dst)),
             static_cast<const B*>(static_cast<const D*>(src)), ctx);
    };
    return f;
}
}  // namespace detail

template <class C, class Base = void>
TypeBuilder<C> reflect(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(C);
    if constexpr (std::is_base_of_v<Component, C> && !std::is_abstract_v<C>) {
        info.createComponent = [] { return std::unique_ptr<Component>(new C()); };
    }
    if constexpr (std::is_base_of_v<Component, C>) {
        info.fromComponent = [](Component* c) -> void* { return static_cast<C*>(c); };
    }
    if constexpr (std::is_base_of_v<Asset, C> && !std::is_abstract_v<C>) {
        info.createAsset = [] { return std::unique_ptr<Asset>(new C()); };
    }
    if constexpr (std::is_base_of_v<Asset, C>) {
        info.fromAsset = [](Asset* a) -> void* { return static_cast<C*>(a); };
    }
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, C>);
        // Bases may register after their derived types (static initialisation order), so the
        // base's fields are joined on first lookup.
        TypeRegistry::instance().deferInheritance(typeid(C), typeid(Base), [](const FieldInfo& f) {
            return detail::inheritField<C, Base>(f);
        });
    }
    return TypeBuilder<C>(TypeRegistry::instance().add(std::move(info)));
}

}  // namespace eng
