#pragma once
// Counts heap allocations made by the benchmark binary (the global operator new is replaced in
// bench_main.cpp), so a benchmark can report allocations per steady-state frame.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
