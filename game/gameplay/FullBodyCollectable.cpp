/*
 * Decides whether a whole-hero pickup appears in this level, dresses it when the run starts, and
 * hands the hero over on contact. OnEnable subscribes Init to the level manager's run start and
 * then applies the level and position rules, any of which may hide the object and so drop the
 * subscription. Init settles the hero in `chara`, which the free path of OnTriggerEnter later
 * passes to the armor switcher; the other path leaves the rest to the rewarded video.
 */
#include "game/gameplay/FullBodyCollectable.h"

#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "game/economy/HeroUnlocker.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/RewardVideoInGameFullBody.h"
#include "game/kit/TagManager.h"
#include "game/records/EditorConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

constexpr float kTurnDegreesPerSecond = 50.0f;

int32_t ClockMillisecond() {
    const int64_t ticksPerMillisecond = eng::DateTime::TicksPerSecond / 1000;
    return static_cast<int32_t>(eng::Clock::Now().Ticks() / ticksPerMillisecond % 1000);
}

}  // namespace

void FullBodyCollectable::OnEnable() {
    const EditorConfiguration* editor = EditorConfiguration::Instance();
    if (editor && editor->IsLevelEditorScene()) return;
    if (LevelManager* levels = LevelManager::Instance()) {
        // Kept so that OnDisable unsubscribes from this same manager, whatever Instance() returns
        // by then.
        levels_ = levels;
        levels->RunStartedFromMenu.Add<&FullBodyCollectable::Init>(this);
    }
    const ABManager* ab = ABManager::Instance();
    if (!ab) return;
    const LevelManager* levels = LevelManager::Instance();
    const int64_t level = levels ? levels->CurrentLevelIndex() : 0;
    // Hiding runs `OnDisable` at once, so each step stops when the pickup is gone.
    if (ab->UseFullBodyRV()) {
        // The index counts from zero and the start level from one: with a start level of 5, index
        // 3 is hidden (4 < 5) and index 4 passes.
        if (level + 1 < ab->FullBodyRBStartLevel()) {
            gameObject()->SetActive(false);
            return;
        }
        gameObject()->SetActive(true);
        if (CollectableAndBodyPartRotator* spin = CollectableAndBodyPartRotator::Instance())
            spin->AddObjectAndStartRotation(modelHolder.Get());
    } else {
        gameObject()->SetActive(false);
        return;
    }
    // With the setting on, only the pickup at the configured position stays; otherwise only those
    // flagged as default do.
    const bool shown = ab->NewFullHeroStartRV()
                           ? static_cast<int>(positionInlevel) == ab->NewFullHeroStartRVPositionIndex()
                           : isDefaultFullBodyRV;
    if (!shown) gameObject()->SetActive(false);
}

void FullBodyCollectable::OnDisable() {
    if (LevelManager* levels = levels_.Get()) levels->RunStartedFromMenu.Remove<&FullBodyCollectable::Init>(this);
    levels_.Reset();
}

Characters FullBodyCollectable::DrawOtherHero(Characters levelHero) {
    const HeroUnlocker* unlocker = HeroUnlocker::Instance();
    // A list of fewer than two heroes is treated as offering no alternative, even if its single
    // entry differs from the level's hero.
    if (!unlocker || unlocker->unlockedCharacters.size() < 2) return Characters::None;
    const std::vector<Characters>& unlocked = unlocker->unlockedCharacters;
    // Reseeded once: reseeding before every draw would repeat the same draw for as long as the clock's millisecond
    // stays the same, which is the whole frame.
    eng::Random::InitState(ClockMillisecond());
    for (int attempt = 0; attempt < kMaxHeroDraws; ++attempt) {
        const Characters drawn =
            unlocked[static_cast<size_t>(eng::Random::Range(0, static_cast<int32_t>(unlocked.size())))];
        if (drawn != levelHero) return drawn;
    }
    // Bounds the search: if all 32 draws hit the level's hero, the first different entry is taken
    // in list order. None is left only when the list holds nothing but that hero.
    for (Characters hero : unlocked)
        if (hero != levelHero) return hero;
    return Characters::None;
}

void FullBodyCollectable::Init() {
    const LevelManager* levels = LevelManager::Instance();
    chara = levels && levels->currentLevelHero ? levels->currentLevelHero->hero : Characters::None;
    // A default pickup shows the level's own hero; the others need a different one and hide when
    // there is none.
    if (!isDefaultFullBodyRV) {
        const Characters other = DrawOtherHero(chara);
        if (other == Characters::None) {
            gameObject()->SetActive(false);
            return;
        }
        chara = other;
    }
    const BodyPartHandler* handler = BodyPartHandler::Instance();
    // Without a handler the meshes are cleared, so the model does not keep showing an earlier
    // hero.
    for (BodyPartIdentifier& identifier : bodyParts)
        if (eng::MeshFilter* mesh = identifier.partMesh.Get())
            mesh->sharedMesh = handler ? handler->RequestMesh(identifier.part, chara) : nullptr;
    // Undoes the disabling done when a video was triggered, making the pickup takeable again in
    // the new run.
    if (eng::Collider* collider = col.Get()) collider->SetEnabled(true);
}

void FullBodyCollectable::OnUpdate() { transform()->Rotate({0, kTurnDegreesPerSecond * eng::Time::DeltaTime(), 0}); }

void FullBodyCollectable::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(TagManager::PLAYER_TAG)) return;
    if (const LevelManager* levels = LevelManager::Instance(); levels && levels->InStartUp()) {
        eng::Debug::LogWarning("FullBodyRv Called while in Init state");
        return;
    }
    // A contact during a reset is ignored and leaves the pickup as it was.
    if (const Player* player = Player::Instance(); player && player->IsResetting()) return;
    if (dontUseRV) {
        if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
        if (PlayerArmorSwitcher* switcher = PlayerArmorSwitcher::Instance())
            switcher->ChooseFullHeroTransformation(chara);
        gameObject()->SetActive(false);
        return;
    }
    RewardVideoInGameFullBody* video = rewardVideo.Get();
    if (!video || !video->IsRewardReady()) return;
    // Switched off before the video is requested, so a further contact cannot request it twice.
    // The readiness check comes first, so an unready video leaves the pickup active.
    if (eng::Collider* collider = col.Get()) collider->SetEnabled(false);
    video->TriggerReward();
}

}  // namespace game
