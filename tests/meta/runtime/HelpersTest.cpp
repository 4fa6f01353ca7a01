/*
 * Checks three small helpers against literal results: a reusable text builder, functions that
 * replace a vector component or flatten it to the ground plane, and a function that destroys a
 * transform's children. The text builder and vector tests need no engine, while the transform test
 * builds a world and steps one frame, because the destruction shows only after a frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/testing/TestWorld.h"
#include "meta/runtime/StringFast.h"
#include "meta/runtime/TransformExtensionMethods.h"
#include "meta/runtime/VectorExtensions.h"

namespace {

TEST(StringFast, BuildsTextsAndRebuildsOnlyAfterAChange) {
    meta::StringFast text(4);
    EXPECT_EQ(text.ToString(), "");

    text.Append("AFK ").Append(-120).Append('s');
    EXPECT_EQ(text.ToString(), "AFK -120s");
    EXPECT_EQ(text.Capacity(), 16u);  // 4, then 8 (both what was needed and twice the room), then twice 8
    // The address is compared, not the text: a second ToString without a change in between has to
    // return the same string object.
    const std::string* cached = &text.ToString();
    EXPECT_EQ(&text.ToString(), cached);

    text.Set(0, "s");
    EXPECT_EQ(text.ToString(), "0s");
    EXPECT_EQ(text.Capacity(), 16u);  // room is kept

    text.Clear().Append(LLONG_MIN).Append(' ').Append(ULLONG_MAX).Append(' ').Append(1.5f);
    EXPECT_EQ(text.ToString(), "-9223372036854775808 18446744073709551615 1.5");

    struct Growth {
        std::size_t initial;
        const char* appended;
        std::size_t capacity;
    };
    // Room grows to the larger of what is needed and twice the old room. From 2, eight characters
    // need 8, more than 4; from 4, five characters get 8; from 0, doubling gives 0, so the need of
    // 1 decides.
    for (const Growth g : {Growth{2, "abcdefgh", 8}, Growth{4, "abcde", 8}, Growth{0, "a", 1}}) {
        meta::StringFast grown(g.initial);
        grown.Append(g.appended);
        EXPECT_EQ(grown.Capacity(), g.capacity) << g.initial << " + " << g.appended;
        EXPECT_EQ(grown.ToString(), g.appended);
    }
}

TEST(VectorExtensions, ReplaceAComponentOrTakeTheGroundPlane) {
    const eng::Vector3 v{1, 2, 3};
    const eng::Vector3 y = meta::VectorExtensions::OverrideY(v, 9);
    const eng::Vector3 z = meta::VectorExtensions::OverrideZ(v, 9);
    EXPECT_EQ((std::array{y.x, y.y, y.z}), (std::array{1.0f, 9.0f, 3.0f}));
    EXPECT_EQ((std::array{z.x, z.y, z.z}), (std::array{1.0f, 2.0f, 9.0f}));
    const eng::Vector2 xz = meta::VectorExtensions::ToVector2_XZ(v);
    const eng::Vector2 zx = meta::VectorExtensions::ToVector2_XZ(v, true);
    EXPECT_EQ((std::array{xz.x, xz.y}), (std::array{1.0f, 3.0f}));
    EXPECT_EQ((std::array{zx.x, zx.y}), (std::array{3.0f, 1.0f}));
}

TEST(TransformExtensionMethods, DestroyChildrenDestroysEveryChildAtTheEndOfTheFrame) {
    eng::testing::World world;
    eng::GameObject* parent = world.CreateObject("Parent");
    for (int i = 0; i < 3; ++i) world.CreateObject("Child", parent->transform());
    eng::GameObject* grandchild = world.CreateObject("Grandchild", parent->transform()->GetChild(0));
    const eng::Handle<eng::GameObject> kept(grandchild);

    meta::TransformExtensionMethods::DestroyChildren(parent->transform());
    // The children are still counted here because destruction waits for the end of the frame, so
    // code running in the same frame still sees them.
    EXPECT_EQ(parent->transform()->childCount(), 3);
    world.StepFrame(0.02f);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(parent->IsAlive());
    // A null parent has to be accepted without a crash.
    meta::TransformExtensionMethods::DestroyChildren(nullptr);
}

}  // namespace
