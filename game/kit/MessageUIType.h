#pragma once

namespace game {

/// The kinds of message banner.
enum class MessageUIType { congrats = 0 };

}  // namespace game
