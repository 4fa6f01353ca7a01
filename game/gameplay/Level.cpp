/*
 * Builds the track of a level record and handles what happens to that track until the level ends.
 * Init cleans up after the previous level, stores the record and seeds the random generator; Build
 * then prefers a seasonal template, next a bonus template, next the record's custom layout, and
 * last a track put together piece by piece. That last path chains pieces through cursor_ and yaw_,
 * which PlaceTemplate advances, and hands out body parts through Deal, which walks bodyPartOrder_.
 * The boss and wall row found on the way are kept as handles for the arrow and settling code.
 * Templates must be loaded before the build that uses them, and a completed level ignores further
 * completion until Init or SetIsComplete reopens it.
 */
#include "game/gameplay/Level.h"

#include <algorithm>
#include <limits>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "game/city/CityActors.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/ItemCollectable.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Platform.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/Rotater.h"
#include "game/gameplay/WallMulti.h"
#include "game/gameplay/WallSpawner.h"
#include "game/kit/AssetPath.h"
#include "game/kit/ObjectPooler.h"
#include "game/kit/TagManager.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/SoundManager.h"
#include "kit/TemplateRegistry.h"

namespace game {

namespace {

// The platform that ends the first level when the first level has no end-of-level mechanic.
constexpr int kFirstLevelVictoryPlatform = 27;
// At most this many safety pieces are placed, and UpdateSafetyBodyparts needs at least this many
// groups before it changes anything.
constexpr int kSafetyPlatformCount = 3;
// The city builder's held characters: on pieces 1, 3 and 5, two metres into the piece.
constexpr size_t kLastWallPnjPlatform = 5;
constexpr float kWallPnjInset = 2.0f;
constexpr int kFirstLevelWinGems = 60;
// Valid parts are 0 to 5. An order string can spell numbers up to 99, so SpawnPlatforms filters
// them before Deal casts them to BodyPart.
constexpr int kBodyPartCount = 6;

// Whether the runner can end a level on this piece: it holds a finish line of the push, the fight or the victory.
bool HoldsFinish(const eng::Transform* t) {
    const eng::GameObject* object = t->gameObject();
    if (object->CompareTag(TagManager::FINISH_TAG) || object->CompareTag(TagManager::FINISH_FIGHT_TAG) ||
        object->CompareTag(TagManager::FINISH_VICTORY_TAG))
        return true;
    // The tagged object may sit at any depth below the piece, so the search goes through all
    // descendants and stops at the first hit.
    return std::any_of(t->children().begin(), t->children().end(), HoldsFinish);
}

// A plain range test does not depend on the locale and is defined for negative char values, which
// std::isdigit is not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Without a level manager the index is 0, so the first level's rules apply: the seed is 0, no
// safety pieces are placed and a win pays the gems.
int CurrentLevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

// Used for seasonal and bonus templates, whose pickups are initialised but get no part from the
// record's body-part order.
void InitPickupsBelow(eng::GameObject* root) {
    for (BonusBodyPartSpawner* spawner : root->GetComponentsInChildren<BonusBodyPartSpawner>()) spawner->Init();
    for (BodyPartSpawner* spawner : root->GetComponentsInChildren<BodyPartSpawner>()) spawner->Init();
}

void PlayAmbience(SoundType ambience) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAmbienceLoop(SoundContext::Ambience, ambience);
}

}  // namespace

// ---------------------------------------------------------------- index strings

std::vector<int> Level::GetIndicesAsIntArray(std::string_view text, std::string* error) {
    // "12(27)3" reads as 1, 2, 27, 3. "(5)" still yields 5, with one note for the bracket that
    // opens no two-digit entry and one for the stray ")".
    std::vector<int> indices;
    // Notes are added to whatever the string already holds, so a caller that reuses it clears it
    // first, as SpawnPlatforms does.
    auto note = [&](std::string what) {
        if (!error) return;
        if (!error->empty()) *error += "; ";
        *error += what;
    };
    // The loop header does not advance i; each branch does so itself, by four for a bracketed
    // entry and by one otherwise.
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '(') {
            // The length test comes first, so the three reads after it stay inside the text. An
            // entry that closes on the very last character still passes.
            if (i + 3 < text.size() && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) && text[i + 3] == ')') {
                indices.push_back((text[i + 1] - '0') * 10 + (text[i + 2] - '0'));
                i += 4;
            } else {
                // Only the "(" is dropped: what follows may still be well-formed entries.
                note(eng::Format("\"(\" at position {0} is not followed by two digits and \")\"", i));
                ++i;
            }
            continue;
        }
        if (IsDigit(c))
            indices.push_back(c - '0');
        else
            note(eng::Format("'{0}' at position {1} is not an index", std::string(1, c), i));
        ++i;
    }
    return indices;
}

