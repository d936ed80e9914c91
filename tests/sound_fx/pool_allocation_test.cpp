// Once warm, the pool hands out and takes back sounds and effects without touching the heap: the
// frequent contacts of a play cost no allocations.
#include <cstdlib>
#include <new>

#include "fixture.h"

#include "game/audio_fx/game_effect.h"

// The replaced global new and delete below are a matching malloc/free pair; GCC cannot see that
// when it inlines them into this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every plain form is replaced: one left to the runtime (the library's nothrow new for sorting
// buffers, array delete) would pair its allocator with this one's, which the address sanitizer
// rightly reports.
namespace {
void* counted(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = counted(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace striker {
namespace {

class PoolAllocationTest : public SoundFxTest {};

TEST_F(PoolAllocationTest, AWarmPoolAllocatesNothingForSoundsAndEffects) {
    eng::trace::close();  // trace lines are built on the heap; this counts the pool alone
    ObjectPooling* p = pool();
    const eng::AudioClip* knock = clip("collisionBounds", 0.2f);
    const eng::Prefab impact{"FxImpact"};
    auto round = [&] {
        for (int i = 0; i < 3; ++i)
            Audio::PlayClipAt(knock, {1.0f * i, 0, 2}, 0.7f, 1.0f, 1.1f, true);
        Audio::PlayClip(knock, 0.35f);
        p->GetEffectObject(impact, {0, 0, 3}, glm::quat(1, 0, 0, 0));
    };
    // Warm-up: every object has been used once and every list has grown to its size.
    for (int i = 0; i < 2 * ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS; ++i)
        round();
    frames(70);
    const int made = p->CreatedCount();

    long inPool = 0;
    for (int play = 0; play < 100; ++play) {
        counting = true;
        round();
        counting = false;
        inPool += allocations.exchange(0);
        frames(70);  // everything plays out and returns
    }
    EXPECT_EQ(inPool, 0);
    EXPECT_EQ(p->CreatedCount(), made);
}

}  // namespace
}  // namespace striker
