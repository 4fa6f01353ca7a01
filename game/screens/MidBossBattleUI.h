#pragma once

#include "eng/core/Object.h"
#include "game/screens/BossBattleUI.h"

namespace game {

/// The mid-level boss's bar: hidden from its creation until a mid-level boss fight shows it, and filled by that
/// boss alone, not by the end-of-level fight.
class MidBossBattleUI : public BossBattleUI {
public:
    MidBossBattleUI() { instance = this; }

    /// The bar made last (under a hidden HUD before its creation callback); reads as none once destroyed.
    static eng::Handle<MidBossBattleUI> instance;

    /// The fill moves in 0.3 s from where it stands to `currentHps` / `maxHps`.
    void UpdateFillBar(int currentHps, int maxHps);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override {}
};

}  // namespace game