std::string Level::RemapBodyParts(std::string text) {
    // In this order, so that a record's 1 ends as 3 (Torso) and a record's 3 as 4 (LLeg).
    std::replace(text.begin(), text.end(), '3', '4');
    // With the passes swapped, a 1 would become 3 and then 4. As written, "1302" turns into "1402"
    // and then "3402", and no 1 is left in the result.
    std::replace(text.begin(), text.end(), '1', '3');
    return text;
}

std::string Level::LevelName() const {
    if (!currentLevelData) return "(none)";
    return currentLevelData->name.empty() ? "(unnamed)" : currentLevelData->name;
}

// ---------------------------------------------------------------- building

void Level::Init(const LevelData& levelData, const std::vector<std::string>& levelPlatforms) {
    isComplete_ = false;
    // Before the walls go back to their pool: the next row breaks as a fresh one.
    ReleaseSettledBodies();
    // The platform path only appends to these two lists, so they must start empty. A whole-level
    // build leaves them empty, and UpdateSafetyBodyparts then returns at once.
    safetyPlatforms.clear();
    safetyBodyParts.clear();
    // Stored as a copy, so Build, LevelName and a later SpawnAvailableLevel do not depend on the
    // caller keeping its record alive.
    currentLevelData = levelData;
    // The product wraps as 32-bit unsigned: large indices times large multipliers must not overflow.
    const auto seed = static_cast<uint32_t>(CurrentLevelIndex()) * static_cast<uint32_t>(levelData.seedMultiplier);
    // The same level index and multiplier put the generator in the same state before the build,
    // which Deal draws from when the order runs out.
    eng::Random::InitState(static_cast<int32_t>(seed));
    // The old row has to go while its handle is still known, because the build resets or replaces
    // wallSpawner.
    if (WallSpawner* previous = wallSpawner.Get()) previous->DespawnWalls();
    // A boss still carried by the runner (a restart during the push) goes with its level, not into the next one.
    if (Enemy* previous = currentLevelEnemy.Get(); previous && previous->parentedToPlayer) previous->LetGo();
    Build(!levelData.customLevelResource.empty(), levelPlatforms);
}

void Level::SpawnAvailableLevel(const std::string& customLevelResource,
                                const std::vector<std::string>& levelPlatforms) {
    // Only whether the string is empty matters here; Build takes the path itself from
    // currentLevelData. None of Init's clean-up or seeding happens on this route.
    Build(!customLevelResource.empty(), levelPlatforms);
}

void Level::Build(bool customLevel, const std::vector<std::string>& levelPlatforms) {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopedAmbience();

    // A seasonal template wins over a bonus one, and either wins over what the record asks for.
    if (loadedChristmasLevel) {
        eng::GameObject* built = InstantiateWholeLevel(loadedChristmasLevel);
        if (built) InitPickupsBelow(built);
        PlayAmbience(SoundType::Ambience_Water);
        // Cleared even if nothing could be instantiated, so the next build is not seasonal again.
        // The bonus template stays set after its build until DeleteBonusLevel.
        loadedChristmasLevel = nullptr;
        return;
    }
    if (loadedBonusLevel) {
        eng::GameObject* built = InstantiateWholeLevel(loadedBonusLevel);
        if (built) InitPickupsBelow(built);
        PlayAmbience(SoundType::Ambience_Water);
        return;
    }
    const std::string resource = currentLevelData ? currentLevelData->customLevelResource : std::string();
    // A custom layout is tried only when the flag and the path are both there. If it fails, the
    // level is still built from its platforms.
    if (!customLevel || resource.empty() || !SpawnCustomLevel(resource)) SpawnPlatforms(levelPlatforms);
    PlayAmbience(SoundType::Ambience_City);
}

eng::GameObject* Level::InstantiateWholeLevel(const kit::ObjectTemplate& levelTemplate) {
    eng::GameObject* built = eng::Objects::Instantiate([&] { return levelTemplate(); });
    if (!built) return nullptr;
    built->transform()->SetParent(transform(), false);
    spawnedLevel = built;
    return built;
}

