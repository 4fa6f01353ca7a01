#pragma once

namespace scenes {

/// The gameplay sits below the screens and the flow and reports upward through its events (the runner's, the
/// fights', the level's); the screens and the phase machine listen from here. Connects what the current scene
/// holds; a lower object missing from it is skipped.
void ConnectGameplay();

}  // namespace scenes
