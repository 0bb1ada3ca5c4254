#pragma once
// FramePool: recycled memory for the coroutine frames of one World's routines.
//
// Frames are kept in free lists by size class of 64 bytes, up to 2 KiB; larger frames (rare) go
// straight to the heap. A routine started every few seconds (a blink, a sound) therefore stops
// reaching the heap once the game has warmed up. Main thread only, like everything that runs
// routines. Under the address sanitizer the pool hands every frame back to the heap, so that a
// frame used after its routine ended is still reported.

#include <array>
#include <cstddef>

namespace engine {

class FramePool {
public:
    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool();

    void* allocate(std::size_t size);
    void release(void* frame, std::size_t size) noexcept;

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static constexpr std::size_t k_granule = 64;
    static constexpr std::size_t k_classes = 32;
    std::array<FreeFrame*, k_classes> m_free{};
};

class Component;

// The frame pool of the World that a component lives in (its ObjectHost's).
FramePool& routine_frame_pool(const Component& owner);
// A coroutine frame from `pool`, or from the heap when it is null; the frame remembers which.
void* allocate_routine_frame(FramePool* pool, std::size_t size);
void free_routine_frame(void* frame, std::size_t size) noexcept;

}  // namespace engine
