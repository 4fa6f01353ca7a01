#pragma once

#include "eng/scene/Scene.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace scenes {

/// The meta packages' room-currency art: the flying "HammerUI" icon.
void RegisterRoomWalletTemplates();
/// The game scene's `WalletManager` ("RoomWallets", over the screens) with one wallet per record of
/// "MetaSystems/Currencies", and, inside the idle box, the get-more control of the first room currency
/// ("GetMoreHammersButton": its `UISendToWallet` and `UIGetMoreCurrencyButton`, 25 a use). Returns "RoomWallets".
eng::GameObject* BuildRoomWallets(eng::Scene& scene, eng::Transform* canvas, eng::GameObject* idleBox);

}  // namespace scenes
