#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace scenes {

/// The word hunt: the manager with the designer data of "WordHunt/WordHunt" and the game's adapter on
/// "WordHuntManager", the word panel "UI_WordHuntPanel" and the reward screen "WordHuntRewardScreen" (its plain
/// claim "ClaimButton", the video claims "WordHuntClaimRvButton" and "WordHuntClaimExtraRvButton", and the
/// lose-it "NoThanksButton"), shown at the level's end one frame after a word is completed.
void BuildWordHunt(eng::Scene& scene, eng::Transform* root);

}  // namespace scenes
