#pragma once

#include <string>
#include <vector>

#include "eng/core/Event.h"

namespace Orbane {

/// The testing identifiers of the current answer, for the ad impression data and the patch source.
class SegmentationIdentifiers {
public:
    /// The segment bit array.
    std::string PlayerSegmentsId;
    std::string ConfigHash;
    std::vector<std::string> SegmentationNames;

    /// Raised after any of the identifiers changed.
    eng::Event<SegmentationIdentifiers> IdentifiersChanged;
    void NotifyIdentifiersChanged() const { IdentifiersChanged.Invoke(); }
};

}  // namespace Orbane
