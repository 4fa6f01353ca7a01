#pragma once

namespace eng {

/// The platform's cache of downloaded content of the current world.
struct Caching {
    /// Drops every cached download; true when the cache could be cleared.
    static bool ClearCache();
    /// How often the cache was cleared in this world.
    static int ClearCount();
};

}  // namespace eng
