/*
 * Fills the scene's shared assets from a designer record. LoadDesignerValues gets the JSON from
 * the store and hands it to ReadAsset, which writes straight into the object: icons and materials
 * as plain text, templates through ReadTemplate, which looks each name up in the registry. One
 * DesignerFields reader serves the whole record and is asked for its errors at the end. Templates
 * have to be registered before the load, because the lookup happens during the read.
 */
#include "game/records/GameResources.h"

#include "eng/scene/Facades.h"
#include "game/records/DesignerFields.h"
#include "kit/TemplateRegistry.h"

namespace game {

namespace {

void ReadTemplate(DesignerFields& fields, std::string_view field, GameResources& resources, kit::ObjectTemplate& out) {
    std::string name;
    fields.Read(field, name);
    // Without a name the template field keeps what it had, and templateNames gets no entry.
    if (name.empty()) return;
    out = kit::TemplateRegistry::Find(name);
    // The name is kept without checking what Find returned, so an unregistered one is listed here
    // too.
    resources.templateNames[std::string(field)] = name;
}

}  // namespace

void GameResources::LoadDesignerValues(std::string_view path) {
    auto json = eng::Resources::Store().ReadFile(path);
    if (!json) return;  // already logged
    std::string error;
    // A false return is only logged: nothing is rolled back, so the fields already read stay in
    // the object.
    if (!ReadAsset(*json, *this, error)) eng::Debug::LogError("Asset " + std::string(path) + ".json: " + error);
}

bool ReadAsset(const eng::Json& json, GameResources& resources, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    DesignerFields f(json);
    ReadTemplate(f, "messageUI", resources, resources.messageUI);
    f.Read("hapticOnImage", resources.hapticOnImage);
    f.Read("hapticOffImage", resources.hapticOffImage);
    f.Read("soundOnImage", resources.soundOnImage);
    f.Read("soundOffImage", resources.soundOffImage);
    f.Read("musicOnImage", resources.musicOnImage);
    f.Read("musicOffImage", resources.musicOffImage);
    ReadTemplate(f, "crystalUI", resources, resources.crystalUI);
    ReadTemplate(f, "keyUI", resources, resources.keyUI);
    ReadTemplate(f, "keyUIDisabled", resources, resources.keyUIDisabled);
    ReadTemplate(f, "confettiVFX", resources, resources.confettiVFX);
    ReadTemplate(f, "boosterVFX", resources, resources.boosterVFX);
    ReadTemplate(f, "punchVFX", resources, resources.punchVFX);
    ReadTemplate(f, "trailVFX", resources, resources.trailVFX);
    ReadTemplate(f, "decorSpawnVFX", resources, resources.decorSpawnVFX);
    ReadTemplate(f, "gruntHitVFX", resources, resources.gruntHitVFX);
    ReadTemplate(f, "releaseDragVFX", resources, resources.releaseDragVFX);
    ReadTemplate(f, "itemCollectVFX", resources, resources.itemCollectVFX);
    ReadTemplate(f, "wallLock", resources, resources.wallLock);
    ReadTemplate(f, "brickWall", resources, resources.brickWall);
    ReadTemplate(f, "collectableSpawner", resources, resources.collectableSpawner);
    f.Read("MplayerMaterialForBodyPart", resources.MplayerMaterialForBodyPart);
    f.Read("FplayerMaterialForBodyPart", resources.FplayerMaterialForBodyPart);
    error = f.Errors();
    return f.Ok();
}

}  // namespace game
