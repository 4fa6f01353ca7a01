#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace support {

/// A traced design event: its name and its value (0 when none is given).
struct DesignEvent {
    std::string name;
    double score;
    bool operator==(const DesignEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DesignEvent& e) { return out << e.name << " = " << e.score; }

/// The design events traced so far whose name starts with `prefix`, in order.
inline std::vector<DesignEvent> DesignEvents(const eng::testing::World& world, const std::string& prefix) {
    std::vector<DesignEvent> events;
    for (const auto& record : const_cast<eng::testing::World&>(world).Trace().OfKind("analytics")) {
        const std::string name = record.value("event", "");
        if (name.rfind(prefix, 0) != 0) continue;
        double score = 0;
        if (auto dims = record.find("dimensions"); dims != record.end() && dims->is_object())
            score = dims->value("score", 0.0);
        events.push_back({name, score});
    }
    return events;
}

}  // namespace support
