/*
 * Lays chosen platforms in a RunnerScene's level and reads back what was placed. The constructor
 * refills the level manager's catalogue from the shipped records, and Build hands that same
 * catalogue to the level with a record made from its arguments, so the orders are read against it.
 * The placed platforms are the children of the level's spawned holder, which Reset destroys.
 */
#include "support/Track.h"

#include "eng/scene/GameObject.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/LevelData.h"
#include "game/records/LevelPlatformData.h"

namespace support {

Track::Track(RunnerScene& scene) : scene_(scene) {
    std::vector<std::string>& catalogue = scene_.levels->levelPlatforms;
    catalogue.clear();
    for (const auto& record : scene_.world.Assets().LoadAll<game::LevelPlatformData>("LevelPlatforms")) {
        if (record->index < 0) continue;
        const auto index = static_cast<size_t>(record->index);
        // Records may come in any order, so the list grows to fit each index and gaps stay empty
        // names: index 3 on an empty list makes four entries, the first three blank.
        if (catalogue.size() <= index) catalogue.resize(index + 1);
        catalogue[index] = record->templateName;
    }
}

std::string Track::NameOf(int index) const {
    const std::vector<std::string>& catalogue = scene_.levels->levelPlatforms;
    return index >= 0 && index < static_cast<int>(catalogue.size()) ? catalogue[static_cast<size_t>(index)]
                                                                    : std::string();
}

void Track::Build(int levelIndex, std::string platformsOrder, std::string bodyPartsOrder, int seedMultiplier) {
    scene_.levels->SetCurrentLevelIndex(levelIndex);
    game::LevelData data;
    data.name = "Level042";
    data.seedMultiplier = seedMultiplier;
    data.platformsOrder = std::move(platformsOrder);
    data.bodyPartsOrder = std::move(bodyPartsOrder);
    scene_.level->Init(data, scene_.levels->levelPlatforms);
}

void Track::Reset(float dt) {
    // With no track built, only the frame is run.
    if (eng::GameObject* built = scene_.level->spawnedLevel.Get()) scene_.world.Destroy(built);
    scene_.world.StepFrame(dt);
}

std::vector<eng::GameObject*> Track::Placed() const {
    std::vector<eng::GameObject*> out;
    // Without a holder, as before the first build, the list is empty.
    if (eng::GameObject* holder = scene_.level->spawnedLevel.Get())
        for (eng::Transform* child : holder->transform()->children()) out.push_back(child->gameObject());
    return out;
}

std::vector<std::string> Track::PlacedNames() const {
    std::vector<std::string> names;
    for (eng::GameObject* platform : Placed()) names.push_back(platform->name());
    return names;
}

std::vector<game::BodyPartSpawner*> Track::PickupsOf(eng::GameObject* platform) {
    return platform->GetComponentsInChildren<game::BodyPartSpawner>();
}

}  // namespace support
