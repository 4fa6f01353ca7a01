/*
 * Builds a mesh library from the player's hero models and hands meshes to the pickups that ask for
 * them. Init fills the two maps, one for normal and one for bonus heroes, and then tells the
 * spawners in the scene to dress, which call back into RequestMesh. The list of normal pickups
 * gathered on the way is what SwitchBodyPartToCrystals later replaces with gem grids.
 */
#include "game/gameplay/BodyPartHandler.h"

#include "eng/core/Log.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/scene/Facades.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/records/GameResources.h"

namespace game {

namespace {

// The position in bodyParts is the BodyPart value, so the holder's array must keep the enum's
// order. A slot without an object or skinned renderer gets no entry, and a later lookup returns
// null.
template <class Holder>
std::map<BodyPart, std::shared_ptr<eng::Mesh>> MeshesOf(const Holder& holder) {
    std::map<BodyPart, std::shared_ptr<eng::Mesh>> meshes;
    for (size_t i = 0; i < holder.bodyParts.size(); ++i) {
        const eng::GameObject* piece = holder.bodyParts[i].Get();
        if (!piece) continue;
        if (const auto* skin = piece->template GetComponent<eng::SkinnedMeshRenderer>())
            meshes[static_cast<BodyPart>(i)] = skin->sharedMesh;
    }
    return meshes;
}

// Uses find at both levels, since indexing would add empty entries and cannot be done on a const
// map.
template <class Map, class Key>
std::shared_ptr<eng::Mesh> Lookup(const Map& stored, Key character, BodyPart bodyPart) {
    auto hero = stored.find(character);
    if (hero == stored.end()) return nullptr;
    auto mesh = hero->second.find(bodyPart);
    return mesh == hero->second.end() ? nullptr : mesh->second;
}

}  // namespace

// The maps must be complete before the first SpawnBodyPart call, because spawners request their
// mesh during it. Clearing first drops meshes and pickups of the previous level.
void BodyPartHandler::Init() {
    storedCharactersAndBodyParts.clear();
    storedBonusCharactersAndBodyParts.clear();
    collectableArmorList.clear();
    if (const Player* player = Player::Instance()) {
        for (const auto& handle : player->refs.heroes)
            if (const HeroIdentityHolder* holder = handle.Get())
                storedCharactersAndBodyParts[holder->hero] = MeshesOf(*holder);
        for (const auto& handle : player->refs.bonusHeroes)
            if (const BonusHeroIdentityHolder* holder = handle.Get())
                storedBonusCharactersAndBodyParts[holder->hero] = MeshesOf(*holder);
    }
    for (BodyPartSpawner* spawner : eng::Objects::FindAll<BodyPartSpawner>()) {
        collectableArmorList.emplace_back(spawner);
        spawner->SpawnBodyPart();
    }
    // Bonus pickups are dressed but not listed, so they never turn into crystals.
    for (BonusBodyPartSpawner* spawner : eng::Objects::FindAll<BonusBodyPartSpawner>()) spawner->SpawnBodyPart();
}

std::shared_ptr<eng::Mesh> BodyPartHandler::RequestMesh(BodyPart bodyPart, Characters character) const {
    return Lookup(storedCharactersAndBodyParts, character, bodyPart);
}

std::shared_ptr<eng::Mesh> BodyPartHandler::RequestMesh(BodyPart bodyPart, BonusCharacters character) const {
    return Lookup(storedBonusCharactersAndBodyParts, character, bodyPart);
}

void BodyPartHandler::SwitchBodyPartToCrystals() {
    // During start-up the pickups are left alone. A missing level manager does not stop the
    // switch; it just leaves hideCrystal unset.
    if (const LevelManager* levels = LevelManager::Instance(); levels && levels->InStartUp()) {
        eng::Debug::LogWarning("Switch bodypart to crystal Called while in Init state");
        return;
    }
    LevelManager* levels = LevelManager::Instance();
    const GameResources* resources = GameResources::Instance();
    for (const auto& handle : collectableArmorList) {
        BodyPartSpawner* spawner = handle.Get();
        if (!spawner) continue;
        if (levels) levels->hideCrystal = false;
        if (resources && resources->collectableSpawner) {
            eng::GameObject* grid = eng::Objects::Instantiate([&] { return resources->collectableSpawner(); });
            if (grid) {
                // Parent first, then world position: attaching with false keeps the local
                // placement, so a position set earlier would shift. The grid ends half a unit
                // below the pickup.
                grid->transform()->SetParent(spawner->transform()->parent(), false);
                grid->transform()->SetPosition(spawner->transform()->position() - eng::Vector3{0, 0.5f, 0});
            }
        }
        spawner->gameObject()->SetActive(false);
    }
}

}  // namespace game
