#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "eng/testing/TestWorld.h"
#include "engine/support/Probe.h"

namespace enginetest {

/// A fresh test world and one journal that every probe of the test writes to.
class ProbeTest : public ::testing::Test {
protected:
    explicit ProbeTest(eng::WorldSettings settings = eng::testing::TestSettings()) : world(std::move(settings)) {}

    /// A new object named `tag` (under `parent` when given) holding one probe tagged `tag`.
    Probe* MakeProbe(const std::string& tag, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = world.CreateObject(tag, parent ? parent->transform() : nullptr);
        return go->AddComponent<Probe>(&journal, tag);
    }
    /// A probe on an object of a scene being built.
    Probe* MakeProbe(eng::Scene& scene, const std::string& tag, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = scene.CreateObject(tag, parent ? parent->transform() : nullptr);
        return go->AddComponent<Probe>(&journal, tag);
    }
    /// Returns the journal so far and starts a new one.
    Probe::Journal Take() { return std::exchange(journal, {}); }

    Probe::Journal journal;  // first: the world's teardown still writes to it
    eng::testing::World world;
};

}  // namespace enginetest
