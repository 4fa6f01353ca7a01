/*
 * Looks up pieces and models by hero in the equip scene and drags them in world space, so a test
 * goes through the input path. The row and the equiper are fetched once at construction, so the
 * scene must already be running.
 */
#include "support/EquipStage.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/gameplay/EquipScene.h"
#include "game/gameplay/HeroIdentityHolder.h"

namespace support {

EquipStage::EquipStage(GameWorld& w) : world(w) {
    row = world.Get<game::EquipablePartsController>();
    equiper = world.Get<game::Equiper>();
}

game::BodyPartCreator* EquipStage::PieceOf(game::Characters hero) const {
    // Empty references are skipped, and the first match wins.
    for (const auto& piece : row->spawnedParts)
        if (game::BodyPartCreator* p = piece.Get(); p && p->character == hero) return p;
    return nullptr;
}

game::HeroIdentityHolder* EquipStage::ModelOf(game::Characters hero) const {
    for (const auto& model : equiper->heroes)
        if (game::HeroIdentityHolder* m = model.Get(); m && m->hero == hero) return m;
    return nullptr;
}

void EquipStage::Drop(game::Characters hero, float offset) {
    game::BodyPartCreator* piece = PieceOf(hero);
    if (!piece) {
        ADD_FAILURE() << "no piece of hero " << static_cast<int>(hero);
        return;
    }
    // The offset shifts the drop point along x only; 0 lands on the equiper's own position.
    eng::Vector3 to = equiper->transform()->position();
    to.x += offset;
    world.DragWorldPoint(*row->uiCamera, piece->transform()->position(), to);
}

// Needs at least one spawned part, since front() on an empty row is undefined.
game::BodyPart EquipStage::RowSlot() const { return row->spawnedParts.front()->bodyPart; }

bool EquipStage::RowShown() const { return row->spawnedParts.front()->gameObject()->activeSelf(); }

std::vector<std::string> EquipStage::DisplayTriggers() const {
    std::vector<std::string> triggers;
    // Missing fields read as empty strings and so never match.
    for (const auto& r : world.Trace().OfKind("animator"))
        if (r.value("op", std::string()) == "trigger" && r.value("object", std::string()) == "EquipModel")
            triggers.push_back(r.value("name", std::string()));
    return triggers;
}

}  // namespace support
