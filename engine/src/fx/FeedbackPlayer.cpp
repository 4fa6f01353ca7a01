#include "eng/fx/FeedbackPlayer.h"

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng {

// A kept record starts with room for a typical run's plays, so a play in a frame allocates nothing.
FeedbackPlayer::FeedbackPlayer() : keepHistory_(World::Current().Settings().recordHistory) {
    if (keepHistory_) history_.reserve(32);
}

double FeedbackPlayer::Now() const { return ignoreTimeScale ? Time::UnscaledTime() : Time::TimeSinceStart(); }

void FeedbackPlayer::Record(const char* op) {
    if (keepHistory_) history_.push_back(FeedbackRecord{Time::FrameCount(), op});
    if (Trace::Enabled()) Trace::Emit("feedback", {{"op", op}, {"object", name()}});
}

void FeedbackPlayer::PlayFeedbacks() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = Now();
    ++plays_;
    Record("play");
}

void FeedbackPlayer::StopFeedbacks() {
    // A play that has already run out is cleared without a stop record.
    if (!IsPlaying()) {
        playing_ = false;
        return;
    }
    playing_ = false;
    Record("stop");
}

bool FeedbackPlayer::IsPlaying() const { return playing_ && Now() < startedAt_ + totalDuration - 1e-9; }

// A hidden player's effects end with it.
void FeedbackPlayer::OnDisable() { playing_ = false; }

}  // namespace eng
