/*
 * Checks how the key row and the gem label on the HUD follow the wallets behind them. The fixture
 * builds a small scene in code, keeps plain pointers to the wallets and widgets that the world
 * owns, and then steps time by hand. Tests change a wallet and read back the widget's position,
 * tints or text at chosen moments. One frame must pass after loading before a wallet change,
 * because the key widget starts following the keys in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/screens/PowelLevel.h"
#include "game/screens/UIKeys.h"

namespace gametest {
namespace {

using game::UIKeys;

constexpr float kFrame = 1.0f / 60;

/// The two wallets and the two HUD widgets that follow them, the key widget at rest.
struct WalletWidgets : ::testing::Test {
    WalletWidgets() {
        world.RegisterScene("Hud", [this](eng::Scene& scene) {
            wallet = scene.CreateObject("PlayerCurrency")->AddComponent<game::PlayerCurrency>();
            keys = scene.CreateObject("PlayerKeys")->AddComponent<game::PlayerKeys>();
            eng::GameObject* holder = scene.CreateObject("KeysHolder");
            widget = holder->AddComponent<UIKeys>();
            rect = holder->AddComponent<eng::ui::RectTransform>();
            rect->anchoredPosition = {UIKeys::kRestX, 0};
            widget->ownPos = rect;
            for (int i = 0; i < 3; ++i)
                widget->keys.push_back(scene.CreateObject("Key", holder->transform())->AddComponent<eng::ui::Image>());
        });
        world.LoadSceneNow(0);
        world.StepFrame(kFrame);  // the widget starts and follows the keys
    }
    // Steps whole frames rather than one long one, so slides and waits advance as in play. Adding
    // 0.5 rounds to the nearest count: 0.25 s gives 15 frames, and a product such as 41.99 still
    // gives 42.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.StepFrame(kFrame);
    }
    std::vector<float> Greys() const {
        std::vector<float> greys;
        for (const auto& key : widget->keys) greys.push_back(key->color.r);
        return greys;
    }
    float X() const { return rect->anchoredPosition.x; }

    eng::testing::World world;
    game::PlayerCurrency* wallet = nullptr;
    game::PlayerKeys* keys = nullptr;
    UIKeys* widget = nullptr;
    eng::ui::RectTransform* rect = nullptr;
};

TEST_F(WalletWidgets, KeysSlideInLightUpAndSlideOutAgain) {
    keys->AddKeysLevel(2, false);
    EXPECT_EQ(Greys(), (std::vector<float>{1, 1, 1})) << "a rise tints only once the slide ends";
    Run(0.25f);
    EXPECT_GT(X(), 0.0f);
    EXPECT_LT(X(), UIKeys::kRestX);
    Run(0.3f);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(Greys(), (std::vector<float>{1, 1, UIKeys::kGreyShown}));
    Run(2.9f);
    EXPECT_EQ(X(), 0.0f) << "shown for 3 s";
    Run(0.7f);
    EXPECT_EQ(X(), UIKeys::kRestX);
}

// Three keys less two leaves one, so the second and third images turn grey in the same call,
// without a frame being stepped.
TEST_F(WalletWidgets, AFallTintsAtOnceAndNoKeysStayOutOfView) {
    keys->AddKeysLevel(3, false);
    Run(4.0f);
    keys->AddKeysLevel(-2, false);
    EXPECT_EQ(Greys(), (std::vector<float>{1, UIKeys::kGreyAtOnce, UIKeys::kGreyAtOnce}));
    Run(4.0f);

    keys->ResetCurrentLevelCollectedKeys();  // nothing banked
    EXPECT_EQ(widget->ammountActive, 0);
    Run(0.6f);
    EXPECT_EQ(X(), UIKeys::kRestX);
    EXPECT_EQ(Greys(), (std::vector<float>{UIKeys::kGreyShown, UIKeys::kGreyShown, UIKeys::kGreyShown}));
}

TEST_F(WalletWidgets, TheGemCounterShowsTheBalanceFromItsCreation) {
    wallet->AddDirectCurrrency(1250, false);
    eng::GameObject* counter = world.CreateObject("GemCounter");
    auto* label = world.CreateObject("PowerText", counter->transform())->AddComponent<eng::ui::Label>();
    // The counter is inactive while its label is assigned, so enabling it is what first writes
    // 1250, with no wallet change to prompt it.
    counter->SetActive(false);
    counter->AddComponent<game::PowelLevel>()->powerText = label;
    counter->SetActive(true);
    EXPECT_EQ(label->text(), "1250");
    wallet->IncreaseCurrency(-250, false);
    EXPECT_EQ(label->text(), "1000");
}

}  // namespace
}  // namespace gametest
