#pragma once
// How the C library's heap should treat a window's pictures, so that the memory of a scene that
// is gone goes back to the system instead of staying in the process.
//
// glibc raises its mmap threshold each time a block above it is freed (up to 32 MB), so after
// the first scene change the pixel buffers of decoded art, texts and the GL driver's textures
// (hundreds of KB to a few MB each) come from the heap; freed, they leave holes between smaller
// blocks that stay resident. And each thread that allocates (the sprite loader, the driver's)
// may get an arena of its own, which only shrinks from its top. Over three tours of every scene
// these two alone left the main menu about 3 MB bigger than at its first visit.
// tune_heap_for_pictures() fixes the threshold at k_mmap_threshold, so every buffer of a picture's
// size has a mapping of its own that free() returns at once, and keeps one arena for all threads
// (the game allocates little outside scene changes, so they hardly ever wait for each other).
// Nothing changes where the C library is not glibc.

#include <cstddef>

namespace engine {

inline constexpr std::size_t k_mmap_threshold = 128 * 1024;  // glibc's starting value, kept fixed

// Once, before the window, its renderer and the sprite loader start.
void tune_heap_for_pictures();

}  // namespace engine