bool Level::SpawnCustomLevel(const std::string& resource) {
    // Whole-level layouts are registered templates named by their path below the resource folder.
    const std::string name = AssetPath::ConvertToResourcesPath(resource);
    // An empty name and an unregistered one both end as an empty template, so the single test
    // below covers the two cases.
    const kit::ObjectTemplate layout = name.empty() ? kit::ObjectTemplate() : kit::TemplateRegistry::Find(name);
    if (!layout) {
        eng::Debug::LogError(
            eng::Format("Level {0}: custom level \"{1}\" has no template; the level is built from "
                        "its platforms",
                        LevelName(), resource));
        return false;
    }
    eng::GameObject* built = InstantiateWholeLevel(layout);
    if (!built) return false;
    // The template's pickups keep the body parts set in it.
    for (BodyPartSpawner* spawner : built->GetComponentsInChildren<BodyPartSpawner>()) spawner->Init();
    TakeBoss(built);
    // In a whole layout the spawner may sit anywhere below the root, so the children are searched
    // too.
    wallSpawner = built->GetComponentInChildren<WallSpawner>();
    return true;
}

void Level::TakeBoss(eng::GameObject* root) {
    Enemy* boss = nullptr;
    // When several enemies are flagged, the last one in the list becomes the boss; the remaining
    // enemies are not initialised here.
    for (Enemy* enemy : root->GetComponentsInChildren<Enemy>())
        if (enemy->isTrueEnemy) boss = enemy;
    if (!boss) return;
    currentLevelEnemy = boss;
    boss->Init();
}

