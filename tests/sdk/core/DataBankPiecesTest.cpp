/*
 * Checks that stored values and events are reached by their key or name and not by the particular
 * C++ object. Separately built accessors and assets with one key share a value and its change
 * notices, while another value type under that key is stored apart. Events follow the same idea:
 * raising one asset calls the listeners added through any asset of that name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/testing/TestWorld.h"
#include "sdk/core/DataAccessor.h"
#include "sdk/core/ScriptableData.h"
#include "sdk/core/ScriptableEvent.h"

namespace {

TEST(DataBankPieces, AnAccessorAndAnAssetOfOneKeyReachOneValueOfEachType) {
    eng::testing::World world;
    const sdk::IntDataAccessor accessor{"Hammers"};
    const sdk::IntScriptableData asset("Hammers");
    std::vector<int32_t> seen;
    asset.AddOnValueChange([&](const int32_t& v) { seen.push_back(v); });
    accessor.SetValue(4);
    EXPECT_EQ(asset.Value(), 4);
    EXPECT_EQ(seen, (std::vector<int32_t>{4}));

    // A boolean of the same key is a value of its own.
    const sdk::BoolDataAccessor flag{"Hammers"};
    // Still false after the integer was set to 4, so the value type is part of what identifies an
    // entry.
    EXPECT_FALSE(flag.Value());
    flag.SetValue(true);
    EXPECT_TRUE(sdk::BoolScriptableData("Hammers").Value());
    EXPECT_EQ(accessor.Value(), 4);
}

TEST(DataBankPieces, EventsAreRaisedByTheirAssetsName) {
    eng::testing::World world;
    const sdk::ScriptableEvent opened("RoomOpened");
    const sdk::ScriptableEvent sameName("RoomOpened");
    const sdk::ScriptableEvent other("RoomClosed");
    std::vector<int> heard;
    // Only this token is kept, so the later removal takes out the first listener and leaves the
    // one added through sameName.
    const eng::EventToken first = opened.AddListener([&] { heard.push_back(1); });
    sameName.AddListener([&] { heard.push_back(2); });
    other.AddListener([&] { heard.push_back(3); });

    sameName.Raise();
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "every asset of a name hears its raises, in order";

    opened.RemoveListener(first);
    heard.clear();
    opened.Raise();
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(sdk::ScriptableEvent("Nobody").ListenerCount(), 0u);
    sdk::ScriptableEvent("Nobody").Raise();  // no listener: nothing happens

    // A listener owned by an object is not called once the object is gone.
    eng::GameObject* panel = world.CreateObject("Panel");
    heard.clear();
    // The panel is passed as the owner of the listener. The earlier listener on this event has no
    // owner, so it still runs after the panel is destroyed and adds the 3.
    other.AddListener(panel, [&] { heard.push_back(4); });
    world.DestroyImmediate(panel);
    other.Raise();
    EXPECT_EQ(heard, (std::vector<int>{3}));
}

}  // namespace
