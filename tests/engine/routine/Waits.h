#pragma once

#include <functional>
#include <string>
#include <vector>

#include "eng/routine/Coroutine.h"

namespace enginetest {

/// One of each wait a routine can yield, for the tables of the routine tests.
enum class Wait { NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame };

/// Notes "before", waits once (`Until` and `While` on `*flag`; seconds are 1), then notes "resumed <frame>" with
/// the frame `frame` reads at the resume.
inline eng::Coroutine WaitOnce(std::vector<std::string>* journal, Wait wait, const bool* flag,
                               std::function<int()> frame) {
    journal->push_back("before");
    switch (wait) {
        case Wait::NextFrame:
            co_yield eng::NextFrame{};
            break;
        case Wait::Seconds:
            co_yield eng::WaitForSeconds{1.0f};
            break;
        case Wait::SecondsRealtime:
            co_yield eng::WaitForSecondsRealtime{1.0f};
            break;
        case Wait::Until:
            co_yield eng::WaitUntil{[flag] { return *flag; }};
            break;
        case Wait::While:
            co_yield eng::WaitWhile{[flag] { return !*flag; }};
            break;
        case Wait::EndOfFrame:
            co_yield eng::WaitForEndOfFrame{};
            break;
    }
    journal->push_back("resumed " + std::to_string(frame()));
}

}  // namespace enginetest
