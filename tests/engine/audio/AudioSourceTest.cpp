/*
 * Checks what an audio source records and how long its clip counts as playing. One-shots are kept
 * in the source's list of plays and traced as "sound" records, while Play starts the source's own
 * clip, which ends with unscaled time, by Stop, or when the source is hidden. The timing test runs
 * one table of cases, stepping the world to just before and just after each expected end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "eng/audio/Audio.h"
#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    eng::AudioSource* MakeSource(const std::string& name) {
        return world.CreateObject(name)->AddComponent<eng::AudioSource>();
    }
    eng::testing::World world;
};

TEST_F(AudioSourceTest, OneShotsArePlayedOverTheClipAndHeardAtTheListenersVolume) {
    eng::AudioSource* source = MakeSource("Tap");
    source->volume = 0.5f;
    source->pitch = 1.2f;
    eng::AudioListener::SetVolume(0.8f);
    source->PlayOneShot({"UI_Tap"}, 0.5f, {{"context", "UI"}});
    source->PlayOneShot({"UI_Tap"});
    source->PlayOneShot({});  // no clip: nothing
    ASSERT_EQ(source->Plays().size(), 2u);
    EXPECT_TRUE(source->Plays()[0].oneShot);
    // The three volumes multiply: source 0.5, call 0.5 and listener 0.8 give 0.2. The second call
    // leaves out its own factor and gives 0.4.
    EXPECT_FLOAT_EQ(source->Plays()[0].volume, 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(source->Plays()[1].volume, 0.5f * 0.8f);
    EXPECT_FALSE(source->isPlaying());  // one-shots leave the source's own clip alone

    const auto sounds = world.Trace().OfKind("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["op"], "oneshot");
    EXPECT_EQ(sounds[0]["source"], "Tap");
    EXPECT_EQ(sounds[0]["clip"], "UI_Tap");
    EXPECT_FLOAT_EQ(sounds[0]["pitch"].get<float>(), 1.2f);
    // The extra fields passed with the call land in the trace record beside the standard ones.
    EXPECT_EQ(sounds[0]["context"], "UI");

    // A hidden source is silent, and the listener's volume stays within [0, 1].
    source->gameObject()->SetActive(false);
    source->PlayOneShot({"UI_Tap"});
    EXPECT_EQ(source->Plays().size(), 2u);
    eng::AudioListener::SetVolume(3);
    EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
}

struct PlayCase {
    const char* name;
    eng::AudioClip clip;
    float pitch;
    bool loop;
    float playingUntil;  // unscaled seconds
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthOverItsPitchInUnscaledTime) {
    auto recorded = std::make_shared<eng::AudioClip>();
    recorded->name = "Ambience_City";
    recorded->length = 0.5f;
    // Supplies a length for the clip that is given by name alone. At 0.5 s and pitch 2 it lasts
    // 0.25 s.
    world.Assets().Register<eng::AudioClip>("AudioClips", {recorded});
    const float forever = std::numeric_limits<float>::infinity();
    const PlayCase cases[] = {
        {.name = "its own length", .clip = {"Jingle", 2.0f}, .pitch = 1.0f, .loop = false, .playingUntil = 2.0f},
        {.name = "the designer record's length, at double pitch",
         .clip = {"Ambience_City"},
         .pitch = 2.0f,
         .loop = false,
         .playingUntil = 0.25f},
        {.name = "the default length",
         .clip = {"Unknown"},
         .pitch = 1.0f,
         .loop = false,
         .playingUntil = eng::AudioClip::kDefaultLength},
        {.name = "a loop", .clip = {"Jingle", 2.0f}, .pitch = 1.0f, .loop = true, .playingUntil = forever},
        {.name = "pitch 0 holds", .clip = {"Jingle", 2.0f}, .pitch = 0.0f, .loop = false, .playingUntil = forever},
    };
    // With game time stopped, a clip timed on scaled time would never end and the finite cases
    // would fail.
    world.Time().SetTimeScale(0);  // sound does not care
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::AudioSource* source = MakeSource("Music");
        source->clip = c.clip;
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->Play();
        const double start = world.Time().unscaledTime;
        // Stops 0.05 s short of the end. The endless cases are cut at 3 s, which still takes them
        // past the 2 s their clip would last without the loop or at pitch 1.
        world.StepSeconds(std::min(c.playingUntil, 3.0f) - 0.05, 0.05f);
        EXPECT_TRUE(source->isPlaying());
        // Two more frames carry the clock past the end: the 0.25 s clip is checked at about 0.2 s
        // and again at about 0.3 s.
        world.StepSeconds(0.1, 0.05f);
        EXPECT_EQ(source->isPlaying(), c.playingUntil == forever);
        // Counts the records before Stop, so the difference below is what Stop itself adds: one
        // for a clip still playing, none for a finished one.
        const size_t stops = world.Trace().OfKind("sound").size();
        source->Stop();  // told only when it was still playing
        EXPECT_EQ(world.Trace().OfKind("sound").size() - stops, c.playingUntil == forever ? 1u : 0u);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_GT(world.Time().unscaledTime, start);
        world.DestroyImmediate(source->gameObject());
    }

    eng::AudioClip bad;
    std::string error;
    // A negative length is refused, and so is a record that has "duration" in place of "length".
    EXPECT_FALSE(eng::ReadAsset(nlohmann::ordered_json{{"length", -1}}, bad, error));
    EXPECT_FALSE(eng::ReadAsset(nlohmann::ordered_json{{"duration", 1}}, bad, error));
}

TEST_F(AudioSourceTest, HidingASourceStopsItsClip) {
    eng::AudioSource* source = MakeSource("Loop");
    source->clip = {"Foot_Fly", 1.0f};
    // A loop cannot run out by itself, so the silence below must come from the hiding.
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    // Started again so that the second half also hides a playing source, this time through its
    // object. No frame is stepped in either half: the stop is immediate.
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace enginetest
