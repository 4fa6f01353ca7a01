#include "game/meta/CharaLevelRewardProgression.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/GameObject.h"
#include "game/economy/PlayerCurrency.h"
#include "game/kit/Extensions.h"

namespace game {

std::string CharaLevelRewardProgression::SaveKey() const { return saveKey + std::string(CharactersName(hero)); }

void CharaLevelRewardProgression::OnStart() { LoadSaved(); }

void CharaLevelRewardProgression::SetHero(Characters value) {
    hero = value;
    // At once, not only at start: a level bought before the cells were first shown counts on the saved cells.
    LoadSaved();
}

void CharaLevelRewardProgression::LoadSaved() {
    // A card that no hero owns yet has no count of its own to show or save.
    if (hero == Characters::None) return;
    const std::string key = SaveKey();
    int value = eng::Prefs::HasKey(key) ? eng::Prefs::GetInt(key) : 1;
    const int cells = static_cast<int>(completeCells.size());
    if (cells > 0 && (value < 0 || value >= cells)) {
        const int kept = std::clamp(value, 0, cells - 1);
        eng::Debug::LogError(
            eng::Format("Saved \"{0}\" holds {1} completed cells of {2}; {3} are shown and no reward "
                        "is paid for it.",
                        key, value, cells, kept));
        value = kept;
    }
    SetCurrentCompletedCells(value);
}

void CharaLevelRewardProgression::SetCurrentCompletedCells(int value) {
    currentCompletedCells = value;
    // A card without cells has no row to fill, so it never pays.
    if (!completeCells.empty() && currentCompletedCells >= static_cast<int>(completeCells.size())) {
        GetReward();
        currentCompletedCells = 0;
    }
    ShowCells();
    if (hero != Characters::None) eng::Prefs::SetInt(SaveKey(), currentCompletedCells);
}

void CharaLevelRewardProgression::GetReward() {
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(rewardAmount, {0.0f, 0.0f}, kCoinValue);
}

void CharaLevelRewardProgression::ShowCells() const {
    for (size_t i = 0; i < completeCells.size(); ++i)
        SetShown(completeCells[i], static_cast<int>(i) < currentCompletedCells);
}

}  // namespace game
