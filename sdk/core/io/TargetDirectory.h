#pragma once

namespace sdk {

/// Which root a file path is relative to.
enum class TargetDirectory {
    None = 0,        ///< the path is used unchanged
    Cache = 1,       ///< the app's cache folder
    Persistent = 2,  ///< the persistent data folder (the save folder)
    AppData = 3,     ///< the app's read-only data files
};

}  // namespace sdk