void Level::SpawnPlatforms(const std::vector<std::string>& levelPlatforms) {
    // Stands in when no record is set, so data can be a reference in both cases. It is static
    // because the reference must not outlive it.
    static const LevelData kNoRecord{};
    const LevelData& data = currentLevelData ? *currentLevelData : kNoRecord;
    const int levelIndex = CurrentLevelIndex();

    std::string error;
    std::vector<int> order = GetIndicesAsIntArray(data.platformsOrder, &error);
    if (!error.empty())
        eng::Debug::LogError(eng::Format("Level {0}: platform order \"{1}\": {2}; those entries are skipped",
                                         LevelName(), data.platformsOrder, error));
    const ABManager* ab = ABManager::Instance();
    // Done before the template lookup, so an order of 0, 1, 2, 3 is built as 0, 1, 2, 27. The
    // empty test is required because back() on an empty vector is undefined.
    if (ab && ab->FirstLevelVictory() && levelIndex == 0 && !order.empty()) order.back() = kFirstLevelVictoryPlatform;

    // Templates that cannot be placed are left out before the last platform is chosen, so the boss and the safety
    // platforms still go where a well-formed record puts them.
    // The registry's own templates, not copies of them: a copy of a builder and of what it holds for each piece.
    auto templateOf = [&](int index) -> const kit::ObjectTemplate* {
        if (index < 0 || index >= static_cast<int>(levelPlatforms.size())) return nullptr;
        const std::string& name = levelPlatforms[static_cast<size_t>(index)];
        const kit::ObjectTemplate* found = name.empty() ? nullptr : kit::TemplateRegistry::Lookup(name);
        return found && *found ? found : nullptr;
    };
    // The pointers are borrowed from the registry and used until the track is finished, so its
    // entries must stay in place during the build. An index that occurs twice gives two pieces.
    std::vector<const kit::ObjectTemplate*> platforms;
    platforms.reserve(order.size());
    for (int index : order) {
        const kit::ObjectTemplate* platform = templateOf(index);
        if (platform)
            platforms.push_back(platform);
        else
            eng::Debug::LogError(
                eng::Format("Level {0}: platform order \"{1}\": index {2} has no platform template; "
                            "it is skipped",
                            LevelName(), data.platformsOrder, index));
    }

    error.clear();
    bodyPartOrder_.clear();
    for (int part : GetIndicesAsIntArray(RemapBodyParts(data.bodyPartsOrder), &error)) {
        // The parser cannot return a negative number, so the upper limit is enough: 5 is kept, 6
        // is noted and left out.
        if (part < kBodyPartCount)
            bodyPartOrder_.push_back(part);
        else
            error += (error.empty() ? "" : "; ") + eng::Format("{0} is not a body part", part);
    }
    if (!error.empty())
        eng::Debug::LogError(eng::Format("Level {0}: body-part order \"{1}\": {2}; those entries are skipped",
                                         LevelName(), data.bodyPartsOrder, error));
    if (bodyPartOrder_.empty())
        eng::Debug::LogError(
            eng::Format("Level {0}: body-part order \"{1}\" deals no body part; the pickups keep "
                        "their own",
                        LevelName(), data.bodyPartsOrder));

    // If the new track has no wall row, the previous level's spawner must not remain as the
    // current one.
    wallSpawner.Reset();
    eng::GameObject* holder = eng::Objects::Create("Level Holder", transform());
    // Cursor, heading and deal position describe one build only; left over from the last track,
    // they would start this one at its far end.
    cursor_ = {};
    yaw_ = 0;
    dealIndex_ = 0;
    if (startPlatform) {
        eng::GameObject* start = eng::Objects::Instantiate(startPlatform);
        if (start) {
            start->transform()->SetParent(holder->transform(), false);
            start->transform()->SetPosition({});
            start->transform()->SetRotation(eng::Quaternion::Identity());
            // The first piece of the order starts where the start platform ends, or at the origin
            // if that platform has no Platform component.
            if (const Platform* platform = start->GetComponent<Platform>()) cursor_ = platform->EndPosition();
        }
    } else {
        eng::Debug::LogError("Level has no start platform template");
    }

    const size_t n = platforms.size();
    bool finishes = false;
    eng::GameObject* lastPlaced = nullptr;
    for (size_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n;
        // Safety pieces go in just ahead of the last piece, on every level but the first. An order
        // of four pieces with three usable safety entries runs 0, 1, 2, safety, safety, safety, 3.
        if (last && levelIndex > 0) {
            const GameConfiguration* config = GameConfiguration::Instance();
            const std::string safetyText = config ? config->safetyPlatforms : std::string();
            error.clear();
            const std::vector<int> safety = GetIndicesAsIntArray(safetyText, &error);
            if (!error.empty() || safety.size() < kSafetyPlatformCount)
                eng::Debug::LogError(
                    eng::Format("Level {0}: safety platforms \"{1}\": {2}; only the well-formed "
                                "entries are placed",
                                LevelName(), safetyText, error.empty() ? "fewer than three entries" : error));
            // Entries after the third are ignored, and a shorter list simply ends the loop early.
            for (size_t j = 0; j < kSafetyPlatformCount && j < safety.size(); ++j) {
                const kit::ObjectTemplate* safetyTemplate = templateOf(safety[j]);
                if (!safetyTemplate) {
                    eng::Debug::LogError(
                        eng::Format("Level {0}: safety platforms \"{1}\": index {2} has no "
                                    "platform template; it is skipped",
                                    LevelName(), safetyText, safety[j]));
                    continue;
                }
                eng::GameObject* placed = PlaceTemplate(*safetyTemplate, holder);
                // A piece that is left out means fewer than three groups, and then
                // UpdateSafetyBodyparts changes nothing on this level.
                if (!placed) continue;
                safetyPlatforms.emplace_back(placed);
                const std::vector<BodyPartSpawner*> group = placed->GetComponentsInChildren<BodyPartSpawner>();
                // Stored even when it is empty, so both safety lists share the same index. The
                // pickups are kept as handles because they are used long after the build and may
                // be gone by then.
                safetyBodyParts.emplace_back(group.begin(), group.end());
                Deal(group);
            }
        }
        eng::GameObject* placed = PlaceTemplate(*platforms[i], holder);
        if (!placed) continue;
        if (last) {
            Enemy* boss = nullptr;
            for (Enemy* enemy : placed->GetComponentsInChildren<Enemy>())
                if (enemy->isTrueEnemy) boss = enemy;
            if (boss) currentLevelEnemy = boss;
            // Here the spawner is expected on the last piece's root object itself. If there is
            // none the handle is empty, and the arrow routine ends at once.
            wallSpawner = placed->GetComponent<WallSpawner>();
            if (boss) boss->Init();
        }
        Deal(placed->GetComponentsInChildren<BodyPartSpawner>());
        // The index counts the order's placeable pieces from 0; the start platform and the safety
        // pieces do not shift it, and they never get a held character.
        if (!last && ab && ab->CityBuilder()) PlaceWallPnj(placed, i);
        // Once a finish has been found, the short circuit spares the search of later pieces.
        finishes = finishes || HoldsFinish(placed->transform());
        lastPlaced = placed;
    }
    // A level without a finish line never ends (an order of jump pads only, or a finish whose file is damaged): it
    // ends on the victory finish instead.
    if (!finishes) {
        // The finish is placed at the cursor like any other piece, so it joins the end of the
        // track. If no piece was placed before it, it stays a direct child of the holder.
        eng::Debug::LogError(
            eng::Format("Level {0}: platform order \"{1}\" holds no finish line; the victory finish "
                        "ends the level",
                        LevelName(), data.platformsOrder));
        // It belongs to the track's last piece, so the pieces the record names stay the holder's children.
        if (const kit::ObjectTemplate* victory = templateOf(kFirstLevelVictoryPlatform))
            if (eng::GameObject* finish = PlaceTemplate(*victory, holder); finish && lastPlaced)
                finish->transform()->SetParent(lastPlaced->transform(), true);
    }
    // Set only now, so code that runs during the build, such as the boss's Init, does not yet find
    // the new root here.
    spawnedLevel = holder;
}

