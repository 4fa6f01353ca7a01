/*
 * Lists the kinds of consent and the possible answers, and declares functions that turn each value
 * into text.
 */
#pragma once

#include <string_view>

namespace sdk::privacy {

enum class ConsentKind { TermsAndConditions = 0, Tracking = 1, AboveRequiredAge = 2, AdsTailoring = 3 };
enum class ConsentStatus { NotDetermined = 0, Denied = 1, Restricted = 2, Granted = 3 };

std::string_view ConsentKindName(ConsentKind kind);
std::string_view ConsentStatusName(ConsentStatus status);

}  // namespace sdk::privacy
