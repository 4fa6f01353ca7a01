/*
 * Helpers for collecting things on the track: one tests who made a contact, one projects a world
 * point onto the main canvas, and one replays a pooled effect at a place.
 */
#include "game/gameplay/TrackPickups.h"

#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "game/gameplay/Cameras.h"
#include "game/kit/Helper.h"
#include "game/kit/ObjectPooler.h"
#include "game/kit/TagManager.h"

namespace game::track_pickups {

bool IsRunner(const eng::Collider* other) {
    // The tag is resolved on the first call and reused, so later contacts only compare.
    static const eng::Tag player = eng::Tag::Of(TagManager::PLAYER_TAG);
    return other && other->gameObject()->CompareTag(player);
}

eng::Vector2 CanvasPointOf(eng::Vector3 world) {
    const eng::Camera* cam = nullptr;
    const eng::ui::Canvas* canvas = nullptr;
    // Camera and canvas are looked up separately, so either may still be null when passed on.
    if (Cameras* cams = Cameras::Instance()) {
        cam = cams->mainCam.Get();
        if (eng::GameObject* root = cams->ScreensCanvas()) canvas = root->GetComponent<eng::ui::Canvas>();
    }
    return Helper::WorldPositionToScreenSpaceCameraPosition(cam, canvas, world);
}

void PickupEffectAt(eng::Vector3 at) {
    ObjectPooler* pools = ObjectPooler::Instance();
    if (!pools) return;
    // Reused in turn without growing: hidden first so that showing it again replays it.
    eng::GameObject* effect = pools->SpawnFromPoolAndAddToPool(PooledObjectTag::CollectableVFX);
    if (!effect) return;
    effect->SetActive(false);
    // Moved while hidden, so the replay starts at the new place and not at the last pickup.
    effect->transform()->SetPosition(at);
    effect->SetActive(true);
}

}  // namespace game::track_pickups