eng::GameObject* Level::PlaceTemplate(const kit::ObjectTemplate& platformTemplate, eng::GameObject* holder) {
    eng::GameObject* placed = eng::Objects::Instantiate(platformTemplate);
    if (!placed) return nullptr;
    eng::Transform* t = placed->transform();
    t->SetParent(holder->transform(), false);
    t->SetPosition(cursor_);
    // yaw_ is the total heading of the track, not a step, so the rotation is reset before it is
    // applied.
    t->SetRotation(eng::Quaternion::Identity());
    t->Rotate({0, yaw_, 0}, true);
    if (const Platform* platform = placed->GetComponent<Platform>())
        cursor_ = platform->EndPosition();
    else
        eng::Debug::LogError(
            eng::Format("Level {0}: platform \"{1}\" has no Platform; the next one starts at its "
                        "position",
                        LevelName(), placed->name()));
    // A corner turns the pieces after it, not itself: with a rotationVal of 90 it stands at
    // heading 0 and the next piece at 90, and a second such corner brings the heading to 180.
    if (const Rotater* corner = placed->GetComponentInChildren<Rotater>()) yaw_ += corner->rotationVal;
    return placed;
}

void Level::PlaceWallPnj(eng::GameObject* platform, size_t index) {
    // Held characters stand across every other straight piece among the first ones, a few per level.
    if (index % 2 == 0 || index > kLastWallPnjPlatform || platform->GetComponentInChildren<Rotater>()) return;
    const kit::ObjectTemplate* pnj = kit::TemplateRegistry::Lookup(kWallPnjTemplate);
    if (!pnj || !*pnj) return;
    eng::GameObject* placed = eng::Objects::Instantiate(*pnj);
    if (!placed) return;
    eng::Transform* at = platform->transform();
    placed->transform()->SetParent(at, false);
    // The inset runs along the piece's own forward direction, so it stays correct after the track
    // has turned.
    placed->transform()->SetPosition(at->position() + at->forward() * kWallPnjInset);
    placed->transform()->SetRotation(at->rotation());
}

void Level::Deal(const std::vector<BodyPartSpawner*>& group) {
    // A piece without pickups must not use up an entry of the order.
    if (group.empty()) return;
    for (BodyPartSpawner* spawner : group) spawner->Init();
    if (bodyPartOrder_.empty()) return;
    const auto part = static_cast<BodyPart>(bodyPartOrder_[dealIndex_]);
    // Written after Init, so the dealt part is the one that remains. The whole group shares it.
    for (BodyPartSpawner* spawner : group) spawner->bodyPart = part;
    // The order is followed once, then continues from a random entry: 0, 2, 4 may go on with 2, 4
    // before the next draw. The index must stay below the size, so this relies on Range leaving
    // out its upper bound.
    if (++dealIndex_ >= bodyPartOrder_.size())
        dealIndex_ = static_cast<size_t>(eng::Random::Range(0, static_cast<int32_t>(bodyPartOrder_.size())));
}

// ---------------------------------------------------------------- bonus and seasonal templates

bool Level::HasBonusLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentBonusLevel.has_value();
}

