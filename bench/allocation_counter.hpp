#pragma once
// Counts the heap allocations of a benchmark binary: allocation_counter.cpp replaces the global
// allocation functions, so every benchmark linking it can report allocations per frame.

namespace bench {

// Allocations through operator new since the program started.
long allocations();

}  // namespace bench
