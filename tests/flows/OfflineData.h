#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "eng/json/Json.h"
#include "eng/testing/TestWorld.h"

namespace app {

// Sets a remote value in a data folder's default answer, which an offline run from a fresh save plays with.
inline void SetDefaultAnswer(const std::filesystem::path& data, const std::string& key, const eng::Json& value) {
    const std::filesystem::path answer = data / "Verdex" / "default-response-data.json";
    std::ifstream in(answer);
    std::stringstream text;
    text << in.rdbuf();
    eng::Json json = *eng::ParseJson(text.str());
    json["Config"][key] = value;
    std::ofstream(answer, std::ios::binary) << json.dump(2);
}

// Switches the force-internet popup off in a data folder's default answer: an offline run that goes past the
// first level is otherwise held by the popup from the second level's build on.
inline void SwitchOffForceInternet(const std::filesystem::path& data) {
    SetDefaultAnswer(data, "FORCEINTERNET_ENABLED", false);
}

// The shipped data folder with the force-internet popup switched off, copied once for the test program.
inline const std::filesystem::path& DataWithoutForceInternet() {
    static const eng::testing::TempDir dir;
    static const std::filesystem::path data = [] {
        const std::filesystem::path copy = dir.path() / "data";
        std::filesystem::copy(QUORL_SOURCE_DATA_DIR, copy, std::filesystem::copy_options::recursive);
        SwitchOffForceInternet(copy);
        return copy;
    }();
    return data;
}

}  // namespace app