void Level::LoadBonusLevel() {
    if (loadedBonusLevel) return;
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->currentBonusLevel) return;
    const BonusLevelData& record = *levels->currentBonusLevel;
    const ABManager* ab = ABManager::Instance();
    const int type = ab ? ab->BonusLevelType() : 0;
    // Any type other than 1 or 2, including the 0 used without an ABManager, takes the default
    // template.
    const std::string& name = type == 1   ? record.levelTemplateMale
                              : type == 2 ? record.levelTemplateComposite
                                          : record.levelTemplate;
    // A failed lookup leaves the template empty, so Build goes on to the record's own level and a
    // later call tries again.
    loadedBonusLevel = kit::TemplateRegistry::Find(name);
    if (!loadedBonusLevel)
        eng::Debug::LogError(eng::Format("Bonus level {0}: template \"{1}\" is not registered", record.name, name));
}

void Level::LoadChristmasLevel() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const ABManager* ab = ABManager::Instance();
    // A selection of 2 or more takes the second record; any lower value, or no ABManager, takes
    // the first.
    const size_t index = ab && ab->ChristmasLevelSelection() > 1 ? 1 : 0;
    if (index >= levels->christmasLevels.size()) {
        eng::Debug::LogError(eng::Format("No seasonal level record {0} to load", index));
        return;
    }
    const BonusLevelData& record = levels->christmasLevels[index];
    loadedChristmasLevel = kit::TemplateRegistry::Find(record.levelTemplate);
    if (!loadedChristmasLevel)
        eng::Debug::LogError(
            eng::Format("Seasonal level {0}: template \"{1}\" is not registered", record.name, record.levelTemplate));
}

void Level::DeleteBonusLevel() { loadedBonusLevel = nullptr; }

ItemCollectable* Level::FindItemCollectable() {
    // Each call searches again and overwrites the cache, even with null, so it has to be repeated
    // after a new track is built.
    itemCollectable_ = gameObject()->GetComponentInChildren<ItemCollectable>(true);
    return itemCollectable_.Get();
}

// ---------------------------------------------------------------- during the level

void Level::UpdateSafetyBodyparts(Characters newHero, BodyPart newPart) {
    const auto groups = static_cast<int32_t>(safetyBodyParts.size());
    if (groups < kSafetyPlatformCount) return;
    // The counter survives from level to level and is a public field, so it is brought back into
    // range before it is used as an index.
    if (safetyCounter < 0 || safetyCounter >= groups) safetyCounter = 0;
    const auto& group = safetyBodyParts[static_cast<size_t>(safetyCounter)];
    for (size_t i = 0; i < group.size() && i < 3; ++i) {
        BodyPartSpawner* spawner = group[i].Get();
        if (!spawner) continue;
        // All three pickups change to the new part, but only the middle one changes hero; the
        // outer two keep their own character.
        spawner->ChangeBodyPartHero(i == 1 ? newHero : spawner->character, newPart);
    }
    if (++safetyCounter >= groups) safetyCounter = 0;
}

void Level::SetCurrentLevelEnemy(Enemy* enemy) { currentLevelEnemy = enemy; }

void Level::ShowArrowsAccordingToEnemyEjectPosition() {
    if (!isActiveAndEnabled()) return;
    // One routine is enough: a second would test the same arrows, and completion stops only the one it knows.
    StopRoutine(arrowRoutine_);
    arrowRoutine_ = StartRoutine(ArrowRoutine());
}

eng::Coroutine Level::ArrowRoutine() {
    for (;;) {
        // Both handles are read afresh each frame, since the boss or the wall row may be destroyed
        // between frames.
        const Enemy* boss = currentLevelEnemy.Get();
        const WallSpawner* spawner = wallSpawner.Get();
        if (!boss || !spawner || boss->moveToLockedWall) co_return;
        const eng::Vector3 bossPosition = boss->transform()->position();
        for (const auto& handle : spawner->arrows) {
            BossEjectArrow* arrow = handle.Get();
            // An arrow that is already visible is done with: this routine shows arrows and does
            // not hide them again.
            if (!arrow || arrow->Color().a > 0) continue;
            const eng::Vector3 toArrow = arrow->transform()->position() - bossPosition;
            // An arrow right at the boss's position has no direction to normalise; the zero vector
            // gives a dot product of 0, so it stays hidden for this frame.
            const eng::Vector3 d = toArrow.Magnitude() > 0.00001f ? toArrow.Normalized() : eng::Vector3{};
            // A negative result means the boss is further along the arrow's forward than the
            // arrow. With the arrow at 10 and the boss at 12 along that axis it is -1 and the
            // arrow shows; with the boss at 8 it is 1.
            if (eng::Vector3::Dot(d, arrow->transform()->forward()) < 0) arrow->SetColor(arrow->Color().WithAlpha(1));
        }
        co_yield eng::NextFrame{};
    }
}

