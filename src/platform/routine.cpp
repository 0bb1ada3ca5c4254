#include "platform/routine.hpp"

#include <array>
#include <new>

namespace engine {

namespace {

// Frames are kept in free lists by size class of 64 bytes, up to 2 KiB; larger frames (rare) go
// straight to the heap. Under the address sanitizer the pool is off, so that a frame used after
// its routine ended is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_pooled = false;
#else
constexpr bool k_pooled = true;
#endif
constexpr std::size_t k_granule = 64;
constexpr std::size_t k_classes = 32;

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, k_classes>& free_lists() {
    static std::array<FreeFrame*, k_classes> lists{};
    return lists;
}

std::size_t size_class(std::size_t size) { return (size + k_granule - 1) / k_granule; }

}  // namespace

void* allocate_routine_frame(std::size_t size) {
    const std::size_t c = size_class(size);
    if (!k_pooled || c >= k_classes) return ::operator new(size);
    FreeFrame*& head = free_lists()[c];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    return ::operator new(c * k_granule);
}

void free_routine_frame(void* frame, std::size_t size) noexcept {
    const std::size_t c = size_class(size);
    if (!k_pooled || c >= k_classes) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = free_lists()[c];
    free_lists()[c] = node;
}

}  // namespace engine
