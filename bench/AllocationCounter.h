#pragma once

#include <cstddef>

// Counts every heap allocation of the process (operator new is replaced in AllocationCounter.cpp).
namespace bench {
std::size_t allocationCount();
}
