#pragma once

#include <cstdint>

namespace tavrine::test {

// Every heap allocation the test program makes, counted by its replacement operator new.
uint64_t AllocationCount();

} // namespace tavrine::test
