#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "eng/math/Rect.h"

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The reachability's name as the platform spells it ("NotReachable", "ReachableViaCarrierDataNetwork",
/// "ReachableViaLocalAreaNetwork"), for log lines and checks.
std::string_view ToString(NetworkReachability reachability);

/// What the platform tells about the running application.
struct AppState {
    std::string version;
    std::filesystem::path persistentDataPath;
    std::filesystem::path readOnlyDataPath;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = -1;
    bool isQuitting = false;
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    int qualityLevel = 0;
    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
};

/// The current world's application info, as game code calls it.
struct Application {
    /// The application's version string.
    static const std::string& version();
    /// The save folder: the preferences store and every file the application writes.
    static const std::filesystem::path& persistentDataPath();
    /// The read-only data shipped with the application.
    static const std::filesystem::path& readOnlyDataPath();
    /// How the internet can be reached now.
    static NetworkReachability internetReachability();
    /// The frame rate asked for (-1: the platform's default).
    static int targetFrameRate();
    /// Asks for a frame rate.
    static void SetTargetFrameRate(int fps);
    /// True from the quit on: objects being destroyed then must not touch other objects.
    static bool isQuitting();
    /// Always false: the game runs as on a device.
    static bool isEditor() { return false; }
    /// Asks the application to quit at the end of the frame (quit handlers run then).
    static void Quit();
};

struct QualitySettings {
    /// The quality preset in force.
    static int GetQualityLevel();
    /// Out-of-range levels are clamped to the defined presets.
    static void SetQualityLevel(int level);
    /// The quality presets' names, by level.
    static const std::vector<std::string>& names();
};

struct Screen {
    /// Screen width in pixels.
    static int width();
    /// Screen height in pixels.
    static int height();
    /// The part of the screen not covered by notches or system bars.
    static Rect safeArea();
};

}  // namespace eng
