#pragma once

#include <string_view>

namespace sdk::configuration {

/// The marker of a config record class: its config id (the record's key in the catalog). The other three
/// fields serve the settings editor and change nothing at run time.
struct ConfigAttribute {
    std::string_view Id;
    bool IsReadOnly = false;
    bool CanCreateManually = true;
    std::string_view ProjectSettingsTabPath = {};
};

}  // namespace sdk::configuration
