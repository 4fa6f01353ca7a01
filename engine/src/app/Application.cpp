/*
 * Gives static access to application, quality and screen settings that live in the current World's
 * App() record. Nothing is cached here, so each call reads or writes the World that is current at
 * that moment, and one must exist.
 */
#include "eng/app/Application.h"
#include "eng/World.h"

namespace eng {

const std::string& Application::version() { return World::Current().App().version; }
const std::filesystem::path& Application::persistentDataPath() { return World::Current().App().persistentDataPath; }
const std::filesystem::path& Application::readOnlyDataPath() { return World::Current().App().readOnlyDataPath; }
NetworkReachability Application::internetReachability() { return World::Current().App().reachability; }

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators; it is reported as unreachable.
    return "NotReachable";
}
int Application::targetFrameRate() { return World::Current().App().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Current().App().targetFrameRate = fps; }
bool Application::isQuitting() { return World::Current().App().isQuitting; }
// Only records the request. isQuitting reads a separate flag, which this call does not set.
void Application::Quit() { World::Current().App().quitRequested = true; }

int QualitySettings::GetQualityLevel() { return World::Current().App().qualityLevel; }
// Clamps the level to the indexes of the quality names: with three names, 5 becomes 2 and -1
// becomes 0. The size is cast to int before the subtraction so that the comparisons stay signed.
void QualitySettings::SetQualityLevel(int level) {
    auto& app = World::Current().App();
    const int last = static_cast<int>(app.qualityNames.size()) - 1;
    app.qualityLevel = level < 0 ? 0 : (level > last ? last : level);
}
const std::vector<std::string>& QualitySettings::names() { return World::Current().App().qualityNames; }

int Screen::width() { return World::Current().App().screenWidth; }
int Screen::height() { return World::Current().App().screenHeight; }
Rect Screen::safeArea() { return World::Current().App().safeArea; }

}  // namespace eng
