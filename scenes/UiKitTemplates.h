#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace game {
class CrossFadeUI;
}

namespace scenes {

/// Registers the message banner ("MessageUI": the banner with its label and the designer's congratulation
/// texts from "UIKit/MessageUI").
void RegisterUiKitTemplates();

/// The full-screen fade under `parent`: its animator's "HideScene" states fade the layer in and out.
game::CrossFadeUI* BuildCrossFade(eng::Scene& scene, eng::Transform* parent);

/// The video and loading icons of the rewarded button on `button`.
void AddLoadingIcon(eng::Scene& scene, eng::Transform* button);

}  // namespace scenes
