/*
 * Draws the level bar from the current level index, which is read afresh on each UpdateUI. The
 * nodes form a window of fixed size that stays put while the player moves through it and jumps
 * ahead once its last node is passed. Showing the bar or the plain level number is a separate
 * switch that leaves the contents alone.
 */
#include "game/screens/LevelProgressUI.h"

#include <string>

#include "eng/scene/Show.h"
#include "eng/ui/Localization.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/WorldIndicator.h"

namespace game {

namespace {

constexpr const char* kLevelTerm = "LEVEL";

void WriteLevelNumber(eng::ui::Label& label, int level) {
    std::string number = std::to_string(level);
    // Without a translation of the term the label reads the same in code.
    label.SetText("LEVEL " + number);
    if (eng::ui::Localize* localize = label.gameObject()->GetComponent<eng::ui::Localize>()) {
        localize->SetTerm(kLevelTerm);
        localize->SetParameterValue(kLevelTerm, std::move(number));
    }
}

}  // namespace

void LevelProgressUI::UpdateUI() {
    const LevelManager* levels = LevelManager::Instance();
    const int L = levels ? levels->CurrentLevelIndex() : 0;
    if (eng::ui::Label* label = currentLevelText.Get()) WriteLevelNumber(*label, L + 1);

    // The list is kept once filled, so nodes added later are not picked up; an empty search is
    // repeated on the next call.
    if (indicators.empty())
        for (WorldIndicator* node : gameObject()->GetComponentsInChildren<WorldIndicator>(true))
            indicators.emplace_back(node);
    const int n = static_cast<int>(indicators.size());
    if (n == 0) return;
    // With 5 nodes and index 7, a is 2: the nodes read 6 to 10 and the third, reading 8, is
    // current. An empty handle still counts in n and keeps its place. The return above also keeps
    // n from being 0 here.
    const int a = L % n;
    for (int k = 0; k < n; ++k) {
        WorldIndicator* node = indicators[static_cast<size_t>(k)].Get();
        if (!node) continue;
        const int nodeLevel = L - a + k;
        if (eng::ui::Label* text = node->levelText.Get()) text->SetText(std::to_string(nodeLevel + 1));
        if (k < a)
            node->SetCompletedLevelProgress();
        else if (k == a)
            node->SetCurrentLevelProgress();
        else
            node->ResetLevelProgress();
        eng::Show(node->isBonusLevelIcon, levels && levels->HasBonusLevel(nodeLevel));
    }
}

void LevelProgressUI::SwitchFromLevelDisplayToProgression(bool on) {
    if (eng::GameObject* bar = progression.Get()) bar->SetActive(on);
    if (eng::GameObject* level = levelDisplay.Get()) level->SetActive(!on);
}

}  // namespace game
