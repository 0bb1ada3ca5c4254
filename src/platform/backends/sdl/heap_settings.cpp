/*
 * Hands glibc's malloc its process-wide limits through mallopt(), which takes int values, hence
 * the casts from size_t.
 */
#include "platform/backends/sdl/heap_settings.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void tune_heap_for_pictures() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(k_mmap_threshold));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(k_trim_threshold));
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace engine
