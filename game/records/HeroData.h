#pragma once

#include <string>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "game/kit/AttackAnimations.h"
#include "game/kit/Characters.h"
#include "game/kit/StartAnimations.h"

namespace game {

/// The designer record of one hero (folder "HeroData"). Sprites are named by the art they show.
struct HeroData {
    Characters hero = Characters::None;
    std::string displayName{};
    StartAnimations fullTransformAnim = StartAnimations::Fly;
    AttackAnimations attackAnimation = AttackAnimations::Fly;
    /// Unlock terms: the 0-based level index at which the hero is reached, its gem price, claimed by video.
    int atWhatLevelToUnlock = 0;
    int price = 0;
    bool isVideoUnlock = false;
    std::string headIcon{}, menuPose{}, gameplayPose{}, head{}, torso{}, rArm{}, lArm{}, rLeg{}, lLeg{};
    std::string idleHead{}, idleTorso{}, idleArmFar{}, idleArmNear{}, idleLegFar{}, idleLegNear{};
    /// Display-only statistics of the hero gallery.
    int FakePowerValue = 0;
    int FakeSpeedValue = 0;
    std::string FakeProcentage = "+25% Damage";
    /// The full hero replaces the runner's model.
    bool replaceModelWhenFull = false;
    /// The record's file name without extension.
    std::string name{};
};

/// Reads one hero record; a hero outside 1 to 14, a negative unlock level or price fails naming the field.
bool ReadAsset(const eng::Json& json, HeroData& record, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::HeroData> = true;
