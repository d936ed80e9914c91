#pragma once
// Interface events: listeners added in code plus calls authored in content. A content call names
// a registered method ("MainMenu.StartGame") and the object whose component receives it:
//
//   eng::ui::registerCall<MainMenu>("MainMenu.StartGame", &MainMenu::StartGame);
//   "onClick": [{"target": "MainMenu", "method": "MainMenu.StartGame"}]
//
// Registered methods take nothing, an int, a float, a bool, a string or a GameObject*; the call
// supplies that argument. Events that carry a bool (toggles) hand it to bool methods instead.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/codec.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {

struct UiCall {
    Ref<GameObject> target;  // none: the object that raises the event
    std::string method;      // a registered "Type.Method"
    int intArgument = 0;
    float floatArgument = 0.0f;
    bool boolArgument = false;
    std::string stringArgument;
    Ref<GameObject> objectArgument;
};

namespace ui {

// The value an event carries, for methods that take it.
struct CallValue {
    bool hasBool = false;
    bool boolValue = false;
};

using CallInvoker = std::function<bool(GameObject& target, const UiCall& call, CallValue value)>;
void addCallInvoker(const std::string& name, CallInvoker invoker);
bool callRegistered(const std::string& name);
// Runs one content call; errors (unknown method, missing component) are logged.
void runCall(const UiCall& call, GameObject& owner, CallValue value = {});

namespace detail {
template <class A>
A argumentOf(const UiCall& call, CallValue value) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>) {
        return value.hasBool ? value.boolValue : call.boolArgument;
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return call.stringArgument;
    } else if constexpr (std::is_same_v<Plain, GameObject*>) {
        return call.objectArgument.get();
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return static_cast<Plain>(call.floatArgument);
    } else if constexpr (std::is_enum_v<Plain> || std::is_integral_v<Plain>) {
        return static_cast<Plain>(call.intArgument);
    } else {
        static_assert(sizeof(Plain) == 0, "unsupported interface call argument");
    }
}
}  // namespace detail

// Registers `name` as a call on components of type T: `fn` is a member function pointer or a
// callable taking (T&) or (T&, argument).
template <class T, class F>
bool registerCall(const std::string& name, F fn) {
    addCallInvoker(name, [fn](GameObject& go, const UiCall& call, CallValue value) {
        T* target = go.getComponent<T>();
        if (!target)
            return false;
        if constexpr (std::is_invocable_v<F, T&>) {
            std::invoke(fn, *target);
        } else if constexpr (std::is_member_function_pointer_v<F>) {
            [&]<class R, class A>(R (T::*)(A)) {
                std::invoke(fn, *target, detail::argumentOf<A>(call, value));
            }(fn);
        } else {
            [&]<class R, class A>(R (*)(T&, A)) {
                std::invoke(fn, *target, detail::argumentOf<A>(call, value));
            }(+fn);
        }
        return true;
    });
    return true;
}

}  // namespace ui

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Content calls first, then code listeners; both lists are copied so a listener may change
    // them (or remove the owner) safely.
    void invoke(GameObject& owner, Args... args) const {
        const Ref<GameObject> alive(&owner);
        const std::vector<UiCall> content = calls;
        ui::CallValue value;
        if constexpr (sizeof...(Args) == 1 &&
                      (std::is_same_v<std::remove_cvref_t<Args>, bool> && ...)) {
            value.hasBool = true;
            value.boolValue = (args, ...);
        }
        for (const UiCall& call : content) {
            if (alive)
                ui::runCall(call, *alive.get(), value);
        }
        const auto code = listeners_;
        for (const auto& l : code)
            l.second(args...);
    }

    std::vector<UiCall> calls;  // authored in content

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

// Content gives an event as its list of calls.
template <class... Args>
struct Codec<UiEvent<Args...>> {
    static Setter<UiEvent<Args...>> decode(const nlohmann::json& j, DecodeContext& ctx) {
        Setter<std::vector<UiCall>> calls = Codec<std::vector<UiCall>>::decode(j, ctx);
        if (!calls)
            return {};
        return [calls](UiEvent<Args...>& out, InstanceContext& ic) { calls(out.calls, ic); };
    }
    static void copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, CloneContext& ctx) {
        Codec<std::vector<UiCall>>::copy(dst.calls, src.calls, ctx);
    }
};

}  // namespace eng
