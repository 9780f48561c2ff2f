#pragma once

#include <cstdint>

namespace tavrine::test {

// Heap allocations made by this program so far (global operator new is replaced in AllocCounter.cpp).
uint64_t AllocationCount();

} // namespace tavrine::test
