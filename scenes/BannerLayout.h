#pragma once

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace game {
class UIManager;
}

namespace scenes {

/// The layout for a banner at the top of the screen: one `AdaptUiToBanner` per main-menu variant, under "BannerLayout"
/// on the canvas, moving that menu's settings buttons, its level bar, the HUD's armour window and restart button, the
/// item shop's back button and the room wallets to their places below the banner. Each place is an empty rectangle
/// of the same name ending in "Alt". Run once the screens and the shops are built; `roomWallets` is the canvas's
/// "RoomWallets", as `BuildRoomWallets` made it.
void BuildBannerLayout(eng::Scene& scene, game::UIManager* ui, eng::Transform* root, eng::GameObject* roomWallets);

}  // namespace scenes
