#pragma once

namespace Verdex {

/// Debug switches sent with every request; nothing in this game sets them.
struct DebugOptions {
    bool ForceConfigRefresh = false;
    bool ShowUserAttributesWarnings = false;
};

}  // namespace Verdex
