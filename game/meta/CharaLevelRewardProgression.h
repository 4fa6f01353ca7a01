#pragma once

#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "game/kit/Characters.h"

namespace game {

/// The progress cells of a hero card: every bought hero level fills one; a full row pays `rewardAmount` gems and
/// empties. The count is saved per hero under `saveKey` + the hero's name ("CurrentCompletedCellsVexmoor").
class CharaLevelRewardProgression : public eng::Component {
public:
    static constexpr int kCoinValue = 10;
    /// The saved key of `hero`'s count under the default `saveKey`.
    static std::string SaveKeyOf(Characters hero) { return kDefaultSaveKey + std::string(CharactersName(hero)); }
    static constexpr const char* kDefaultSaveKey = "CurrentCompletedCells";

    int CurrentCompletedCells() const { return currentCompletedCells; }
    /// Stores `value`; reaching the number of cells or more pays the reward and empties the row. Then the cells
    /// show the count, which is saved under the hero's key.
    void SetCurrentCompletedCells(int value);
    /// Pays `rewardAmount` as flying gems from the canvas origin, 10 a gem.
    void GetReward();
    /// The card's hero; its saved count is read at once.
    void SetHero(Characters value);
    Characters Hero() const { return hero; }
    /// The saved key of the current hero.
    std::string SaveKey() const;

    std::vector<eng::Handle<eng::GameObject>> completeCells;
    int rewardAmount = 150;
    std::string saveKey = kDefaultSaveKey;

protected:
    void OnStart() override;

private:
    /// The saved count, 1 when none is stored. A saved count that would pay at once (a full row or more, or below
    /// zero, e.g. after the card lost cells) is brought into the row and logged: loading never pays.
    void LoadSaved();
    void ShowCells() const;

    Characters hero = Characters::None;
    int currentCompletedCells = 0;
};

}  // namespace game
