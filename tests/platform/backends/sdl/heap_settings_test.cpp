// The window's heap settings: a picture-sized block freed goes back to the system at once, also
// after a first one was freed (glibc would otherwise raise its threshold and keep the next one in
// the heap), and freeing small blocks does not give the heap's top back every frame.

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/backends/sdl/heap_settings.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILTORA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILTORA_OWN_ALLOCATOR 1
#endif
#endif

namespace {

TEST(HeapSettings, PictureSizedBlocksGoBackAtOnceAndTheTopStaysBetweenFrames) {
#if !defined(__GLIBC__) || defined(QUILTORA_OWN_ALLOCATOR)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    engine::tune_heap_for_pictures();
    // A texture of a scene that is gone, then one of the next scene, each 1.5 MB.
    constexpr std::size_t k_picture = 1536 * 1024;
    for (int scene = 0; scene < 2; ++scene) {
        const std::size_t mapped_before = mallinfo2().hblkhd;
        // volatile: the compiler may otherwise drop a malloc and free pair that nothing reads.
        void* volatile pixels = std::malloc(k_picture);
        ASSERT_NE(pixels, nullptr);
        std::memset(pixels, 0x7f, k_picture);
        EXPECT_GE(mallinfo2().hblkhd, mapped_before + k_picture) << "scene " << scene << ": a mapping of its own";
        std::free(pixels);
        EXPECT_EQ(mallinfo2().hblkhd, mapped_before) << "scene " << scene << ": given back when freed";
    }
    // A frame's worth of driver blocks, freed at its end: the heap's top keeps them for the next.
    void* volatile blocks[6];
    for (void* volatile& block : blocks) {
        block = std::malloc(64 * 1024);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, 64 * 1024);
    }
    const std::size_t heap_in_frame = mallinfo2().arena;
    for (int i = 5; i >= 0; --i) std::free(blocks[i]);
    EXPECT_EQ(mallinfo2().arena, heap_in_frame) << "the top is not given back at every frame's end";
#endif
}

}  // namespace
