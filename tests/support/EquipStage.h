#pragma once

#include <string>
#include <vector>

#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"
#include "support/GameWorld.h"

namespace game {
class BodyPartCreator;
class EquipablePartsController;
class Equiper;
class HeroIdentityHolder;
}  // namespace game

namespace support {

/// The equip scene's row and display model, as a finger reaches them: the scene is started by the caller.
struct EquipStage {
    explicit EquipStage(GameWorld& w);

    /// The row's piece of `hero`, or nullptr.
    game::BodyPartCreator* PieceOf(game::Characters hero) const;
    /// The display model of `hero`.
    game::HeroIdentityHolder* ModelOf(game::Characters hero) const;
    /// Drags the piece of `hero` from its place onto the display model (or `offset` beside it) and lets go.
    void Drop(game::Characters hero, float offset = 0);
    /// The slot the row shows now.
    game::BodyPart RowSlot() const;
    /// Whether the row still has pieces to show.
    bool RowShown() const;
    /// Animator triggers set on the display model, in order.
    std::vector<std::string> DisplayTriggers() const;

    GameWorld& world;
    game::EquipablePartsController* row = nullptr;
    game::Equiper* equiper = nullptr;
};

}  // namespace support
