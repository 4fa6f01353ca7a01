#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace eng {

/// Records what a player or the platform would see, as JSON objects with "frame", "time" (unscaled seconds
/// since start) and "kind", plus the kind's own fields. Off until a sink is added or capture is on.
class TraceRecorder {
public:
    using Record = nlohmann::ordered_json;
    using Sink = std::function<void(const Record&)>;

    bool Enabled() const { return capture_ || !sinks_.empty(); }
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    /// Keeps every record in memory (tests).
    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<Record>& Captured() const { return captured_; }
    /// The captured records of one kind.
    std::vector<Record> OfKind(std::string_view kind) const;
    void ClearCaptured() { captured_.clear(); }

    /// Emits one record; `fields` must be a JSON object (or null).
    void Emit(std::string_view kind, Record fields, int64_t frame, double time);

private:
    std::vector<Sink> sinks_;
    bool capture_ = false;
    std::vector<Record> captured_;
};

/// The current world's trace, as game and SDK code call it.
struct Trace {
    static bool Enabled();
    static void Emit(std::string_view kind, nlohmann::ordered_json fields);
    /// A phase change of a state machine.
    static void Phase(std::string_view machine, std::string_view phase);
};

enum class HapticPreset { Selection, Success, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

std::string_view HapticPresetName(HapticPreset preset);

/// The haptics service: it records the presets it plays (a phone would vibrate).
class HapticsRecorder {
public:
    void Play(HapticPreset preset) { played_.push_back(preset); }
    const std::vector<HapticPreset>& Played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

struct Haptics {
    /// Plays a preset pattern (recorded and traced).
    static void Play(HapticPreset preset);
};

}  // namespace eng
