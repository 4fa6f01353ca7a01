#pragma once

namespace eng {

/// The current world's listener: the master volume every source is heard at.
struct AudioListener {
    /// 1 unless set; 0 silences everything.
    static float volume();
    /// Values are clamped to [0, 1].
    static void SetVolume(float volume);
};

}  // namespace eng