void Level::AddMultiToWall() {
    if (!isActiveAndEnabled()) return;
    StartRoutine(AddMultiToWallRoutine());
}

eng::Coroutine Level::AddMultiToWallRoutine() {
    // Waiting a frame lets walls that join the track later in the current frame be found as well.
    // There is no further wait below, so the raw pointers need not survive into another frame.
    co_yield eng::NextFrame{};
    const std::vector<WallMulti*> walls = gameObject()->GetComponentsInChildren<WallMulti>();
    const int count = static_cast<int>(walls.size());
    eng::Transform* poolParent = nullptr;
    if (const ObjectPooler* pooler = ObjectPooler::Instance()) poolParent = pooler->transform()->parent();
    // Multipliers grow by 0.3 in hierarchy order: 1.0, 1.3, 1.6 and so on, so ten walls end at
    // about 3.7.
    float number = 1.0f;
    for (int k = 0; k < count; ++k) {
        WallMulti* wall = walls[static_cast<size_t>(k)];
        wall->UpdateText(number, k, count);
        wall->FadeIn();
        wall->transform()->SetParent(poolParent);
        number += 0.3f;
    }
}

void Level::SettleLooseBodies() {
    // A second pass would read the raised damping as the bodies' own and lose the real values.
    if (!settled_.empty()) return;
    std::vector<eng::Rigidbody*> bodies;
    auto take = [&bodies](const eng::GameObject* root) {
        if (!root) return;
        for (eng::Rigidbody* body : root->GetComponentsInChildren<eng::Rigidbody>()) bodies.push_back(body);
    };
    take(spawnedLevel.Get());
    // The wall row leaves the track when its multipliers show; it is still the level's.
    if (const WallSpawner* spawner = wallSpawner.Get()) {
        for (const auto& wall : spawner->SpawnedWalls()) take(wall.Get());
        for (const auto& wall : spawner->LockedWalls()) take(wall.Get());
    }
    const Player* runner = Player::Instance();
    // Null when there is no runner; the limit is then minus infinity and no body counts as fallen.
    // With the runner at height 2 the limit is 1, so a body at 0.5 is left alone.
    const eng::Transform* runnerRoot = runner ? runner->transform() : nullptr;
    // The runner stands on the road at the finish; what is well below it has left the track.
    const float fallen = runnerRoot ? runnerRoot->position().y - kFallenDepth : -std::numeric_limits<float>::infinity();
    for (eng::Rigidbody* body : bodies) {
        if (body->isKinematic || !body->isActiveAndEnabled() || body->position().y < fallen) continue;
        bool carried = false;  // the runner and what it holds keep their own motion
        for (const eng::Transform* t = body->transform(); t && !carried; t = t->parent()) carried = t == runnerRoot;
        // A wall can be collected both from the track and from the spawner's lists. Recording it
        // twice would save the raised damping as its own and restore that.
        if (carried || std::any_of(settled_.begin(), settled_.end(),
                                   [body](const SettledBody& s) { return s.body.Get() == body; }))
            continue;
        settled_.push_back({eng::Handle<eng::Rigidbody>(body), body->drag, body->angularDrag});
        // Damping is only ever raised: 0.5 becomes 6, while 8 stays 8.
        body->drag = std::max(body->drag, kSettleDamping);
        body->angularDrag = std::max(body->angularDrag, kSettleDamping);
    }
}

void Level::ReleaseSettledBodies() {
    for (const SettledBody& settled : settled_)
        if (eng::Rigidbody* body = settled.body.Get()) {
            body->drag = settled.drag;
            body->angularDrag = settled.angularDrag;
        }
    // An empty list is also what allows SettleLooseBodies to work again.
    settled_.clear();
}

void Level::OnLevelCompleted(bool success) {
    if (isComplete_) return;
    StopRoutine(arrowRoutine_);
    // Set before the event is raised, so a listener that reports completion again is turned away
    // by the test above.
    isComplete_ = true;
    // The wall row's slow motion never outlives its level.
    Enemy::RestoreTimeScale();
    // The gems are paid and the level index is read before the listeners run, because they may
    // already move on to another level.
    if (success && CurrentLevelIndex() == 0)
        if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->AddDirectCurrrency(kFirstLevelWinGems, true);
    LevelCompleted.Invoke(success);
}

}  // namespace game
