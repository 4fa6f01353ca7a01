/*
 * Starts the whole game and follows its one wallet currency from start-up, where it isn't visible,
 * to a click on the get-more button, found after the idle box opens, which must bring its value to
 * 25.
 */
#include <gtest/gtest.h>

#include "eng/ui/Widgets.h"
#include "game/screens/UIManager.h"
#include "meta/wallets/UIGetMoreCurrencyButton.h"
#include "meta/wallets/WalletManager.h"
#include "support/GameWorld.h"

namespace {

TEST(RoomWallets, TheGameSceneHoldsTheHammersWalletAndTheIdleBoxGivesMore) {
    support::GameWorld world;
    world.Start();
    auto* manager = world.Get<meta::WalletManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->currencies.size(), 1u);
    const auto& hammers = manager->currencies.front();
    EXPECT_EQ(hammers->name, "Hammers");
    EXPECT_FALSE(manager->IsWalletVisible(hammers.get())) << "a room currency shows while its room is open";

    game::UIManager::Instance()->OpenIdleBox();
    world.Run(0.1f);
    auto* more = world.Get<meta::UIGetMoreCurrencyButton>();
    ASSERT_NE(more, nullptr);
    auto* button = more->gameObject()->GetComponent<eng::ui::Button>();
    ASSERT_TRUE(button->Click());
    // The value is read after two seconds of frames, not straight after the click.
    world.Run(2.0f);
    EXPECT_EQ(hammers->Value(), 25);
}

}  // namespace
