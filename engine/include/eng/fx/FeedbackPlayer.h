#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/scene/Component.h"

namespace eng {

/// One play or stop of a feedback sequence.
struct FeedbackRecord {
    int64_t frame = 0;
    /// "play" or "stop".
    std::string op;
};

/// A designer-composed sequence of presentation effects (shakes, flashes, sounds, particles) played by one
/// call. Headless, nothing is shown: every play and stop is traced as kind "feedback" with "op" ("play" or
/// "stop") and "object" (the player's object name), and kept in `History` where the world's settings ask for it
/// (`WorldSettings::recordHistory`, on in tests). A player that is not active and enabled plays nothing.
class FeedbackPlayer : public Component {
public:
    FeedbackPlayer();

    /// Seconds the sequence lasts once played (designer data); 0 ends it at once.
    float totalDuration = 0.0f;
    /// Counts the duration in unscaled time.
    bool ignoreTimeScale = false;

    /// Plays the sequence from its start, restarting it when it is playing.
    void PlayFeedbacks();
    /// Stops the sequence; recorded only when it was playing.
    void StopFeedbacks();
    /// Played and neither stopped nor past its duration.
    bool IsPlaying() const;
    /// Plays so far.
    int PlayCount() const { return plays_; }
    /// Plays and stops, oldest first (none unless the world keeps records).
    const std::vector<FeedbackRecord>& History() const { return history_; }

protected:
    void OnDisable() override;

private:
    void Record(const char* op);
    double Now() const;

    bool playing_ = false;
    double startedAt_ = 0.0;
    int plays_ = 0;
    bool keepHistory_ = false;
    std::vector<FeedbackRecord> history_;
};

}  // namespace eng
