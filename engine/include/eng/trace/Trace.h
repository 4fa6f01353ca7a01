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

    /// Whether records are kept or sent anywhere.
    bool Enabled() const { return capture_ || !sinks_.empty(); }
    /// Sends every later record to `sink` too.
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
    /// Keeps every record in memory (tests).
    void SetCapture(bool capture) { capture_ = capture; }
    /// The records kept so far.
    const std::vector<Record>& Captured() const { return captured_; }
    /// The captured records of one kind.
    std::vector<Record> OfKind(std::string_view kind) const;
    /// Forgets the kept records.
    void ClearCaptured() { captured_.clear(); }

    /// Emits one record; `fields` must be a JSON object (or null). A field named "frame", "time" or "kind" is
    /// written as kind + "_" + name (a camera's "time" as "camera_time"), so it never replaces the record's own;
    /// a number a float holds exactly is written in the float's shortest form (0.2, not 0.20000000298023224).
    void Emit(std::string_view kind, Record fields, int64_t frame, double time);

private:
    std::vector<Sink> sinks_;
    bool capture_ = false;
    std::vector<Record> captured_;
};

/// The current world's trace, as game and SDK code call it.
struct Trace {
    /// Whether the current world traces (false without a world).
    static bool Enabled();
    /// Traces a record of `kind` with `fields` (a JSON object).
    static void Emit(std::string_view kind, nlohmann::ordered_json fields);
    /// A phase change of a state machine.
    static void Phase(std::string_view machine, std::string_view phase);
};

enum class HapticPreset {
    Selection,
    Success,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

/// The preset's name as traced ("Selection", "LightImpact", ...).
std::string_view HapticPresetName(HapticPreset preset);

/// The haptics service: it records the presets it plays (a phone would vibrate; `Haptics::Play` hands them on
/// where the world keeps records). The record starts with room for many presets, so a play in a frame allocates
/// nothing.
class HapticsRecorder {
public:
    HapticsRecorder() { played_.reserve(1024); }
    /// Records a played preset.
    void Play(HapticPreset preset) { played_.push_back(preset); }
    /// The presets played so far.
    const std::vector<HapticPreset>& Played() const { return played_; }
    /// Forgets the played presets.
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

struct Haptics {
    /// Plays a preset pattern: traced, and recorded where the world's settings ask for it
    /// (`WorldSettings::recordHistory`, on in tests).
    static void Play(HapticPreset preset);
};

}  // namespace eng
