#pragma once

#include "eng/scene/Scene.h"

namespace game {
class ObjectPooler;
class GameConfiguration;
class PreGameplayUI;
}  // namespace game

namespace kit {
class TemplateRegistry;
}  // namespace kit

namespace scenes {

/// The tuning record with its designer values from the data folder.
game::GameConfiguration* BuildGameConfiguration(eng::Scene& scene);
/// Registers the object templates the designer data names: the track's platforms and whole levels, the pickups
/// and the runner's full-hero models.
void RegisterObjectTemplates();
/// The object templates (`RegisterObjectTemplates`), then the pooler with its pool definitions and placeholder
/// templates (registered by tag name), then the shared resources, which name those templates.
game::ObjectPooler* BuildPoolsAndResources(eng::Scene& scene);
/// The sound manager with its five sources, and the sound table from the data folder ("Sounds"), one group per file.
void BuildSound(eng::Scene& scene);
/// The upgrade access point, and the three upgrades with their widgets in the pre-level panel's group, tuned from
/// the data folder ("Upgrades/Upgrades").
void BuildUpgrades(eng::Scene& scene, game::PreGameplayUI* panel);

}  // namespace scenes
