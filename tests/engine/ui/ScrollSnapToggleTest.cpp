/*
 * Drives a snapping carousel and a group of toggles by direct calls and checks both their state
 * and the changes they announce. Each stage struct builds its objects in a fresh world and
 * collects listener calls in a changes list, so a test can compare the exact order of notices. The
 * world's trace is read as a second witness of the same events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "eng/testing/TestWorld.h"
#include "eng/ui/ScrollSnap.h"
#include "eng/ui/Toggle.h"

namespace enginetest {
namespace {

// The listener captures this, so a stage must stay where it was built: a copy or a move would
// leave the listener writing to the old one.
struct SnapStage {
    eng::testing::World world;
    eng::ui::ScrollSnap* snap = nullptr;
    eng::ui::RectTransform* content = nullptr;
    std::vector<eng::ui::RectTransform*> cards;
    std::vector<int> changes;

    explicit SnapStage(int count) {
        snap = world.CreateObject("Carousel")->AddComponent<eng::ui::ScrollSnap>();
        content = world.CreateObject("Content")->AddComponent<eng::ui::RectTransform>();
        snap->content = content;
        for (int i = 0; i < count; ++i) {
            auto* card = world.CreateObject("Card", content->transform())->AddComponent<eng::ui::RectTransform>();
            // Cards stand 300 apart, at 0, 300 and 600. Bringing card 2 to the centre therefore
            // puts the content at x = -600.
            card->anchoredPosition.x = 300.0f * static_cast<float>(i);
            cards.push_back(card);
            snap->items.emplace_back(card);
        }
        // Listening starts before Setup, so a notice sent by Setup itself would land in changes.
        // The exact lists in the tests would show it.
        snap->onSelectionChanged.Add([this](int index) { changes.push_back(index); });
        snap->Setup();
    }
};

TEST(ScrollSnapTest, ScrollsWithinTheListCentresTheItemAndReportsOnlyMoves) {
    SnapStage s(3);
    s.snap->ScrollToItem(2);
    EXPECT_EQ(s.snap->SelectedItemIndex(), 2);
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, -600.0f);
    s.snap->NextItem();       // at the end: stays
    s.snap->ScrollToItem(9);  // kept within the list
    s.snap->PreviousItem();
    s.snap->ScrollToItem(-4);
    // The calls trace as 2, then two that stay at 2 and report nothing, then 1, then -4 held at 0.
    // Five calls make three notices.
    EXPECT_EQ(s.changes, (std::vector<int>{2, 1, 0}));
    const auto traced = s.world.Trace().OfKind("scrollSnap");
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_EQ(traced[2]["object"], "Carousel");
    EXPECT_EQ(traced[2]["index"], 0);
}

TEST(ScrollSnapTest, SetupDropsDestroyedItemsAndKeepsTheSelectionInside) {
    SnapStage s(3);
    s.snap->ScrollToItem(2);
    // The selected card is the one destroyed. Setup then finds two items left and brings the
    // selection from 2 down to 1, the last valid index. The stage's cards list still has three
    // entries, so only the first two are used from here on.
    s.world.DestroyImmediate(s.cards[2]->gameObject());
    s.snap->Setup();
    EXPECT_EQ(s.snap->ItemCount(), 2);
    EXPECT_EQ(s.snap->SelectedItemIndex(), 1);
    EXPECT_EQ(s.snap->SelectedItem(), s.cards[1]);
    EXPECT_FALSE(s.snap->Contains(nullptr));
    EXPECT_TRUE(s.snap->Contains(s.cards[0]));
}

TEST(ScrollSnapTest, EmptyListHasNoSelectedItem) {
    SnapStage s(0);
    s.snap->ScrollToItem(1);
    // With no items there is no valid index to clamp to, so both calls must leave the selection
    // empty and send no notice.
    s.snap->NextItem();
    EXPECT_EQ(s.snap->SelectedItem(), nullptr);
    EXPECT_TRUE(s.changes.empty());
}

struct GroupStage {
    eng::testing::World world;
    eng::ui::ToggleGroup* group = nullptr;
    std::vector<eng::ui::Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;

    explicit GroupStage(bool allowSwitchOff) {
        group = world.CreateObject("Tabs")->AddComponent<eng::ui::ToggleGroup>();
        group->allowSwitchOff = allowSwitchOff;
        for (int i = 0; i < 3; ++i) {
            auto* t = world.CreateObject("Tab")->AddComponent<eng::ui::Toggle>();
            // The index is captured by value because the loop variable is gone by the time a
            // toggle changes. Listening before SetGroup means that a change made by joining would
            // be recorded as well.
            t->onValueChanged.Add([this, i](bool on) { changes.emplace_back(i, on); });
            t->SetGroup(group);
            toggles.push_back(t);
        }
    }
};

TEST(ToggleGroupTest, OneOnAtMostAndTapsOnTheOneOnFollowAllowSwitchOff) {
    for (bool allowOff : {false, true}) {
        SCOPED_TRACE(allowOff);
        GroupStage s(allowOff);
        EXPECT_TRUE(s.toggles[0]->Click());
        EXPECT_TRUE(s.toggles[2]->Click());
        EXPECT_EQ(s.group->ActiveToggle(), s.toggles[2]);
        EXPECT_FALSE(s.toggles[0]->isOn());
        // The second tap on the active toggle turns it off only if the group allows that.
        // Otherwise it stays on and nothing is reported.
        s.toggles[2]->Click();
        EXPECT_EQ(s.toggles[2]->isOn(), !allowOff);
        EXPECT_EQ(s.group->AnyTogglesOn(), !allowOff);
        // The order matters: tapping toggle 2 reports toggle 0 going off before toggle 2 going on.
        std::vector<std::pair<int, bool>> want = {{0, true}, {0, false}, {2, true}};
        if (allowOff) want.emplace_back(2, false);
        EXPECT_EQ(s.changes, want);
    }
}

TEST(ToggleGroupTest, HiddenMembersStayMembersAndUnpressableTogglesIgnoreTaps) {
    GroupStage s(false);
    s.toggles[1]->gameObject()->SetActive(false);
    EXPECT_EQ(s.group->Toggles().size(), 3u);
    EXPECT_FALSE(s.toggles[1]->Click());
    s.toggles[0]->interactable = false;
    EXPECT_FALSE(s.toggles[0]->Click());
    // Set by code, a hidden member still turns the others off.
    s.toggles[2]->SetIsOn(true);
    // Toggle 1 is still hidden here, yet it takes the place of toggle 2 in the group.
    s.toggles[1]->SetIsOnWithoutNotify(true);
    // Set without a notice, the others go off without one too.
    EXPECT_FALSE(s.toggles[2]->isOn());
    // The single entry comes from SetIsOn. Neither the refused clicks nor the silent switch from
    // toggle 2 to toggle 1 added one.
    EXPECT_EQ(s.changes, (std::vector<std::pair<int, bool>>{{2, true}}));
    // Hiding keeps a toggle in the group, but destroying its object takes it out, so the count
    // falls from 3 to 2.
    s.world.DestroyImmediate(s.toggles[1]->gameObject());
    EXPECT_EQ(s.group->Toggles().size(), 2u);
    const auto traced = s.world.Trace().OfKind("toggle");
    ASSERT_FALSE(traced.empty());
    EXPECT_EQ(traced[0]["object"], "Tab");
    EXPECT_EQ(traced[0]["on"], true);
}

}  // namespace
}  // namespace enginetest
