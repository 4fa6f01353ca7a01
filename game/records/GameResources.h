#pragma once

#include <map>
#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "game/kit/ObjectTemplate.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// Shared assets of the game scene: object templates, settings icons and pickup materials. Designer data
/// ("GameResources/GameResources") names them: templates by their registered name, icons and materials by
/// asset name. The names of the templates read are kept in `templateNames`.
class GameResources : public SceneSingleton<GameResources> {
public:
    static constexpr std::string_view kDataPath = "GameResources/GameResources";

    /// Takes the assets named by the designer record at `path`; a broken field is logged with the file's name.
    /// A template that is not registered (`TemplateRegistry`) stays empty and builds nothing.
    void LoadDesignerValues(std::string_view path = kDataPath);

    ObjectTemplate messageUI;
    std::string hapticOnImage;
    std::string hapticOffImage;
    std::string soundOnImage;
    std::string soundOffImage;
    std::string musicOnImage;
    std::string musicOffImage;
    ObjectTemplate crystalUI;
    ObjectTemplate keyUI;
    ObjectTemplate keyUIDisabled;
    ObjectTemplate confettiVFX;
    ObjectTemplate boosterVFX;
    ObjectTemplate punchVFX;
    ObjectTemplate trailVFX;
    ObjectTemplate decorSpawnVFX;
    ObjectTemplate gruntHitVFX;
    ObjectTemplate releaseDragVFX;
    ObjectTemplate itemCollectVFX;
    ObjectTemplate wallLock;
    ObjectTemplate brickWall;
    ObjectTemplate collectableSpawner;
    std::string MplayerMaterialForBodyPart;
    std::string FplayerMaterialForBodyPart;

    /// The template name each template field was read from, by field name.
    std::map<std::string, std::string> templateNames;
};

/// Reads the fields present in `json` into `resources`, templates through the world's template registry;
/// false (with `error` naming every broken field) when a field is not a name.
bool ReadAsset(const eng::Json& json, GameResources& resources, std::string& error);

}  // namespace game
