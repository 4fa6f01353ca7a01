/*
 * Turns a traced event into one JSON record: a header of frame, time and kind, then the event's
 * own fields with floats shortened and clashing names changed. The record goes to each sink in
 * turn and, while capturing, into a list that can be filtered by kind. The static calls forward to
 * the current world; Phase and Enabled also cope with there being none.
 */
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng {

std::vector<TraceRecorder::Record> TraceRecorder::OfKind(std::string_view kind) const {
    std::vector<Record> out;
    for (const auto& r : captured_)
        if (r.value("kind", std::string()) == kind) out.push_back(r);
    return out;
}

namespace {

// The fields a record owns; a kind's field of the same name would overwrite them.
bool IsRecordHeader(std::string_view key) { return key == "frame" || key == "time" || key == "kind"; }

// A value that a float holds exactly was a float when it was traced (the JSON keeps doubles): it is written as the
// float's shortest decimal, 0.2 rather than 0.20000000298023224.
void ShortenSinglePrecision(TraceRecorder::Record& value) {
    if (value.is_structured()) {
        for (auto& item : value) ShortenSinglePrecision(item);
        return;
    }
    if (!value.is_number_float()) return;
    const double d = value.get<double>();
    // Negated so that NaN fails the test too: NaN, infinities and doubles beyond float's range
    // stay as they are and never reach the cast.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return;
    const auto f = static_cast<float>(d);
    // A true double is left alone: 0.1 differs from its nearest float widened back, while 0.5
    // survives the round trip.
    if (static_cast<double>(f) != d) return;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double shortest = 0;
    if (written.ec == std::errc() && std::from_chars(text, written.ptr, shortest).ec == std::errc()) value = shortest;
}

// The name a kind's field is written under.
std::string FieldName(std::string_view kind, std::string_view key) {
    if (!IsRecordHeader(key)) return std::string(key);
    return std::string(kind) + "_" + std::string(key);
}

}  // namespace

void TraceRecorder::Emit(std::string_view kind, Record fields, int64_t frame, double time) {
    Record r;
    r["frame"] = frame;
    r["time"] = std::round(time * 1e6) / 1e6;
    r["kind"] = kind;
    // Fields that are not an object are dropped, and the record goes out with its header alone.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            ShortenSinglePrecision(it.value());
            // For kind "phase", a field "time" becomes "phase_time", or "phase_time_" if an
            // earlier field took that name, so nothing already written is overwritten.
            std::string key = FieldName(kind, it.key());
            while (r.contains(key)) key += '_';
            r[key] = std::move(it.value());
        }
    for (auto& sink : sinks_) sink(r);
    // Moved from only here, after the sinks have read it.
    if (capture_) captured_.push_back(std::move(r));
}

bool Trace::Enabled() { return World::HasCurrent() && World::Current().Trace().Enabled(); }
void Trace::Emit(std::string_view kind, nlohmann::ordered_json fields) {
    World::Current().Emit(kind, std::move(fields));
}
void Trace::Phase(std::string_view machine, std::string_view phase) {
    if (Enabled()) World::Current().Emit("phase", {{"machine", machine}, {"phase", phase}});
}

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::SoftImpact:
            return "SoftImpact";
    }
    return "Selection";
}

void Haptics::Play(HapticPreset preset) {
    World& w = World::Current();
    // History and trace are switched separately, so a preset may reach both, one or neither.
    if (w.Settings().recordHistory) w.Haptics().Play(preset);
    if (Trace::Enabled()) w.Emit("haptic", {{"preset", HapticPresetName(preset)}});
}

}  // namespace eng
