/*
 * Covers the word hunt's screen pieces outside the game scene: the two kinds of letter slot, the
 * panel that pops up as letters arrive, the reward screen whose controls grow in, and the reading
 * of the slot style from a data file. The first three are put together by hand from engine objects
 * and short tweens, and the results are read from labels, colours, positions, scales and the
 * trace. Two clocks matter: the panel follows game time and stands still at a zero time scale,
 * while the reward screen runs on real time and must keep moving.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/core/Time.h"
#include "eng/scene/Transform.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "game/kit/TransformTweener.h"
#include "game/meta/UI_WordHuntLetter.h"
#include "game/meta/UI_WordHuntPanel.h"
#include "game/meta/UI_WordHuntRewardScreen.h"
#include "game/records/WordHuntData.h"

namespace gametest {
namespace {

constexpr float kFrame = 1.0f / 60;

// Collects one field from the word hunt trace records that have the given op, in the order they
// were traced. Records without an op are skipped, and a matching record is expected to carry the
// field. The values are JSON text, so a string comes back with its quotes and a boolean as true or
// false. The cast lets callers pass a const world.
std::vector<std::string> TracedOps(const eng::testing::World& world, const std::string& op, const std::string& field) {
    std::vector<std::string> out;
    for (const auto& r : const_cast<eng::testing::World&>(world).Trace().OfKind("wordHunt"))
        if (r.value("op", "") == op) out.push_back(r[field].dump());
    return out;
}

using Look = game::UI_WordHuntLetter::Look;

// A slot's look from its claim and whether letters show unclaimed, in both variants, and what a claim shows.
struct SlotCase {
    bool claimed;
    bool displayWhenUnclaimed;
    Look look;
};

TEST(WordHuntLetterSlots, BothVariantsShowTheLookTheirClaimAndDisplaySayAndAClaimShowsTheLetterCollected) {
    // The display flag matters only for an unclaimed slot: both claimed rows give the same look.
    const std::vector<SlotCase> cases = {
        {false, false, Look::Hidden},
        {false, true, Look::Uncollected},
        {true, false, Look::Collected},
        {true, true, Look::Collected},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "claimed " << c.claimed << ", shown unclaimed " << c.displayWhenUnclaimed);
        // A new world for each case starts the trace empty, which the record count at the end
        // relies on.
        eng::testing::World world;
        game::UI_WordHuntLetter_Color* color = nullptr;
        game::UI_WordHuntLetter_OnOffVfx* onOff = nullptr;
        game::ScaleTweener* swell = nullptr;
        world.Instantiate([&] {
            eng::GameObject* root = world.CreateObject("Slots");
            eng::GameObject* a = world.CreateObject("ColorLetter", root->transform());
            color = a->AddComponent<game::UI_WordHuntLetter_Color>();
            color->text = a->AddComponent<eng::ui::Label>();
            swell = a->AddComponent<game::ScaleTweener>();
            // No frame is stepped in this test, so even a 0.1 s tween is still playing when it is
            // checked after the claim.
            swell->AddStep(0.1f, eng::Vector3::One(), {1.3f, 1.3f, 1.3f});
            color->claimTween = swell;
            eng::GameObject* b = world.CreateObject("OnOffLetter", root->transform());
            onOff = b->AddComponent<game::UI_WordHuntLetter_OnOffVfx>();
            onOff->characterOff = world.CreateObject("Off", b->transform())->AddComponent<eng::ui::Label>();
            onOff->characterOn = world.CreateObject("On", b->transform())->AddComponent<eng::ui::Label>();
            onOff->fillVFX = world.CreateObject("FillVFX", b->transform());
            return root;
        });
        for (game::UI_WordHuntLetter* slot :
             {static_cast<game::UI_WordHuntLetter*>(color), static_cast<game::UI_WordHuntLetter*>(onOff)}) {
            // The letter, the claim and the flag are set before Init, which turns them into the
            // look.
            slot->Letter = 'K';
            slot->Claimed = c.claimed;
            slot->displayWhenUnclaimed = c.displayWhenUnclaimed;
            slot->Init();
            EXPECT_EQ(slot->CurrentLook(), c.look) << slot->name();
            EXPECT_EQ(slot->ShownText(), c.look == Look::Hidden ? "_" : "K") << slot->name();
        }
        const eng::Color expected = c.look == Look::Collected     ? color->collectedColor
                                    : c.look == Look::Uncollected ? color->uncollectedColor
                                                                  : color->hiddenColor;
        // The label holds the letter in every look. A hidden slot differs by its colour alone,
        // while ShownText reports "_" for it.
        EXPECT_EQ(color->text->text(), "K");
        EXPECT_EQ(color->text->color.a, expected.a);
        EXPECT_EQ(color->text->color.r, expected.r);
        EXPECT_EQ(onOff->characterOff->text(), "K");
        EXPECT_EQ(onOff->characterOn->text(), "K");
        EXPECT_EQ(onOff->characterOn->gameObject()->activeSelf(), c.claimed);
        // The off label is hidden by making it transparent, not by deactivating it. In a claimed
        // slot it stays opaque, with the on label active as well.
        EXPECT_EQ(onOff->characterOff->color.a, c.look == Look::Hidden ? 0.0f : 1.0f);
        EXPECT_FALSE(onOff->fillVFX->activeSelf());
        EXPECT_FALSE(swell->IsPlaying());

        // Claiming a slot that was already claimed still plays the tween and turns the effect on,
        // though its look stays the same. In the trace, Init accounts for two records, one per
        // slot, and the claims add two more if the slots were unclaimed.
        color->Claim();
        onOff->Claim();
        EXPECT_TRUE(color->Claimed && onOff->Claimed);
        EXPECT_EQ(color->CurrentLook(), Look::Collected);
        EXPECT_EQ(color->text->color.a, color->collectedColor.a);
        EXPECT_TRUE(swell->IsPlaying());
        EXPECT_EQ(onOff->CurrentLook(), Look::Collected);
        EXPECT_TRUE(onOff->characterOn->gameObject()->activeSelf());
        EXPECT_TRUE(onOff->fillVFX->activeSelf());
        // Each change of look is traced once per slot: a claimed slot's claim changes nothing.
        EXPECT_EQ(TracedOps(world, "slot", "look").size(), c.claimed ? 2u : 4u);
    }
}

// The panel of the game: slots from its template under the container (a stray child is warned about and left
// out), out of view until a letter comes, in view while letters keep coming, away again after the display time.
struct WordPanel : ::testing::Test {
    eng::testing::World world;
    game::UI_WordHuntPanel* panel = nullptr;
    game::PositionTweener* popUp = nullptr;
    eng::GameObject* container = nullptr;

    WordPanel() {
        world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("UI_WordHuntPanel");
            panel = object->AddComponent<game::UI_WordHuntPanel>();
            container = world.CreateObject("CharactersContainer", object->transform());
            // A child without a letter component, put in the container before the panel makes its
            // own slots.
            world.CreateObject("Stray", container->transform());
            panel->charactersContainer = container;
            // Called to make a slot: a new object each time, with a colour letter and its own
            // label. The panel then renames it by position, so "Slot" becomes "Letter0" and so on.
            panel->characterTemplate = [this] {
                eng::GameObject* slot = world.CreateObject("Slot");
                slot->AddComponent<game::UI_WordHuntLetter_Color>()->text = slot->AddComponent<eng::ui::Label>();
                return slot;
            };
            popUp = object->AddComponent<game::PositionTweener>();
            popUp->m_Transform = object->transform();
            // The move runs from 400 above down to the resting place in 0.25 s, so the 0.3 s steps
            // in the tests leave room for a complete move.
            popUp->AddStep(0.25f, {0, 400, 0}, eng::Vector3::Zero());
            panel->popUpAnimation = popUp;
            return object;
        });
    }
    float Height() const { return panel->transform()->localPosition().y; }
};

TEST_F(WordPanel, PopsUpWithEachLetterAndGoesTheDisplayTimeAfterTheLast) {
    EXPECT_EQ(Height(), 400.0f);  // out of view before any word
    panel->Initialize("HERO", "HRO");
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Child 0 is missing UI_WordHuntLetter."), 1);
    ASSERT_EQ(panel->characters.size(), 4u);
    EXPECT_EQ(panel->characters[0]->name(), "Letter0");
    EXPECT_EQ(panel->SlotText(0), "_");
    EXPECT_EQ(panel->SlotText(1), "E");  // not missing: claimed already
    EXPECT_FALSE(panel->PoppedUp());

    panel->Fill('H');
    EXPECT_TRUE(panel->PoppedUp());
    // Long enough for the 0.25 s move to finish, so the height can be compared exactly.
    world.StepSeconds(0.3, kFrame);
    EXPECT_EQ(Height(), 0.0f);
    world.StepSeconds(0.3, kFrame);
    EXPECT_EQ(panel->SlotText(0), "H");
    world.StepSeconds(0.9, kFrame);  // 1.5 s
    // Starts the two-second display time again. Counted from H the panel would leave at 2.0 s;
    // counted from R it leaves at 3.5 s, which lies between the checks at 2.7 s and 3.6 s.
    panel->Fill('R');
    world.StepSeconds(1.2, kFrame);  // 2.7 s: two seconds after the first letter, but not after the second
    EXPECT_TRUE(panel->PoppedUp());
    EXPECT_EQ(Height(), 0.0f);
    world.StepSeconds(0.9, kFrame);  // 3.6 s: going
    EXPECT_FALSE(panel->PoppedUp());
    world.StepSeconds(0.3, kFrame);
    EXPECT_EQ(Height(), 400.0f);
    // Two letters but a single "true": the second letter lengthens the showing and does not start
    // another one.
    EXPECT_EQ(TracedOps(world, "popup", "shown"), (std::vector<std::string>{"true", "false"}));

    // The game's clock stopped: the panel stays where it is.
    panel->Fill('O');
    eng::Time::SetTimeScale(0.0f);
    // Three real seconds would be enough for both the claim and the hiding. With game time stopped
    // neither happens, so the O is still not shown in its slot.
    world.StepSeconds(3.0, kFrame);
    EXPECT_TRUE(panel->PoppedUp());
    EXPECT_EQ(panel->SlotText(3), "_");
    // The scale is set through a static call and not on the world, so the test puts it back before
    // it ends.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(WordPanel, ANewWordDropsTheClaimsAndTheHidingStillPendingForTheOldOne) {
    int filled = 0;
    panel->FilledCharacterAndWord.Add([&] { ++filled; });
    panel->Initialize("HI", "I");
    // This is the last missing letter, so its claim would complete the old word if it were allowed
    // to land.
    panel->Fill('I');
    world.StepSeconds(0.1, kFrame);
    // Comes 0.1 s after the letter, before its claim. The new word has the same letters in the
    // same places, so a leftover claim would fit slot 1 and mark it wrongly.
    panel->Initialize("HI", "HI");
    // Longer than the claim delay and the display time, so anything still pending for the old word
    // would have shown itself.
    world.StepSeconds(3.0, kFrame);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(panel->SlotText(1), "_");
    EXPECT_FALSE(panel->characters[1]->Claimed);
    // The old letter had called the panel into view, so the new word also has to put it away
    // again.
    EXPECT_EQ(Height(), 400.0f);
}

// The reward screen's controls grow in one after another on real time (the game's clock stopped here), skipping
// the ones this reward does not offer; the last one comes two seconds after the one before it.
TEST(WordHuntRewardScreen, ControlsGrowInOneAfterAnotherOnRealTimeAndTheLastComesLater) {
    eng::testing::World world;
    game::UI_WordHuntRewardScreen* screen = nullptr;
    std::vector<eng::Transform*> controls;
    world.Instantiate([&] {
        eng::GameObject* object = world.CreateObject("WordHuntRewardScreen");
        screen = object->AddComponent<game::UI_WordHuntRewardScreen>();
        // The order of the names fixes the indices used below and the order in allButtons.
        // NoThanks is last in the list and so gets the longer wait.
        for (const char* name : {"ClaimButton", "WordHuntClaimRvButton", "WordHuntClaimExtraRvButton", "NoThanks"}) {
            eng::GameObject* control = world.CreateObject(name, object->transform());
            auto* grow = control->AddComponent<game::ScaleTweener>();
            // Without this the tween would follow game time and stay at zero size while the time
            // scale is zero.
            grow->unscaled = true;
            grow->AddStep(0.25f, eng::Vector3::Zero(), eng::Vector3::One());
            screen->allButtons.emplace_back(grow);
            controls.push_back(control->transform());
        }
        screen->claimButton = controls[0]->gameObject();
        screen->claimRvButton = controls[1]->gameObject();
        screen->claimExtraRvButton = controls[2]->gameObject();
        screen->loseItButton = controls[3]->gameObject();
        return object;
    });
    const auto scale = [&](size_t i) { return controls[i]->localScale().x; };
    eng::Time::SetTimeScale(0.0f);
    // The first of the two flags decides whether claimRvButton is offered: false hides it here,
    // and true brings it in at the second opening.
    screen->Init("HERO", nullptr, nullptr, false, false, nullptr, nullptr, nullptr);
    EXPECT_FALSE(controls[1]->gameObject()->activeSelf());
    EXPECT_EQ(scale(0), 0.0f);
    EXPECT_EQ(scale(3), 0.0f);
    // Still at zero after 0.15 s and full size at 0.5 s: with 0.25 s of growth, the first control
    // starts roughly between 0.15 s and 0.25 s.
    world.StepSeconds(0.15, kFrame);
    EXPECT_EQ(scale(0), 0.0f);
    world.StepSeconds(0.35, kFrame);  // 0.5 s: the first offer is in
    EXPECT_EQ(scale(0), 1.0f);
    // At zero size here and full at 2.6 s, the last control must start between about 2.1 s and
    // 2.35 s, some two seconds after the first.
    world.StepSeconds(1.6, kFrame);  // 2.1 s
    EXPECT_EQ(scale(3), 0.0f);
    world.StepSeconds(0.5, kFrame);  // 2.6 s: the lose-it answer is in
    EXPECT_EQ(scale(3), 1.0f);
    // The hidden controls are missing from the trace, so they are skipped altogether and take no
    // turn of their own. The inner quotes come from the JSON text.
    EXPECT_EQ(TracedOps(world, "button", "object"), (std::vector<std::string>{"\"ClaimButton\"", "\"NoThanks\""}));

    // Opened again, the controls come in again from nothing.
    screen->Init("HERO", nullptr, nullptr, true, false, nullptr, nullptr, nullptr);
    // Control 3 was at full size after the first opening, so Init has to set it back to zero
    // before it grows again.
    EXPECT_EQ(scale(1), 0.0f);
    EXPECT_EQ(scale(3), 0.0f);
    // Two controls come in within this half second, so the ordinary ones follow each other closely
    // and the long wait belongs to the last.
    world.StepSeconds(0.5, kFrame);
    EXPECT_EQ(scale(1), 1.0f);
    eng::Time::SetTimeScale(1.0f);
}

// The slots' look is designer data: a look the game does not know falls back to colour slots with an error, and
// keeps the words and rewards.
TEST(WordHuntData, TheLetterSlotLookIsReadAndAnUnknownOneFallsBackToColourKeepingTheWords) {
    struct Case {
        const char* field;  // the "letterSlot" entry, or empty for none
        game::WordHuntData::LetterSlot slot;
        int errors;
    };
    // A missing entry means colour slots and is no error, while an unknown name and a value that
    // is not a string log one error each. The non-empty entries end in a comma so that they can be
    // set in front of "words" and still give valid JSON.
    const Case cases[] = {{"", game::WordHuntData::LetterSlot::Color, 0},
                          {R"("letterSlot": "Color",)", game::WordHuntData::LetterSlot::Color, 0},
                          {R"("letterSlot": "OnOffVfx",)", game::WordHuntData::LetterSlot::OnOffVfx, 0},
                          {R"("letterSlot": "Neon",)", game::WordHuntData::LetterSlot::Color, 1},
                          {R"("letterSlot": 3,)", game::WordHuntData::LetterSlot::Color, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        eng::testing::TempDir data;
        std::filesystem::create_directories(data.path() / "WordHunt");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(data.path() / "WordHunt" / "WordHunt.json")
            << "{" << c.field << R"("words": ["HERO"], "rewards": [{"name": "G", "amount": 5}]})";
        eng::WorldSettings settings = eng::testing::TestSettings();
        // The data folder has to be set before the world is built from these settings.
        settings.dataDir = data.path();
        eng::testing::World world(settings);
        // The path is relative to the data folder and has no extension; the file on disk ends in
        // .json.
        const game::WordHuntData read = game::WordHuntData::Load("WordHunt/WordHunt");
        EXPECT_EQ(read.letterSlot, c.slot);
        EXPECT_EQ(read.words, std::vector<std::string>{"HERO"});
        EXPECT_EQ(read.rewards.size(), 1u);
        EXPECT_EQ(world.CountLogs(eng::LogLevel::Error,
                                  "Asset WordHunt/WordHunt.json: 'letterSlot' must be \"Color\" or "
                                  "\"OnOffVfx\"; colour slots are used"),
                  c.errors);
    }
}

}  // namespace
}  // namespace gametest
