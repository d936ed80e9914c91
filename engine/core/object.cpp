/*
 * Gives live objects a numbered slot and turns handles back into pointers. Construction takes a
 * freed slot if there is one, otherwise a new one; destruction frees it again. A handle resolves
 * while its generation equals that of its slot.
 */
#include "engine/core/object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

Object::Object() {
    HandleTable& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    // Example: the object in slot 5 has handle {5, 1}. Once it is gone the slot is at generation
    // 2, so the next object there gets {5, 2} and the old handle resolves to nullptr.
    ++slot.generation;
    t.freeSlots.push_back(handle_.index);
    --t.live;
}

Object* Object::resolve(Handle handle) {
    const HandleTable& t = table();
    if (handle.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() {
    return table().live;
}

}  // namespace eng
