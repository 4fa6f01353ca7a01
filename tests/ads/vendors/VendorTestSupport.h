#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/vendors/VendorCalls.h"
#include "ads/vendors/VendorScript.h"
#include "eng/json/Json.h"
#include "eng/testing/TestWorld.h"

namespace vendortest {

/// A script from JSON text; the text must read.
inline ads::vendors::VendorScriptPtr Script(std::string_view text) {
    std::string error;
    auto script = ads::vendors::VendorScript::FromText(text, error);
    EXPECT_TRUE(script) << error << "\n" << text;
    return script ? script : std::make_shared<const ads::vendors::VendorScript>();
}

/// The calls of a log whose name is one of `names`, in order (the rest filtered out).
inline std::vector<std::string> CallsAmong(const ads::vendors::VendorRecorder& log,
                                           const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& call : log.Calls())
        for (const auto& name : names)
            if (call.call == name) found.push_back(call.call);
    return found;
}

/// Frames of a quarter second: exact in binary, so latencies land on frame edges.
inline constexpr float kStep = 0.25f;

}  // namespace vendortest
