/*
 * Drives two separate crack sequences, both advanced by the runner crossing detectors. In the
 * first, GlassTileModel turns a detector's event into its own index, and CrackableGlassTileOld
 * swaps that tile for the next. In the second, CrackDecalPlayerDetector passes on its index and
 * the runner, and CrackDecal moves one crack mesh to the next part of its texture. Both number
 * their elements by list position and enable the first at the start, so the list order is the
 * order of the stages.
 */
#include "game/gameplay/CrackableGlassTile.h"

#include <algorithm>

#include "game/gameplay/PlayerDetector.h"

namespace game {

namespace {

void ShowObject(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

// ---- GlassTileModel ----

void GlassTileModel::OnEnable() {
    if (PlayerDetector* d = playerDetector.Get()) d->PlayerEntered.Add<&GlassTileModel::OnPlayerEntered>(this);
}

void GlassTileModel::OnDisable() {
    if (PlayerDetector* d = playerDetector.Get()) d->PlayerEntered.Remove<&GlassTileModel::OnPlayerEntered>(this);
}

void GlassTileModel::OnPlayerEntered(eng::GameObject*) { Cracked(index); }

// ---- CrackableGlassTileOld ----

void CrackableGlassTileOld::OnEnable() {
    for (size_t k = 0; k < firstTiles.size(); ++k) {
        GlassTileModel* tile = firstTiles[k].Get();
        if (!tile) continue;
        // The index is the slot in the list, with empty slots counted, so OnCracked can use it
        // directly to find this tile and its successor.
        tile->index = static_cast<int>(k);
        ShowObject(tile, k == 0);
        tile->Cracked.Add<&CrackableGlassTileOld::OnCracked>(this);
    }
    if (eng::GameObject* last = lastTile.Get()) last->SetActive(false);
}

void CrackableGlassTileOld::OnDisable() {
    for (const auto& handle : firstTiles)
        if (GlassTileModel* tile = handle.Get()) tile->Cracked.Remove<&CrackableGlassTileOld::OnCracked>(this);
}

// With three tiles, index 0 hides tile 0 and shows tile 1, while index 2 hides tile 2 and shows
// lastTile. An index outside the list is ignored.
void CrackableGlassTileOld::OnCracked(int index) {
    if (index < 0 || static_cast<size_t>(index) >= firstTiles.size()) return;
    ShowObject(firstTiles[static_cast<size_t>(index)].Get(), false);
    if (static_cast<size_t>(index) + 1 < firstTiles.size())
        ShowObject(firstTiles[static_cast<size_t>(index) + 1].Get(), true);
    else if (eng::GameObject* last = lastTile.Get())
        last->SetActive(true);
}

// ---- CrackDecalPlayerDetector ----

void CrackDecalPlayerDetector::OnEnable() {
    if (PlayerDetector* d = playerDetector.Get())
        d->PlayerEntered.Add<&CrackDecalPlayerDetector::OnPlayerEntered>(this);
}

void CrackDecalPlayerDetector::OnDisable() {
    if (PlayerDetector* d = playerDetector.Get())
        d->PlayerEntered.Remove<&CrackDecalPlayerDetector::OnPlayerEntered>(this);
}

void CrackDecalPlayerDetector::OnPlayerEntered(eng::GameObject* runner) { PlayerDetected(index, runner); }

// ---- CrackDecal ----

void CrackDecal::OnEnable() {
    for (const auto& handle : playerDetectors)
        if (CrackDecalPlayerDetector* d = handle.Get()) d->PlayerDetected.Add<&CrackDecal::OnPlayerDetected>(this);
    // When initializeOnEnable is false, Initialize has to be called separately before the first
    // crossing, because it sets the indices, the texture step and the one enabled detector.
    if (initializeOnEnable) Initialize();
}

void CrackDecal::OnDisable() {
    for (const auto& handle : playerDetectors)
        if (CrackDecalPlayerDetector* d = handle.Get()) d->PlayerDetected.Remove<&CrackDecal::OnPlayerDetected>(this);
}

void CrackDecal::Initialize() {
    // The texture is split evenly among the detectors: four of them give a step of 0.25. An empty
    // list gives 0 and avoids dividing by zero.
    offset = playerDetectors.empty() ? 0.0f : 1.0f / static_cast<float>(playerDetectors.size());
    for (size_t k = 0; k < playerDetectors.size(); ++k) {
        CrackDecalPlayerDetector* d = playerDetectors[k].Get();
        if (!d) continue;
        d->index = static_cast<int>(k);
        ShowObject(d, k == 0);
    }
    // The crack stays hidden until a detector reports the runner.
    ShowObject(crackMeshRenderer.Get(), false);
}

void CrackDecal::OnPlayerDetected(int index, eng::GameObject* runner) {
    eng::MeshRenderer* mesh = crackMeshRenderer.Get();
    if (mesh) {
        eng::Transform* crack = mesh->transform();
        // Only the first stage places the crack; later stages keep that position, so the crack
        // grows where the runner first stepped.
        if (index == 0 && runner) {
            // Where the runner crossed, along the road, within the tile.
            const eng::Transform* space = crack->parent();
            const eng::Vector3 runnerLocal =
                space ? space->InverseTransformPoint(runner->transform()->position()) : runner->transform()->position();
            eng::Vector3 local = crack->localPosition();
            // The runner's position is converted to the crack's parent space because localPosition
            // is measured there. Only x changes, and std::clamp requires localXMin not to exceed
            // localXMax.
            local.x = std::clamp(runnerLocal.x, localXMin, localXMax);
            crack->SetLocalPosition(local);
        }
        mesh->gameObject()->SetActive(true);
        // With four detectors, indices 0 to 3 give horizontal offsets of 0, 0.25, 0.5 and 0.75.
        if (auto material = mesh->material()) material->SetMainTextureOffset({offset * static_cast<float>(index), 0});
    }
    // The used detector is switched off before the next one is switched on, so each stage fires in
    // turn. After the last one nothing follows, and the crack keeps its final offset.
    if (index >= 0 && static_cast<size_t>(index) < playerDetectors.size()) {
        ShowObject(playerDetectors[static_cast<size_t>(index)].Get(), false);
        if (static_cast<size_t>(index) + 1 < playerDetectors.size())
            ShowObject(playerDetectors[static_cast<size_t>(index) + 1].Get(), true);
    }
}

}  // namespace game
