/*
 * Chooses the offer's play button and figure, and runs the loop that mixes body parts of several
 * heroes. `MapFigures` gathers the child figures once, and the methods that need them call it
 * first, so they work before creation too. The loop draws a hero for each body part into `round_`,
 * and `ShowRound` reads the same array to switch those parts on and later off again.
 */
#include "game/screens/BonusLevelSelectUIStyler.h"

#include "eng/core/Random.h"
#include "eng/scene/Show.h"
#include "game/gameplay/BonusLevelsUnlockManager.h"
#include "game/kit/BodyPart.h"
#include "game/screens/UIBodyPartEnabler.h"
#include "game/screens/UIHeroIdentityHolder.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

constexpr float kFigureRoundSeconds = 1.0f;

}  // namespace

void BonusLevelSelectUIStyler::OnCreate() { MapFigures(); }

// The offer asks for its figure before its content first shows, when a hidden styler is not created yet.
void BonusLevelSelectUIStyler::MapFigures() {
    if (mapped_) return;
    // A second pass would append the same figures to `zorvakHero` again and shift nothing into
    // place for the draws, so the flag allows one.
    mapped_ = true;
    for (UIBonusCharIdentityHolder* tag : gameObject()->GetComponentsInChildren<UIBonusCharIdentityHolder>(true))
        models[tag->GetCharacter()] = tag->gameObject();
    for (UIBodyPartEnabler* figure : gameObject()->GetComponentsInChildren<UIBodyPartEnabler>(true))
        zorvakHero.emplace_back(figure);
}

void BonusLevelSelectUIStyler::OnEnable() {
    MapFigures();
    const ABManager* ab = ABManager::Instance();
    const BonusLevelsUnlockManager* unlocks = BonusLevelsUnlockManager::Instance();
    // Free play needs both the switch and the unlock; if either manager is missing, the video
    // button is shown.
    const bool free = ab && ab->BonusLevelAfterEveryBossLevel() && unlocks && unlocks->AreBonusLevelsUnlocked();
    eng::Show(buttonPlay, free);
    eng::Show(buttonPlayRv, !free);
    const int64_t type = ab ? ab->BonusLevelType() : 0;
    if (type == 1) {
        eng::Show(maleModel, true);
        eng::Show(femaleModel, false);
        for (const eng::Handle<UIBodyPartEnabler>& figure : zorvakHero)
            if (UIBodyPartEnabler* f = figure.Get()) f->Init();
    } else if (type == 2) {
        eng::Show(maleModel, false);
        eng::Show(femaleModel, false);
    } else {
        eng::Show(maleModel, false);
        eng::Show(femaleModel, true);
    }
}

void BonusLevelSelectUIStyler::OnDisable() {
    // The drawn heroes are still in `round_` at this point, so the parts now showing can be found
    // and hidden.
    ShowRound(false);
    maleModelAnimationRoutine = {};
}

// A hero without a tagged model shows nothing, and the others are still hidden.
void BonusLevelSelectUIStyler::SetUnlockedHero(BonusCharacters character) {
    MapFigures();
    if (auto it = models.find(character); it != models.end()) eng::Show(it->second, true);
    TurnOffAllOther(character);
}

void BonusLevelSelectUIStyler::TurnOffAllOther(BonusCharacters character) {
    MapFigures();
    for (const auto& [hero, model] : models)
        if (hero != character) eng::Show(model, false);
}

void BonusLevelSelectUIStyler::StartMaleModelAnimation() {
    MapFigures();
    const eng::GameObject* male = maleModel.Get();
    if (!male || !male->activeInHierarchy() || maleModelAnimationRoutine) return;
    maleModelAnimationRoutine = StartRoutine(CompositeFigureLoop());
}

void BonusLevelSelectUIStyler::ShowRound(bool on) {
    for (size_t p = 0; p < round_.size(); ++p) {
        const int d = round_[p];
        // Skips -1 and draws past the list: with 10 figures, a draw of 12 leaves that body part
        // empty for the round.
        if (d < 0 || d >= static_cast<int>(zorvakHero.size())) continue;
        if (UIBodyPartEnabler* figure = zorvakHero[static_cast<size_t>(d)].Get())
            figure->ActivateBodyPart(static_cast<BodyPart>(p), on);
    }
    if (!on) round_.fill(-1);
}

eng::Coroutine BonusLevelSelectUIStyler::CompositeFigureLoop() {
    while (true) {
        const eng::GameObject* male = maleModel.Get();
        if (!male || !male->activeInHierarchy()) {
            // The ended loop clears its own handle, or `StartMaleModelAnimation` would take it as
            // still running.
            maleModelAnimationRoutine = {};
            co_return;
        }
        for (int& d : round_) d = eng::Random::Range(0, kFigureChoices);
        ShowRound(true);
        co_yield eng::WaitForSeconds{kFigureRoundSeconds};
        ShowRound(false);
    }
}

}  // namespace game
