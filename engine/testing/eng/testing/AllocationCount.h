#pragma once

namespace eng::testing {

/// Heap allocations made so far by this program (every form of `operator new`); take the difference around what
/// you measure. Only programs that link the `counting_allocator` object library have it.
long long AllocationCount();

}  // namespace eng::testing
