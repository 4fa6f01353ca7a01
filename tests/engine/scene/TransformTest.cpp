#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

// The world position as the chain of parents gives it now, never remembered.
Vector3 Through(const Transform* t) {
    return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
}

// The world rotation and scale as the chain of parents gives them now, never remembered.
Quaternion RotationThrough(const Transform* t) {
    return t->parent() ? RotationThrough(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 ScaleThrough(const Transform* t) {
    return t->parent() ? Vector3::Scale(ScaleThrough(t->parent()), t->localScale()) : t->localScale();
}

// A remembered world pose (position, rotation, scale) must follow every change above it (and its own), bit for
// bit; the leaf's pose stamp tells each of them.
TEST(TransformTest, ARememberedPoseFollowsEveryChangeAboveIt) {
    struct Chain {
        Transform *root, *mid, *leaf, *other;
    };
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"root moved",
         [](Chain& c) {
             c.root->SetLocalPosition({4, 0, -2});
         }},
        {"root turned",
         [](Chain& c) {
             c.root->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
         }},
        {"root scaled",
         [](Chain& c) {
             c.root->SetLocalScale({2, 2, 2});
         }},
        {"root turned in world space",
         [](Chain& c) {
             c.root->SetRotation(Quaternion::Euler({30, 0, 0}));
         }},
        {"root translated",
         [](Chain& c) {
             c.root->Translate({0, 1, 0});
         }},
        {"root looks elsewhere",
         [](Chain& c) {
             c.root->LookAt({10, 0, 10});
         }},
        {"mid rotated",
         [](Chain& c) {
             c.mid->Rotate({0, 45, 0});
         }},
        {"mid placed in world space",
         [](Chain& c) {
             c.mid->SetPosition({1, 1, 1});
         }},
        {"mid turned by Euler angles",
         [](Chain& c) {
             c.mid->SetLocalEulerAngles({0, 0, 60});
         }},
        {"mid made a root", [](Chain& c) { c.mid->SetParent(nullptr, false); }},
        {"mid scaled",
         [](Chain& c) {
             c.mid->SetLocalScale({1, 0.5f, 3});
         }},
        {"leaf turned and scaled",
         [](Chain& c) {
             c.leaf->SetLocalRotation(Quaternion::Euler({10, 20, 30}));
             c.leaf->SetLocalScale({0.3f, 1, 1});
         }},
        {"leaf moved to another parent", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
        {"leaf moved keeping its pose", [](Chain& c) { c.leaf->SetParent(c.other, true); }},
        {"leaf's new parent moved",
         [](Chain& c) {
             c.leaf->SetParent(c.other, false);
             (void)c.leaf->position();
             c.other->SetLocalPosition({-3, 0, 0});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::testing::World world;
        Chain c{world.CreateObject("root")->transform(), nullptr, nullptr, world.CreateObject("other")->transform()};
        c.mid = world.CreateObject("mid", c.root)->transform();
        c.leaf = world.CreateObject("leaf", c.mid)->transform();
        c.root->SetLocalPosition({1, 2, 3});
        c.mid->SetLocalPosition({0, 0, 5});
        c.mid->SetLocalRotation(Quaternion::Euler({0, 30, 0}));
        c.leaf->SetLocalPosition({1, 0, 0});
        c.other->SetLocalPosition({7, 0, 7});
        c.other->SetLocalRotation(Quaternion::Euler({0, 0, 45}));
        c.other->SetLocalScale({2, 1, 1});
        const auto same = [](const Transform* t) {
            return t->position() == Through(t) && t->rotation() == RotationThrough(t) &&
                   t->lossyScale() == ScaleThrough(t);
        };
        for (const Transform* t : {c.root, c.mid, c.leaf, c.other}) ASSERT_TRUE(same(t)) << t->gameObject()->name();
        const uint32_t stamp = c.leaf->PoseStamp();
        k.change(c);
        for (const Transform* t : {c.root, c.mid, c.leaf, c.other}) EXPECT_TRUE(same(t)) << t->gameObject()->name();
        EXPECT_NE(c.leaf->PoseStamp(), stamp);
    }
}

// The stamp stands while nothing at or above the transform changes, however often its pose is read, and even
// when its position was never read before a change above it.
TEST(TransformTest, APoseStampStandsUntilAChangeAtOrAboveIt) {
    eng::testing::World world;
    Transform* root = world.CreateObject("root")->transform();
    Transform* leaf = world.CreateObject("leaf", world.CreateObject("mid", root)->transform())->transform();
    Transform* child = world.CreateObject("child", leaf)->transform();
    Transform* other = world.CreateObject("other", root)->transform();
    const uint32_t stamp = leaf->PoseStamp();
    (void)leaf->position();
    (void)leaf->rotation();
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotation(Quaternion::Euler({0, 10, 0}));
    other->SetLocalScale({3, 3, 3});
    EXPECT_EQ(leaf->PoseStamp(), stamp);
    root->SetLocalScale({2, 2, 2});  // two levels up
    const uint32_t scaled = leaf->PoseStamp();
    EXPECT_NE(scaled, stamp);
    root->SetLocalScale({2, 2, 2});
    EXPECT_NE(leaf->PoseStamp(), scaled);  // a set may change the pose: it counts, equal or not
}

// Runs of moves, turns, scalings and reads in any order leave every remembered pose as the chain gives it, bit for
// bit: a move forgets the positions at and below it and keeps their rotations and scales, a turn or a scale forgets
// what depends on it. A stamp taken before a change of the world pose differs after it.
TEST(TransformTest, RunsOfMovesTurnsAndReadsKeepEveryRememberedPoseTrue) {
    eng::testing::World world;
    Transform* root = world.CreateObject("root")->transform();
    Transform* mid = world.CreateObject("mid", root)->transform();
    Transform* leaf = world.CreateObject("leaf", mid)->transform();
    Transform* child = world.CreateObject("child", leaf)->transform();
    Transform* side = world.CreateObject("side", root)->transform();
    Transform* const all[] = {root, mid, leaf, child, side};
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    auto value = [&next]() { return static_cast<float>(next(200)) / 40.0f - 2.5f; };
    uint32_t stamp = leaf->PoseStamp();
    Vector3 stampedAt = Through(leaf);
    Quaternion stampedTurn = RotationThrough(leaf);
    Vector3 stampedScale = ScaleThrough(leaf);
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        Transform* t = all[next(5)];
        switch (next(9)) {
            case 0:
                t->SetLocalPosition({value(), value(), value()});
                break;
            case 1:
                t->SetPosition({value(), value(), value()});
                break;
            case 2:
                t->SetLocalRotation(Quaternion::Euler({value() * 20, value() * 20, value() * 20}));
                break;
            case 3:
                t->SetLocalScale({1 + value() / 4, 1 + value() / 4, 1 + value() / 4});
                break;
            case 4:
                t->Translate({value(), 0, value()});
                break;
            case 5:
                EXPECT_EQ(t->position(), Through(t)) << t->gameObject()->name();
                break;
            case 6:
                EXPECT_EQ(t->rotation(), RotationThrough(t)) << t->gameObject()->name();
                break;
            case 7:
                EXPECT_EQ(t->lossyScale(), ScaleThrough(t)) << t->gameObject()->name();
                break;
            default: {
                const bool changed = !(Through(leaf) == stampedAt) || !(RotationThrough(leaf) == stampedTurn) ||
                                     !(ScaleThrough(leaf) == stampedScale);
                const uint32_t now = leaf->PoseStamp();
                if (changed) {
                    EXPECT_NE(now, stamp);
                }
                stamp = now;
                stampedAt = Through(leaf);
                stampedTurn = RotationThrough(leaf);
                stampedScale = ScaleThrough(leaf);
                break;
            }
        }
    }
}

// A parent's children keep sibling order through any run of re-parenting and sibling moves, within the few a
// list holds inside and well past them (the list grows into a block and keeps it when it shrinks), checked after
// each step against plain lists of what each parent should hold.
TEST(TransformTest, ChildrenKeepSiblingOrderThroughRunsOfMovesPastTheFewHeldInside) {
    eng::testing::World world;
    constexpr int kParents = 3, kChildren = 40;
    std::vector<Transform*> parents;
    std::vector<std::vector<Transform*>> expected(kParents);
    for (int p = 0; p < kParents; ++p) parents.push_back(world.CreateObject("parent")->transform());
    std::vector<Transform*> children;
    for (int c = 0; c < kChildren; ++c) children.push_back(world.CreateObject("child")->transform());
    auto holder = [&](Transform* t) -> std::vector<Transform*>* {
        for (int p = 0; p < kParents; ++p)
            if (t->parent() == parents[p]) return &expected[p];
        return nullptr;
    };
    uint32_t state = 777;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        Transform* t = children[next(kChildren)];
        std::vector<Transform*>* from = holder(t);
        // Runs fill the first parent past what a list holds inside, then drain it again.
        const bool filling = (step / 500) % 2 == 0;
        switch (next(4)) {
            case 0:
            case 1: {
                const int p = filling ? 0 : static_cast<int>(next(kParents + 1)) - 1;
                Transform* to = p < 0 ? nullptr : parents[p];
                if (to == t->parent()) break;
                if (from) from->erase(std::find(from->begin(), from->end(), t));
                t->SetParent(to, next(2) == 0);
                if (to) expected[p].push_back(t);
                break;
            }
            case 2: {
                if (!from) break;
                const int index = static_cast<int>(next(static_cast<uint32_t>(from->size()) + 3)) - 1;
                from->erase(std::find(from->begin(), from->end(), t));
                const size_t at = index < 0 || index > static_cast<int>(from->size()) ? from->size() : index;
                from->insert(from->begin() + at, t);
                t->SetSiblingIndex(index);
                break;
            }
            default:
                if (!from) break;
                from->erase(std::find(from->begin(), from->end(), t));
                from->push_back(t);
                t->SetAsLastSibling();
                break;
        }
        for (int p = 0; p < kParents; ++p) {
            const auto& kids = parents[p]->children();
            ASSERT_EQ(std::vector<Transform*>(kids.begin(), kids.end()), expected[p]) << "parent " << p;
            ASSERT_EQ(parents[p]->childCount(), static_cast<int>(expected[p].size()));
            for (size_t i = 0; i < expected[p].size(); ++i) {
                ASSERT_EQ(parents[p]->GetChild(static_cast<int>(i)), expected[p][i]);
                ASSERT_EQ(expected[p][i]->GetSiblingIndex(), static_cast<int>(i));
            }
            EXPECT_THROW(parents[p]->GetChild(static_cast<int>(expected[p].size())), std::out_of_range);
        }
    }
}

}  // namespace
}  // namespace enginetest
