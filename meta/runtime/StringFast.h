#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace meta {

/// A text built in place and read often (a countdown label each frame): appending writes into a buffer that
/// keeps its room, and `ToString` builds the text only when the buffer changed since the last call.
class StringFast {
public:
    explicit StringFast(std::size_t initialCapacity = 32);

    /// Empties the text (the room is kept).
    StringFast& Clear();
    /// Appends a text.
    StringFast& Append(std::string_view text);
    StringFast& Append(const char* text) { return Append(std::string_view(text ? text : "")); }
    StringFast& Append(const std::string& text) { return Append(std::string_view(text)); }
    /// Appends one character.
    StringFast& Append(char character);
    /// Appends an integer, digit by digit, with a leading "-" when negative.
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, char> &&
             !std::is_same_v<I, bool>) StringFast& Append(I value) {
        if constexpr (std::is_signed_v<I>)
            return AppendInteger(value < 0, value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                      : static_cast<unsigned long long>(value));
        else
            return AppendInteger(false, static_cast<unsigned long long>(value));
    }
    /// Appends a number in the default float text ("1.5", "1E+20").
    StringFast& Append(double value);
    StringFast& Append(float value);
    /// `Clear`, then appends `first` and `second`.
    template <class A, class B>
    StringFast& Set(const A& first, const B& second) {
        Clear();
        Append(first);
        return Append(second);
    }

    /// The text; the same cached text while nothing changed.
    const std::string& ToString();
    /// Characters in the buffer.
    std::size_t Length() const { return m_bufferPos; }
    /// Characters the buffer holds before it grows.
    std::size_t Capacity() const { return m_charsCapacity; }

private:
    StringFast& AppendInteger(bool negative, unsigned long long magnitude);
    void Reserve(std::size_t needed);

    std::vector<char> m_buffer;
    std::size_t m_bufferPos = 0;
    std::size_t m_charsCapacity = 0;
    std::string m_stringGenerated;
    bool m_isStringGenerated = false;
};

}  // namespace meta
