/*
 * Checks how a currency amount reaches its wallet: icons fly from a sending place, the balance is
 * paid at the float duration, and the caller's callback follows once the flight is over. Each test
 * makes its currencies first and hands them to a scene that creates the manager and the sender in
 * a test world. Time moves when a test steps that world, so the balance can be read between send
 * and payment. Results come from the currency's value, the "wallet" trace records and the icon
 * pool's count of waiting icons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/testing/TestWorld.h"
#include "eng/trace/Trace.h"
#include "eng/ui/Widgets.h"
#include "kit/TemplateRegistry.h"
#include "meta/runtime/DataBankSaver.h"
#include "meta/wallets/CurrencyWallet.h"
#include "meta/wallets/IconPool.h"
#include "meta/wallets/SendCurrencyToWallet.h"
#include "meta/wallets/UIGetMoreCurrencyButton.h"
#include "meta/wallets/UISendToWallet.h"
#include "meta/wallets/WalletManager.h"

namespace {

using meta::CurrencyData;

// One millisecond per frame is fine enough to tell apart icons that appear 0.01 s after each
// other. Tests that need less detail step by kDt * 10.
constexpr float kDt = 0.001f;

// Derives the strings from the name: "Hammers" gives the key "Room_Hammers", the sprite
// "HammersIcon" and the template "HammersFlying". The tests spell these out in stored JSON, sprite
// checks and pool lookups, so a change here has to be made there too.
std::shared_ptr<CurrencyData> Currency(const char* name, bool showWallet, int32_t startAmount = 0) {
    auto c = std::make_shared<CurrencyData>();
    c->Key = std::string("Room_") + name;
    c->name = name;
    c->icon = std::string(name) + "Icon";
    c->iconTemplate = std::string(name) + "Flying";
    c->showWallet = showWallet;
    c->startAmount = startAmount;
    return c;
}

// A scene with a wallet manager over the given currencies and a place that sends from (100, 100) to wallets at
// (500, 1800).
struct Wallets {
    // storedInts is the JSON text of the integer store, for example {"Room_Hammers":40}. Null
    // writes nothing, so the currencies begin with their startAmount.
    explicit Wallets(std::vector<std::shared_ptr<const CurrencyData>> currencies, const char* storedInts = nullptr) {
        // Has to come before the manager is created: a stored amount is already the currency's
        // value when this constructor returns.
        if (storedInts) eng::Prefs::SetString(meta::DataBankSaver<int32_t>::StoreKey(), storedInts);
        // Hammers alone get a flying icon template here. A test that flies another currency's
        // icons would have to register that currency's template as well.
        kit::TemplateRegistry::Register("HammersFlying", [] { return eng::Objects::Create("HammersFlying"); });
        // The manager gets its currencies and its wallet template inside the call that creates it,
        // so a test can ask for a wallet as soon as the scene is built.
        world.Instantiate([&] {
            eng::GameObject* root = world.CreateObject("Wallets");
            manager = root->AddComponent<meta::WalletManager>();
            manager->currencies = std::move(currencies);
            manager->walletTemplate = [] {
                eng::GameObject* w = eng::Objects::Create("Wallet");
                auto* wallet = w->AddComponent<meta::CurrencyWallet>();
                eng::GameObject* icon = eng::Objects::Create("Icon", w->transform());
                icon->transform()->SetPosition({500, 1800, 0});
                wallet->currencyIcon = icon;
                wallet->currencyImage = icon->AddComponent<eng::ui::Image>();
                eng::GameObject* amount = eng::Objects::Create("Amount", w->transform());
                // The label that ends up showing the balance. The first test reaches it through
                // the AmountLabel on the same object and reads its text.
                amount->AddComponent<eng::ui::Label>();
                wallet->currencyAmount = amount->AddComponent<meta::AmountLabel>();
                return w;
            };
            eng::GameObject* place = world.CreateObject("SendPlace");
            place->transform()->SetPosition({100, 100, 0});
            sender = place->AddComponent<meta::UISendToWallet>();
            return 0;
        });
    }

    // Keeps the order of the trace, so index 0 is the currency's first change. A record without a
    // "currency" field reads as an empty string and so matches no named currency.
    std::vector<eng::TraceRecorder::Record> Changes(const std::string& name) {
        std::vector<eng::TraceRecorder::Record> out;
        for (const auto& r : world.Trace().OfKind("wallet"))
            if (r.value("currency", std::string()) == name) out.push_back(r);
        return out;
    }

    eng::testing::World world;
    // Both pointers are to components living in the world above and are valid no longer than it
    // is.
    meta::WalletManager* manager = nullptr;
    meta::UISendToWallet* sender = nullptr;
};

TEST(Wallets, ASendOf25WithAtMost10IconsFliesTenIconsAndPaysOnceAtTheFloatDuration) {
    auto hammers = Currency("Hammers", true);
    Wallets scene({hammers});
    meta::CurrencyWallet* wallet = scene.manager->WalletOf(hammers.get());
    ASSERT_NE(wallet, nullptr);
    EXPECT_EQ(wallet->currencyImage.Get()->sprite, "HammersIcon");

    const double sentAt = scene.world.Time().time;
    int overCalls = 0;
    double overAt = -1;
    // Starts at -1 so that a callback that never ran cannot pass for one that found 0 icons in
    // flight.
    int flyingWhenOver = -1;
    scene.sender->Send(hammers, 25, [&] {
        ++overCalls;
        overAt = scene.world.Time().time;
        flyingWhenOver = wallet->FlyingIcons();
    });

    std::vector<double> popped;  // when each icon appeared
    double lastArrival = -1;
    int flying = 0;
    // Stops at the callback, or after 2000 frames (2 s) so that a lost callback fails the checks
    // below instead of looping on.
    for (int frame = 0; frame < 2000 && overCalls == 0; ++frame) {
        scene.world.StepFrame(kDt);
        const int now = wallet->FlyingIcons();
        // Records one time per icon gained in this frame, so two icons appearing together would
        // give two equal times and fail the spacing check below.
        for (int i = flying; i < now; ++i) popped.push_back(scene.world.Time().time);
        // Overwritten at each drop in the count, so after the loop it holds the time of the last
        // one.
        if (now < flying) lastArrival = scene.world.Time().time;
        flying = now;
    }

    ASSERT_EQ(popped.size(), 10u) << "one icon each, never more than maxAmount";
    // The tolerance is one and a half frames: an icon may appear one frame early or late, but not
    // two.
    for (size_t i = 1; i < popped.size(); ++i) EXPECT_NEAR(popped[i] - popped[i - 1], 0.01, 0.0015) << i;

    const auto changes = scene.Changes("Hammers");
    ASSERT_EQ(changes.size(), 1u) << "the whole amount at once";
    EXPECT_EQ(changes[0]["change"], 25);
    EXPECT_EQ(changes[0]["balance"], 25);
    EXPECT_EQ(changes[0]["operation"], "Send");
    // Within the few frames that a routine's steps take to hand over to each other.
    EXPECT_NEAR(changes[0]["time"].get<double>() - sentAt, scene.sender->floatDuration, 0.005);
    EXPECT_EQ(hammers->Value(), 25);
    EXPECT_EQ(wallet->currencyAmount.Get()->gameObject()->GetComponent<eng::ui::Label>()->text(), "25");

    EXPECT_EQ(overCalls, 1);
    EXPECT_EQ(flyingWhenOver, 0) << "onOver waits for the last icon";
    EXPECT_GE(overAt, lastArrival);
    EXPECT_EQ(meta::IconPool::Current().Waiting("HammersFlying"), 10u) << "every icon went back to its pool";

    // The next send flies the pooled icons again.
    scene.sender->Send(hammers, 3);
    scene.world.StepFrames(100, kDt);
    // After 100 frames (0.1 s) the three icons are still in the air, so 10 - 3 = 7 wait. Had new
    // icons been created instead, 10 would still be waiting.
    EXPECT_EQ(meta::IconPool::Current().Waiting("HammersFlying"), 7u);
}

TEST(Wallets, GetPaysThroughTheSourcesSenderOrAtOnceWithoutOne) {
    struct Case {
        bool sourceHasSender;
        // The value before any frame has run: 0 while the payment waits for the flight, 4 when the
        // currency is paid inside the call itself.
        int32_t valueRightAfter;
        int32_t valueLater;
    };
    for (const Case c : {Case{false, 4, 4}, Case{true, 0, 4}}) {
        SCOPED_TRACE(c.sourceHasSender);
        auto hammers = Currency("Hammers", true);
        // Without a sender there need not be any wallet at all.
        Wallets scene(c.sourceHasSender ? std::vector<std::shared_ptr<const CurrencyData>>{hammers}
                                        : std::vector<std::shared_ptr<const CurrencyData>>{});
        eng::GameObject* other = scene.world.CreateObject("RewardWithoutSender");
        // The cast gives both arms one common type, as the sender and the label are different
        // component classes. Just the chosen arm is evaluated, so the label is added in the case
        // without a sender.
        const eng::Component* source = c.sourceHasSender ? static_cast<const eng::Component*>(scene.sender)
                                                         : other->AddComponent<eng::ui::Label>();
        meta::SendCurrencyToWallet reward;
        reward.Get(source, hammers, 4);
        EXPECT_EQ(hammers->Value(), c.valueRightAfter);
        scene.world.StepSeconds(2, kDt * 10);
        EXPECT_EQ(hammers->Value(), c.valueLater);
        // The operation tells the two paths apart even though both end at 4. The at(0) throws if
        // no change was traced, which also fails the test.
        EXPECT_EQ(scene.Changes("Hammers").at(0)["operation"], c.sourceHasSender ? "Send" : "Get");
    }
}

TEST(Wallets, AWalletWithoutShowWalletIsHiddenUntilShownAndStillPays) {
    auto hammers = Currency("Hammers", false, 3);
    auto stars = Currency("Stars", true);
    Wallets scene({hammers, stars});
    eng::testing::World* w = &scene.world;
    EXPECT_FALSE(scene.manager->IsWalletVisible(hammers.get()));
    EXPECT_TRUE(scene.manager->IsWalletVisible(stars.get()));
    EXPECT_EQ(hammers->Value(), 3) << "the designer's amount while nothing is stored";

    // Sent to while hidden: no icons, paid at the float duration, onOver still runs.
    bool over = false;
    scene.sender->Send(hammers, 5, [&] { over = true; });
    // The steps bracket the payment: 0.49 s after the send the value is still 3, at 0.54 s it is 3
    // + 5 = 8, and by 0.59 s the callback has run.
    w->StepSeconds(0.49, kDt * 10);
    EXPECT_EQ(hammers->Value(), 3);
    w->StepSeconds(0.05, kDt * 10);
    EXPECT_EQ(hammers->Value(), 8);
    w->StepSeconds(0.05, kDt * 10);
    EXPECT_TRUE(over);
    EXPECT_EQ(meta::IconPool::Current().Waiting("HammersFlying"), 0u);

    scene.manager->ShowWallet(hammers.get(), true);
    EXPECT_TRUE(scene.manager->IsWalletVisible(hammers.get()));

    // Hidden during the flight: the icons go back, the payment and onOver still come.
    over = false;
    scene.sender->Send(hammers, 2, [&] { over = true; });
    w->StepSeconds(0.1, kDt * 10);
    meta::CurrencyWallet* wallet = scene.manager->WalletOf(hammers.get());
    EXPECT_EQ(wallet->FlyingIcons(), 2);
    scene.manager->ShowWallet(hammers.get(), false);
    // Checked without a step in between: hiding the wallet returns the icons during the call, not
    // in a later frame.
    EXPECT_EQ(meta::IconPool::Current().Waiting("HammersFlying"), 2u);
    w->StepSeconds(1, kDt * 10);
    // 8 + 2 = 10, paid once although the icons never arrived.
    EXPECT_EQ(hammers->Value(), 10);
    EXPECT_TRUE(over);

    // The amounts are persisted: focus loss writes them under the integer store key.
    w->SetFocused(false);
    // Stars were never paid, and they have no entry in the stored text.
    EXPECT_EQ(eng::Prefs::GetString(meta::DataBankSaver<int32_t>::StoreKey()), R"({"Room_Hammers":10})");
}

TEST(Wallets, AStoredAmountReplacesTheDesignersAndIsTracedAsLoaded) {
    auto hammers = Currency("Hammers", true, 3);
    Wallets scene({hammers}, R"({"Room_Hammers":40})");
    EXPECT_EQ(hammers->Value(), 40);
    const auto changes = scene.Changes("Hammers");
    ASSERT_EQ(changes.size(), 1u);
    // The change is counted from zero, so it is the full 40 and not the difference of 37 to the
    // designer's 3.
    EXPECT_EQ(changes[0]["change"], 40);
    EXPECT_EQ(changes[0]["operation"], "load");
}

TEST(Wallets, ACurrencyWithoutAWalletIsWarnedAboutAndNotPaid) {
    auto hammers = Currency("Hammers", true);
    auto coins = Currency("Coins", true);
    Wallets scene({hammers});
    scene.manager->ShowWallet(coins.get(), true);
    EXPECT_FALSE(scene.manager->IsWalletVisible(coins.get()));
    // ShowWallet and IsWalletVisible were each called once for coins, which makes the two
    // warnings. Send below has a warning text of its own.
    EXPECT_EQ(scene.world.CountLogs(eng::LogLevel::Warning, "Cannot find wallet for currency Coins"), 2);

    scene.sender->Send(coins, 7);
    scene.world.StepSeconds(2, kDt * 10);
    EXPECT_EQ(scene.world.CountLogs(eng::LogLevel::Warning, "Cannot find wallet to send currency of type Coins"), 1);
    EXPECT_EQ(coins->Value(), 0);
}

TEST(Wallets, TheGetMoreButtonPaysItsPersistedAmount) {
    auto hammers = Currency("Hammers", true);
    // The button's amount sits in the same integer store as the balances, under its own key. There
    // is no "Room_Hammers" entry, so the balance starts at 0.
    Wallets scene({hammers}, R"({"GetMoreHammers":15})");
    meta::UIGetMoreCurrencyButton* button = nullptr;
    scene.world.Instantiate([&] {
        eng::GameObject* object = scene.world.CreateObject("GetMoreHammers");
        button = object->AddComponent<meta::UIGetMoreCurrencyButton>();
        button->defaultAmount = 10;
        // Must match the key stored above. With another key the button would have nothing stored
        // to use and the 15 expected below would not come.
        button->getMoreCurrencyValue.Key = "GetMoreHammers";
        button->currency = hammers;
        button->sendToWallet = scene.sender;
        button->icon = object->AddComponent<eng::ui::Image>();
        return 0;
    });
    EXPECT_EQ(button->icon.Get()->sprite, "HammersIcon");
    button->Get();
    scene.world.StepSeconds(2, kDt * 10);
    EXPECT_EQ(hammers->Value(), 15) << "the stored amount of one use wins over the designer's";
}

}  // namespace
