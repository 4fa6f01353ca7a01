/*
 * Exercises how picked-up armour parts move between hero models, and how the runner's base models
 * are swapped. A pickup goes through the armour switcher, which picks the slot to fill, takes it
 * from any other wearer, updates the worn lists and the visible pieces, raises change events and
 * may raise the speed. The tests compare these views with each other after a series of pickups,
 * since the lists, the pieces and the HUD have to agree. Later tests cover bonus heroes, the male,
 * female and composite bodies, and the helm's rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/anim/Animator.h"
#include "eng/testing/TestWorld.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/HelmRotator.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerModelSwitcher.h"
#include "game/gameplay/PremadeBonusModelSwitcher.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/UIArmorHolder.h"
#include "game/services/ABManager.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

using enum BodyPart;
using Slots = std::vector<BodyPart>;

constexpr Characters V = Characters::Vexmoor;  // the level hero unless a test says otherwise
constexpr Characters G = Characters::Granock;
constexpr Characters Q = Characters::Quillon;
constexpr Characters T = Characters::Tendrix;
// Has to stay in the order of the enum's values: Shown builds its list in this order, and
// ExpectConsistent compares that with a sorted list.
constexpr BodyPart kAllSlots[] = {Head, LArm, RArm, Torso, LLeg, RLeg};
constexpr BonusCharacters kBonusModels[] = {BonusCharacters::None, BonusCharacters::Nyxie, BonusCharacters::Velvra};

// Takes a copy, so the caller's list keeps its order, which some tests check on its own.
Slots Sorted(Slots slots) {
    std::sort(slots.begin(), slots.end());
    return slots;
}

std::vector<Characters> AllHeroes() {
    std::vector<Characters> heroes;
    // Ids start at 1 because 0 is Characters::None, which has no model.
    for (int id = 1; id <= 14; ++id) heroes.push_back(static_cast<Characters>(id));
    return heroes;
}

// The runner as the game builds it, with its fourteen hero models (model order = hero order) and its bonus models,
// each of six pieces, at the start of a run: every hero piece hidden, the base body complete. The level offers
// plain records of the fourteen heroes.
struct Runner {
    // The world is declared before the scene because the scene is built on it, and the pointers
    // below are read from the scene. Keep this order.
    support::GameWorld w;
    support::RunnerScene scene;
    RunnerSpeeds* speeds = nullptr;
    ABManager* ab = nullptr;
    LevelManager* levels = nullptr;
    Player* player = nullptr;
    PlayerArmorSwitcher* armor = nullptr;
    GameplayUI* hud = nullptr;
    std::map<Characters, HeroIdentityHolder*> models;
    std::map<BonusCharacters, BonusHeroIdentityHolder*> bonusModels;
    BodyPartSpawner* pickup = nullptr;
    BonusBodyPartSpawner* bonusPickup = nullptr;
    std::vector<std::pair<Characters, BodyPart>> changes;
    std::vector<bool> resets;

    explicit Runner(Characters levelHero = V)
        : scene(w, {.heroes = AllHeroes(), .levelHero = levelHero}),
          speeds(scene.speeds),
          ab(scene.ab),
          levels(scene.levels),
          player(scene.player),
          armor(scene.armor),
          hud(scene.hud) {
        // Round speeds make the gain easy to read: each newly counted slot adds 25, so 500 becomes
        // 525 and then 550.
        speeds->normalSpeed = 500;
        speeds->forwardSpeed = 500;
        for (const auto& model : player->refs.heroes) models[model->hero] = model.Get();
        for (const auto& model : player->refs.bonusHeroes) bonusModels[model->hero] = model.Get();

        // What a pickup hands over: the hero and the slot.
        auto* spawner = w.CreateObject("Pickup");
        // Both spawners serve only as carriers of a hero and a slot. Pick and PickBonus overwrite
        // their fields before each call.
        pickup = spawner->AddComponent<BodyPartSpawner>();
        bonusPickup = spawner->AddComponent<BonusBodyPartSpawner>();
        // The handlers hold `this`, so a Runner must stay where it was constructed and not be
        // copied or moved.
        armor->OnArmorChanged.Add([this](Characters hero, BodyPart slot) { changes.emplace_back(hero, slot); });
        armor->OnArmorReset.Add([this](bool all) { resets.push_back(all); });
        hud->heroArmors->Init();
    }

    void Pick(Characters hero, BodyPart slot) {
        pickup->character = hero;
        pickup->bodyPart = slot;
        armor->AssembleArmor(*pickup);
    }
    void PickBonus(BonusCharacters hero, BodyPart slot) {
        bonusPickup->character = hero;
        bonusPickup->bodyPart = slot;
        armor->AssembleArmor(*bonusPickup);
    }

    // The record, in the order the slots were filled. Shown and OnHud follow kAllSlots instead, so
    // sort this list before comparing it with them.
    Slots Worn(Characters hero) { return player->enabledBodyParts[hero]; }
    // The HUD's armour slots that show `hero`'s part.
    Slots OnHud(Characters hero) const {
        Slots out;
        for (BodyPart slot : kAllSlots)
            if (hud->heroArmors->Slot(slot)->currentHeroPart == hero) out.push_back(slot);
        return out;
    }
    // Reads the pieces visible on the model, independently of the worn list.
    Slots Shown(Characters hero) const {
        Slots out;
        for (BodyPart slot : kAllSlots)
            if (models.at(hero)->IsShown(slot)) out.push_back(slot);
        return out;
    }
    Slots ShownBonus(BonusCharacters hero) const {
        Slots out;
        for (BodyPart slot : kAllSlots)
            if (bonusModels.at(hero)->IsShown(slot)) out.push_back(slot);
        return out;
    }

    // Every slot on at most one model; each worn list names exactly the pieces shown, once each.
    void ExpectConsistent() {
        // A slot can appear only once in Shown, so a duplicate in a worn list fails the first
        // comparison. The count then catches a slot worn by two heroes at once.
        std::map<BodyPart, int> wearers;
        for (const auto& [hero, model] : models) {
            const Slots worn = Worn(hero);
            EXPECT_EQ(Sorted(worn), Shown(hero)) << "hero " << static_cast<int>(hero);
            for (BodyPart slot : worn) ++wearers[slot];
        }
        for (const auto& [slot, count] : wearers) EXPECT_EQ(count, 1) << "slot " << static_cast<int>(slot);
    }
};

struct Pickup {
    Characters hero;
    BodyPart slot;
};

struct AssemblyCase {
    const char* name;
    bool bonusLevel;
    std::vector<Pickup> picks;
    std::map<Characters, Slots> worn;  // heroes not named wear nothing
};

// The side named by an arm or leg pickup does not decide the slot. A hero's first one goes left
// and its second goes right; when both sides are taken, another hero's pickup replaces a worn one.
// In the fourth arm case Granock fills left and right, Quillon takes the left, and Vexmoor then
// takes the right, because Granock comes first and has only that side left. In bonus levels the
// right side is replaced once both are filled.
const AssemblyCase kAssemblyCases[] = {
    {"HeadIsTakenFromItsWearer", false, {{G, Head}, {V, Head}}, {{V, {Head}}}},
    {"TorsoIsTakenFromItsWearer", false, {{V, Torso}, {G, Torso}}, {{G, {Torso}}}},
    {"FirstArmFillsTheLeftWhateverItsSide", false, {{V, RArm}}, {{V, {LArm}}}},
    {"SecondArmFillsTheRight", false, {{V, RArm}, {V, RArm}}, {{V, {LArm, RArm}}}},
    {"ThirdArmReputsTheRightOnce", false, {{V, LArm}, {V, LArm}, {V, LArm}}, {{V, {LArm, RArm}}}},
    // Granock comes before Quillon in the model order and wears only the right arm by then.
    {"ArmIsTakenFromTheFirstModelOnTheSideItWears",
     false,
     {{G, LArm}, {G, LArm}, {Q, LArm}, {V, LArm}},
     {{Q, {LArm}}, {V, {RArm}}}},
    {"WrongArmTakesTheLevelHerosLeftArmFirst", false, {{V, LArm}, {V, LArm}, {G, RArm}}, {{V, {RArm}}, {G, {LArm}}}},
    {"LegsFollowTheArmRules", false, {{V, RLeg}, {V, LLeg}, {G, LLeg}}, {{V, {RLeg}}, {G, {LLeg}}}},
    {"ArmsAndLegsAreSeparate", false, {{V, LArm}, {G, LLeg}, {G, RLeg}, {V, LLeg}}, {{V, {LArm, LLeg}}, {G, {RLeg}}}},
    {"BonusLevelFillsTheLeftThenReplacesTheRight", true, {{V, LArm}, {G, LArm}, {Q, RArm}}, {{V, {LArm}}, {Q, {RArm}}}},
    {"BonusLevelLegs", true, {{G, RLeg}, {G, RLeg}, {G, RLeg}}, {{G, {LLeg, RLeg}}}},
    {"BonusLevelHeadStillReplaces", true, {{G, Head}, {T, Head}}, {{T, {Head}}}},
};

// GoogleTest finds this by overload and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const AssemblyCase& c, std::ostream* os) { *os << c.name; }

class HeroAssembly : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(HeroAssembly, PickupsLeaveTheExpectedSlotsWorn) {
    const AssemblyCase& c = GetParam();
    Runner r;
    r.levels->isInBonusLevel = c.bonusLevel;
    for (const Pickup& p : c.picks) {
        r.Pick(p.hero, p.slot);
        // Checked after every pickup, so a failure points at the step that broke the agreement.
        r.ExpectConsistent();
    }
    for (const auto& [hero, model] : r.models) {
        // Every model is looked at, and one missing from the table must wear nothing, so a piece
        // left behind on a former wearer is caught.
        const auto it = c.worn.find(hero);
        EXPECT_EQ(Sorted(r.Worn(hero)), it == c.worn.end() ? Slots{} : Sorted(it->second))
            << "hero " << static_cast<int>(hero);
    }
}

// The case names become part of the test names, so they must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, HeroAssembly, ::testing::ValuesIn(kAssemblyCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HeroAssemblyEvents, TheHudHearsThePickerAndTheSlotActuallyFilled) {
    Runner r;
    r.Pick(G, Head);
    r.Pick(V, Head);
    r.Pick(V, LArm);
    r.Pick(V, LArm);  // fills the right arm
    r.Pick(G, RArm);  // takes the level hero's left arm
    // Five pickups give five events. The hero who loses a part gets none, neither Granock for the
    // head nor Vexmoor for the left arm.
    const std::vector<std::pair<Characters, BodyPart>> expected = {
        {G, Head}, {V, Head}, {V, LArm}, {V, RArm}, {G, LArm}};
    EXPECT_EQ(r.changes, expected);
}

TEST(HeroAssemblyEvents, BonusLevelsRaiseNothing) {
    Runner r;
    r.levels->isInBonusLevel = true;
    r.Pick(V, Head);
    r.Pick(G, LArm);
    r.Pick(G, LArm);
    // A bonus hero's part goes through the other AssembleArmor overload, which has to stay silent
    // as well.
    r.PickBonus(BonusCharacters::Nyxie, Torso);
    EXPECT_TRUE(r.changes.empty());
}

struct SpeedCase {
    const char* name;
    bool bonusLevel;
    float startSpeed;
    bool increaseWhenCollecting;
    std::vector<Pickup> picks;
    float speed;
    // The slots counted so far, in the order they were first filled.
    Slots counted;
};

// A slot counts once whoever fills it. In the first case the head adds 25, the two further heads
// add nothing, and the leg adds 25: 500 to 550. Running backwards, the same two steps go from -500
// to -550, so the gain follows the sign of the speed.
const SpeedCase kSpeedCases[] = {
    {.name = "EachNewSlotAddsOnce",
     .bonusLevel = false,
     .startSpeed = 500,
     .increaseWhenCollecting = true,
     .picks = {{V, Head}, {V, Head}, {G, Head}, {V, LLeg}},
     .speed = 550,
     .counted = {Head, LLeg}},
    // The second arm fills the right side, which is a new slot.
    {.name = "CountsTheSlotFilledNotThePickedSide",
     .bonusLevel = false,
     .startSpeed = 500,
     .increaseWhenCollecting = true,
     .picks = {{V, LArm}, {V, LArm}, {V, LArm}},
     .speed = 550,
     .counted = {LArm, RArm}},
    {.name = "WrongPartsCountToo",
     .bonusLevel = false,
     .startSpeed = 500,
     .increaseWhenCollecting = true,
     .picks = {{G, Torso}, {Q, RLeg}},
     .speed = 550,
     .counted = {Torso, LLeg}},
    {.name = "TravellingBackwardsSubtracts",
     .bonusLevel = false,
     .startSpeed = -500,
     .increaseWhenCollecting = true,
     .picks = {{V, Head}, {V, RArm}},
     .speed = -550,
     .counted = {Head, LArm}},
    {.name = "SwitchOffCountsButKeepsTheSpeed",
     .bonusLevel = false,
     .startSpeed = 500,
     .increaseWhenCollecting = false,
     .picks = {{V, Head}, {V, RArm}},
     .speed = 500,
     .counted = {Head, LArm}},
    {.name = "BonusLevelStillCountsRunnerPickups",
     .bonusLevel = true,
     .startSpeed = 500,
     .increaseWhenCollecting = true,
     .picks = {{V, LArm}, {G, LArm}},
     .speed = 550,
     .counted = {LArm, RArm}},
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class HeroAssemblySpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(HeroAssemblySpeed, NewlyFilledSlotsSpeedTheRunnerUp) {
    const SpeedCase& c = GetParam();
    Runner r;
    r.levels->isInBonusLevel = c.bonusLevel;
    // Replaces the 500 set by Runner, so a case can start with a negative speed.
    r.speeds->forwardSpeed = c.startSpeed;
    r.ab->shouldIncreaseSpeedWithPartCollection = c.increaseWhenCollecting;
    for (const Pickup& p : c.picks) r.Pick(p.hero, p.slot);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, c.speed);
    // Compared without sorting, so the order in which slots were filled is part of the
    // expectation.
    EXPECT_EQ(r.player->ActualCollectedBodyParts, c.counted);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroAssemblySpeed, ::testing::ValuesIn(kSpeedCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HeroAssemblySpeedRules, ASlotForgottenAfterAWrongPartCountsAgain) {
    Runner r;
    r.ab->shouldIncreaseSpeedWithPartCollection = true;
    r.Pick(G, Head);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 525);
    // The runner forgets the slot of a wrong part.
    std::erase(r.player->ActualCollectedBodyParts, Head);
    // The head is no longer on the list, so it counts as new and takes the speed from 525 to 550.
    // The next pickup finds it listed and adds nothing.
    r.Pick(V, Head);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 550);
    r.Pick(V, Head);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 550);
}

TEST(HeroAssemblyRevive, HandsTheSlotToTheLevelHeroAndClearsItOnEveryOtherModel) {
    Runner r;
    r.ab->shouldIncreaseSpeedWithPartCollection = true;
    r.Pick(G, Head);
    r.Pick(Q, LArm);
    const float speed = r.speeds->forwardSpeed;
    // Only the events of the revive itself should remain for the checks below.
    r.changes.clear();

    // Despite its name, the call leaves the slot worn, by the level hero. Quillon's arm is in
    // another slot and stays.
    r.armor->DisableBodyPart(Head);
    r.ExpectConsistent();
    EXPECT_EQ(r.Worn(V), Slots{Head});
    EXPECT_TRUE(r.Worn(G).empty());
    EXPECT_EQ(r.Worn(Q), Slots{LArm});
    // One event for each of the fourteen models, including those that wore nothing there. The
    // thirteen others report None first and the level hero comes last, so a listener that keeps
    // the latest value ends with the right hero.
    ASSERT_EQ(r.changes.size(), 14u);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(r.changes[i], std::make_pair(Characters::None, Head)) << i;
    EXPECT_EQ(r.changes.back(), std::make_pair(V, Head));
    // The slot was already counted when Granock's head was picked up, so handing it over adds no
    // speed.
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, speed);
}

TEST(HeroAssemblyRevive, AHeroModelNotInTheFirstPlaceIsHandledTheSame) {
    Runner r(Characters::Hexana);
    // Picked as a right leg, but as the first leg it fills the left, which is why the left one is
    // revived next.
    r.Pick(V, RLeg);
    r.armor->DisableBodyPart(LLeg);
    r.ExpectConsistent();
    EXPECT_EQ(r.Worn(Characters::Hexana), Slots{LLeg});
    EXPECT_TRUE(r.Worn(V).empty());
}

TEST(HeroAssemblyFullHero, FullHeroUnlockKeepsTheLevelHerosSlotsAndStripsTheOthers) {
    Runner r;
    r.ab->shouldIncreaseSpeedWithPartCollection = true;
    r.Pick(V, Head);
    r.Pick(V, LArm);
    r.Pick(G, Torso);
    // Fills the left leg, as the first leg does, so LLeg is what the counted list shows at the
    // end.
    r.Pick(Q, RLeg);
    r.changes.clear();

    r.armor->FullHeroUnlock();
    r.ExpectConsistent();
    // The slots already worn keep their place; the missing ones follow in the fixed order.
    EXPECT_EQ(r.Worn(V), (Slots{Head, LArm, Torso, LLeg, RArm, RLeg}));
    EXPECT_TRUE(r.Worn(G).empty());
    EXPECT_TRUE(r.Worn(Q).empty());
    // The HUD shows all six parts although no change event is raised, so a full unlock reaches it
    // by another route than single pickups.
    EXPECT_EQ(r.OnHud(V), Sorted({Head, LArm, RArm, Torso, LLeg, RLeg}));
    EXPECT_TRUE(r.changes.empty());
    // Still the four slots filled by pickups: the two parts given by the unlock are not counted as
    // collected.
    EXPECT_EQ(r.player->ActualCollectedBodyParts, (Slots{Head, LArm, Torso, LLeg}));
}

TEST(HeroAssemblyFullHero, ChooseFullHeroTransformationMakesTheGivenHeroTheLevelHero) {
    Runner r;
    r.Pick(V, Head);
    r.Pick(T, LLeg);
    r.armor->ChooseFullHeroTransformation(T);
    r.ExpectConsistent();
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(r.levels->currentLevelHero.has_value());
    EXPECT_EQ(r.levels->currentLevelHero->hero, T);
    // The leg Tendrix already wore stays first and the five missing slots are appended. Vexmoor's
    // head is taken away, since it is no longer the level hero.
    EXPECT_EQ(r.Worn(T), (Slots{LLeg, Head, Torso, LArm, RArm, RLeg}));
    EXPECT_TRUE(r.Worn(V).empty());
    EXPECT_EQ(r.OnHud(T), Sorted({Head, LArm, RArm, Torso, LLeg, RLeg}));
}

TEST(HeroAssemblyStripping, DismantleArmorStripsEveryModelAndSaysSoOnce) {
    Runner r;
    r.Pick(V, Head);
    r.Pick(G, LArm);
    r.Pick(Q, Torso);
    r.armor->DismantleArmor();
    r.ExpectConsistent();
    for (const auto& [hero, model] : r.models) EXPECT_TRUE(r.Shown(hero).empty());
    // A single entry: the reset is announced once for the whole runner, not once per stripped
    // model.
    EXPECT_EQ(r.resets, std::vector<bool>{true});
}

TEST(HeroAssemblyStripping, CityAvatarTogglesPiecesButNotTheRecord) {
    Runner r;
    r.Pick(V, Head);
    // These two calls change only the visible pieces, so the record and the model disagree on
    // purpose and ExpectConsistent is not used here.
    r.models[V]->PlayerCityBuilderEnableAllArmor();
    EXPECT_EQ(r.Shown(V).size(), 6u);
    r.models[V]->PlayerCityBuilderDisableAllArmor();
    EXPECT_TRUE(r.Shown(V).empty());
    EXPECT_EQ(r.Worn(V), Slots{Head});
}

TEST(HeroAssemblyErrors, APickupOfAHeroWithoutAModelIsLoggedAndChangesNothing) {
    Runner r;
    r.Pick(V, Head);
    r.changes.clear();
    r.Pick(Characters::None, Head);
    r.Pick(Characters::None, LArm);
    // None is logged by its value, 0, once for each of the two pickups. Neither the worn head nor
    // the counted slots may change.
    EXPECT_EQ(r.w.CountLogs(eng::LogLevel::Error, "PlayerArmorSwitcher: no hero model for 0"), 2);
    EXPECT_EQ(r.Worn(V), Slots{Head});
    EXPECT_TRUE(r.changes.empty());
    EXPECT_EQ(r.player->ActualCollectedBodyParts, Slots{Head});
}

TEST(BonusHeroAssembly, PartsLeaveTheBaseBodyLeftFirstThenRightAgain) {
    Runner r;
    r.levels->isInBonusLevel = true;
    r.ab->shouldIncreaseSpeedWithPartCollection = true;
    const BonusCharacters B = BonusCharacters::Nyxie;
    r.PickBonus(B, Head);
    EXPECT_EQ(r.ShownBonus(B), Slots{Head});
    // The base body is the model filed under None. It loses exactly the piece that the bonus hero
    // gained.
    EXPECT_EQ(r.ShownBonus(BonusCharacters::None), (Slots{LArm, RArm, Torso, LLeg, RLeg}));
    // The right arm lands on the left because it is the first one; the left arm after it lands on
    // the right.
    r.PickBonus(B, RArm);
    r.PickBonus(B, LArm);
    r.PickBonus(B, LArm);  // both sides worn: the right arm again
    EXPECT_EQ(r.ShownBonus(B), (Slots{Head, LArm, RArm}));
    EXPECT_EQ(r.player->enabledBonusBodyParts[B], (Slots{Head, LArm, RArm}));
    EXPECT_FALSE(r.armor->CheckIfBonusHeroIsFull());
    r.PickBonus(B, Torso);
    r.PickBonus(B, LLeg);
    EXPECT_FALSE(r.armor->CheckIfBonusHeroIsFull());
    // The second left leg fills the right one, and with that sixth piece the hero is complete.
    r.PickBonus(B, LLeg);
    EXPECT_TRUE(r.armor->CheckIfBonusHeroIsFull());
    EXPECT_EQ(r.ShownBonus(B).size(), 6u);
    EXPECT_TRUE(r.ShownBonus(BonusCharacters::Velvra).empty());
    // The speed switch is on, yet bonus parts neither raise the speed nor enter the counted slots.
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 500);
    EXPECT_TRUE(r.player->ActualCollectedBodyParts.empty());

    r.armor->DismatleBonusArmor();
    EXPECT_TRUE(r.ShownBonus(B).empty());
    // Stripping the bonus hero gives the base body all six of its pieces back.
    EXPECT_EQ(r.ShownBonus(BonusCharacters::None).size(), 6u);
    EXPECT_FALSE(r.armor->CheckIfBonusHeroIsFull());
}

TEST(BonusHeroAssembly, CountsOnlyTheAskedHero) {
    Runner r;
    // The base body starts complete, so asking it about its own hero gives 6. Asking the same
    // model about another hero gives 0, not its own count.
    EXPECT_EQ(r.bonusModels[BonusCharacters::None]->CheckHowManyComponentsAreOn(BonusCharacters::None), 6);
    EXPECT_EQ(r.bonusModels[BonusCharacters::None]->CheckHowManyComponentsAreOn(BonusCharacters::Nyxie), 0);
}

// ---- base models of bonus levels

// The runner's base models as the game builds them: the male body, the female body and the composite one with its
// premade heroes.
struct BaseModels {
    support::GameWorld w;
    support::RunnerScene scene{w};
    PlayerModelSwitcher* switcher = nullptr;
    PlayerAnimation* anim = nullptr;
    PremadeBonusModelSwitcher* premade = nullptr;
    eng::Animator *maleAnimator = nullptr, *femaleAnimator = nullptr, *zorvakAnimator = nullptr;
    std::vector<eng::GameObject*> premadeModels;

    // Runs after the world and the scene are built, since both pointers come from the scene's
    // player. The animators are looked up here once, so tests can tell which one the facade is
    // bound to after a switch.
    BaseModels() : switcher(scene.player->gameObject()->GetComponent<PlayerModelSwitcher>()), anim(scene.anim) {
        premade = switcher->zorvak.Get();
        maleAnimator = switcher->male->GetComponent<eng::Animator>();
        femaleAnimator = switcher->female->GetComponent<eng::Animator>();
        zorvakAnimator = premade->gameObject()->GetComponent<eng::Animator>();
        for (const auto& model : premade->premadeModels) premadeModels.push_back(model.Get());
    }

    bool Shown(const eng::Animator* model) const { return model->gameObject()->activeSelf(); }
    // Returns the index of the only active model, -1 when none is active and -2 when several are.
    // With models 0 and 2 active, the result goes from -1 to 0 to -2, and it stays at -2 after
    // that.
    int ShownPremade() const {
        int shown = -1;
        for (size_t i = 0; i < premadeModels.size(); ++i)
            if (premadeModels[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

TEST(PlayerModelSwitching, EachBonusModelTakesTheControllerAndOnlyMaleHidesTheOthers) {
    BaseModels m;
    m.switcher->TriggerZorvakModel();
    EXPECT_FALSE(m.Shown(m.maleAnimator));
    EXPECT_TRUE(m.Shown(m.zorvakAnimator));
    EXPECT_EQ(m.anim->animator.Get(), m.zorvakAnimator);

    // The female model does not hide the composite one.
    m.switcher->TriggerFemaleModel();
    EXPECT_TRUE(m.Shown(m.femaleAnimator));
    EXPECT_TRUE(m.Shown(m.zorvakAnimator));
    EXPECT_EQ(m.anim->animator.Get(), m.femaleAnimator);

    // Going back to the composite model leaves the female one visible too, and only the animator
    // binding moves. The male model is the one that hides both others.
    m.switcher->TriggerZorvakModel();
    EXPECT_TRUE(m.Shown(m.femaleAnimator));
    EXPECT_EQ(m.anim->animator.Get(), m.zorvakAnimator);

    m.switcher->TriggerMaleModel();
    EXPECT_TRUE(m.Shown(m.maleAnimator));
    EXPECT_FALSE(m.Shown(m.femaleAnimator));
    EXPECT_FALSE(m.Shown(m.zorvakAnimator));
    EXPECT_EQ(m.anim->animator.Get(), m.maleAnimator);
}

TEST(PlayerModelSwitching, EachCompositeVisitShowsTheNextPremadeHero) {
    BaseModels m;
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        m.switcher->TriggerZorvakModel();
        shown.push_back(m.ShownPremade());
        // Going back to the male body in between makes each turn of the loop a separate visit.
        m.switcher->TriggerMaleModel();
    }
    // Three premade models, so the fourth visit wraps round to the first. The index read below is
    // the one due next, hence 1 after model 0 was shown.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(m.premade->CurrentModelActive(), 1);
}

TEST(PlayerModelSwitching, NoPremadeModelsIsLoggedNotFatal) {
    BaseModels m;
    m.premade->premadeModels.clear();
    m.switcher->TriggerZorvakModel();
    EXPECT_EQ(m.w.CountLogs(eng::LogLevel::Warning, m.premade->name() + ": no premade models to switch to"), 1);
    // With an empty list the index must stay at 0 instead of being advanced.
    EXPECT_EQ(m.premade->CurrentModelActive(), 0);
}

TEST(PlayerModelSwitching, AModelWithoutAnimatorKeepsTheFacadeBinding) {
    BaseModels m;
    const eng::Animator* bound = m.anim->animator.Get();
    // The name is read through the animator, so this has to happen before the animator is
    // destroyed.
    const std::string female = m.femaleAnimator->gameObject()->name();
    // Removes only the animator component. The female model itself remains, so the switch goes
    // ahead and finds nothing to bind.
    m.w.DestroyImmediate(m.femaleAnimator);
    m.switcher->TriggerFemaleModel();
    EXPECT_EQ(m.anim->animator.Get(), bound);
    EXPECT_EQ(m.w.CountLogs(eng::LogLevel::Error, "PlayerModelSwitcher: " + female + " has no animator"), 1);
}

TEST(HelmRotation, TheHelmTakesThePickupSpinInWorldSpace) {
    eng::testing::World w;
    auto* rotator = w.CreateObject("CollectableAndBodyPartRotator")->AddComponent<CollectableAndBodyPartRotator>();
    auto* parent = w.CreateObject("Runner");
    // The turned parent separates world from local space: copying the spin into the local rotation
    // would leave the helm 90 degrees off.
    parent->transform()->SetEulerAngles({0, 90, 0});
    auto* helm = w.CreateObject("Helm", parent->transform());
    helm->AddComponent<HelmRotator>();
    for (float yaw : {10.0f, 45.0f, 200.0f}) {
        rotator->transform()->SetEulerAngles({0, yaw, 30});
        w.StepFrame(1.0f / 60.0f);
        const eng::Quaternion expected = rotator->transform()->rotation();
        const eng::Quaternion actual = helm->transform()->rotation();
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(eng::Quaternion::Dot(expected, actual)), 1.0f, 1e-5f) << yaw;
    }
}

}  // namespace
}  // namespace game
