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
// Fixing the threshold also fixes the size of free memory at the heap's top that free() gives back
// (128 KB): the GL driver's per-frame command blocks (64 KB each, some hundreds of KB a frame on
// the main menu) would then be given back and faulted in again every frame, about 90 system calls
// a second there, and 7 a frame while a tool is dragged across Preparation, whose frames then took
// 15-25 % more CPU. k_trim_threshold keeps them; what a scene leaves is given back by the sprite
// cache's malloc_trim() once the next scene's art has arrived.
// Nothing changes where the C library is not glibc.

#include <cstddef>

namespace engine {

inline constexpr std::size_t k_mmap_threshold = 128 * 1024;       // glibc's starting value, kept fixed
inline constexpr std::size_t k_trim_threshold = 4 * 1024 * 1024;  // free heap top kept between frames

// Once, before the window, its renderer and the sprite loader start.
void tune_heap_for_pictures();

}  // namespace engine
