/*
 * Serves coroutine frames with a hidden header in front that names the pool they came from, so
 * freeing needs only the frame and its size. That size must equal the one allocated with, since it
 * alone picks the free list.
 */
#include "platform/objects/frame_pool.hpp"

#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_pooled = false;
#else
constexpr bool k_pooled = true;
#endif

// In front of every routine frame: the pool it came from (null: the heap), padded so that the
// frame keeps the strictest alignment.
constexpr std::size_t k_header = alignof(std::max_align_t);

}  // namespace

FramePool::~FramePool() {
    for (FreeFrame*& head : m_free) {
        while (FreeFrame* frame = head) {
            head = frame->next;
            ::operator delete(frame);
        }
    }
}

void* FramePool::allocate(std::size_t size) {
    // Rounds up to whole granules: 65 bytes give class 2, a block of 128. From 1985 bytes on the
    // class is 32 or more, past the array, and the heap serves the request.
    const std::size_t c = (size + k_granule - 1) / k_granule;
    if (!k_pooled || c >= k_classes) return ::operator new(size);
    if (FreeFrame* frame = m_free[c]) {
        m_free[c] = frame->next;
        return frame;
    }
    return ::operator new(c* k_granule);
}

void FramePool::release(void* frame, std::size_t size) noexcept {
    const std::size_t c = (size + k_granule - 1) / k_granule;
    if (!k_pooled || c >= k_classes) {
        ::operator delete(frame);
        return;
    }
    // The link is written into the freed block itself, so the lists need no memory of their own.
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = m_free[c];
    m_free[c] = node;
}

void* allocate_routine_frame(FramePool* pool, std::size_t size) {
    auto* start = static_cast<std::byte*>(pool ? pool->allocate(size + k_header) : ::operator new(size + k_header));
    *reinterpret_cast<FramePool**>(start) = pool;
    return start + k_header;
}

void free_routine_frame(void* frame, std::size_t size) noexcept {
    std::byte* start = static_cast<std::byte*>(frame) - k_header;
    if (FramePool* pool = *reinterpret_cast<FramePool**>(start)) {
        pool->release(start, size + k_header);
    } else {
        ::operator delete(start);
    }
}

}  // namespace engine
