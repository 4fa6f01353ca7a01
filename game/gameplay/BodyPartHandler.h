#pragma once

#include <map>
#include <memory>
#include <vector>

#include "eng/render/Mesh.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"
#include "kit/SceneSingleton.h"

namespace game {

class BodyPartSpawner;

/// Holds the meshes of every hero's six pieces, taken from the runner's models, and dresses the level's pickups.
class BodyPartHandler : public kit::SceneSingleton<BodyPartHandler> {
public:
    /// Reads the meshes again and dresses every active pickup for the current level hero.
    void Init();
    /// The stored mesh of that piece; nullptr when the runner has no model piece for it.
    std::shared_ptr<eng::Mesh> RequestMesh(BodyPart bodyPart, Characters character) const;
    std::shared_ptr<eng::Mesh> RequestMesh(BodyPart bodyPart, BonusCharacters character) const;
    /// After a full transformation: the remaining pickups turn into gem grids.
    void SwitchBodyPartToCrystals();

    std::map<Characters, std::map<BodyPart, std::shared_ptr<eng::Mesh>>> storedCharactersAndBodyParts;
    std::map<BonusCharacters, std::map<BodyPart, std::shared_ptr<eng::Mesh>>> storedBonusCharactersAndBodyParts;
    std::vector<eng::Handle<BodyPartSpawner>> collectableArmorList;
};

}  // namespace game
