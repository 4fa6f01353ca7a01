#pragma once

#include <map>
#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "kit/ObjectTemplate.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Shared assets of the game scene: object templates, settings icons and pickup materials. Designer data
/// ("GameResources/GameResources") names them: templates by their registered name, icons and materials by
/// asset name. The names of the templates read are kept in `templateNames`.
class GameResources : public kit::SceneSingleton<GameResources> {
public:
    static constexpr std::string_view kDataPath = "GameResources/GameResources";

    /// Takes the assets named by the designer record at `path`; a broken field is logged with the file's name.
    /// A template that is not registered (`kit::TemplateRegistry`) stays empty and builds nothing.
    void LoadDesignerValues(std::string_view path = kDataPath);

    kit::ObjectTemplate messageUI;
    std::string hapticOnImage;
    std::string hapticOffImage;
    std::string soundOnImage;
    std::string soundOffImage;
    std::string musicOnImage;
    std::string musicOffImage;
    kit::ObjectTemplate crystalUI;
    kit::ObjectTemplate keyUI;
    kit::ObjectTemplate keyUIDisabled;
    kit::ObjectTemplate confettiVFX;
    kit::ObjectTemplate boosterVFX;
    kit::ObjectTemplate punchVFX;
    kit::ObjectTemplate trailVFX;
    kit::ObjectTemplate decorSpawnVFX;
    kit::ObjectTemplate gruntHitVFX;
    kit::ObjectTemplate releaseDragVFX;
    kit::ObjectTemplate itemCollectVFX;
    kit::ObjectTemplate wallLock;
    kit::ObjectTemplate brickWall;
    kit::ObjectTemplate collectableSpawner;
    std::string MplayerMaterialForBodyPart;
    std::string FplayerMaterialForBodyPart;

    /// The template name each template field was read from, by field name.
    std::map<std::string, std::string> templateNames;
};

/// Reads the fields present in `json` into `resources`, templates through the world's template registry;
/// false (with `error` naming every broken field) when a field is not a name.
bool ReadAsset(const eng::Json& json, GameResources& resources, std::string& error);

}  // namespace game
