/*
 * Keeps the table from method names to invokers and runs the calls that content attaches to
 * interface events. registerCall in the header fills the table through addCallInvoker, and
 * UiEvent::invoke reaches it through runCall. Reflection of UiCall's fields lets content supply
 * the names and arguments.
 */
#include "engine/ui/ui_event.h"

#include <unordered_map>

#include "engine/assets/reflect.h"
#include "engine/core/log.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered = reflect<UiCall>("UiCall")
                                             .field("target", &UiCall::target)
                                             .field("method", &UiCall::method)
                                             .field("intArgument", &UiCall::intArgument)
                                             .field("floatArgument", &UiCall::floatArgument)
                                             .field("boolArgument", &UiCall::boolArgument)
                                             .field("stringArgument", &UiCall::stringArgument)
                                             .field("objectArgument", &UiCall::objectArgument);

// A function-local static is built on first use, so registrations made during static
// initialisation work whatever order the source files initialise in.
std::unordered_map<std::string, ui::CallInvoker>& invokers() {
    static std::unordered_map<std::string, ui::CallInvoker> map;
    return map;
}

}  // namespace

namespace ui {

void addCallInvoker(const std::string& name, CallInvoker invoker) {
    // Registering a name again replaces its earlier invoker.
    invokers()[name] = std::move(invoker);
}

bool callRegistered(const std::string& name) {
    return invokers().count(name) != 0;
}

void runCall(const UiCall& call, GameObject& owner, CallValue value) {
    auto it = invokers().find(call.method);
    if (it == invokers().end()) {
        log::error("interface call '", call.method, "' on '", owner.name, "' is not registered");
        return;
    }
    // A call without a target goes to the object that raised the event.
    GameObject* target = call.target ? call.target.get() : &owner;
    if (!it->second(*target, call, value)) {
        // The text before the dot names the component type: "MainMenu.StartGame" gives "MainMenu".
        // With no dot, find returns npos and the whole name is logged.
        const std::string type = call.method.substr(0, call.method.find('.'));
        log::error("interface call '", call.method, "': object '", target->name, "' has no ", type);
    }
}

}  // namespace ui
}  // namespace eng
