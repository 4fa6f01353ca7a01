#pragma once

namespace eng::testing {

/// Heap allocations made so far by the calling thread (every form of `operator new`); take the difference around
/// what you measure. Work on other threads (durable writes, HTTP transfers) is not counted. Only programs that
/// link the `counting_allocator` object library have it.
long long AllocationCount();

}  // namespace eng::testing
