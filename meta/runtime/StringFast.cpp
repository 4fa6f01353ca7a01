/*
 * Builds text in a reusable character buffer: the appenders all end in the `string_view` overload,
 * which grows the buffer, copies and marks the cached string stale, and `ToString` rebuilds that
 * string only when stale.
 */
#include "meta/runtime/StringFast.h"

#include <algorithm>
#include <cstring>

#include "eng/core/Format.h"

namespace meta {

StringFast::StringFast(std::size_t initialCapacity) : m_buffer(initialCapacity), m_charsCapacity(initialCapacity) {
    m_isStringGenerated = true;  // the cached text "" matches the empty buffer
}

StringFast& StringFast::Clear() {
    m_bufferPos = 0;
    m_isStringGenerated = false;
    return *this;
}

void StringFast::Reserve(std::size_t needed) {
    if (needed <= m_charsCapacity) return;
    // At least doubles, so repeated short appends seldom reallocate: from 32, a need of 33 gives
    // 64 and a need of 100 gives 100.
    m_charsCapacity = std::max(needed, m_charsCapacity * 2);
    m_buffer.resize(m_charsCapacity);
}

StringFast& StringFast::Append(std::string_view text) {
    Reserve(m_bufferPos + text.size());
    if (!text.empty()) std::memcpy(m_buffer.data() + m_bufferPos, text.data(), text.size());
    m_bufferPos += text.size();
    m_isStringGenerated = false;
    return *this;
}

StringFast& StringFast::Append(char character) { return Append(std::string_view(&character, 1)); }

StringFast& StringFast::AppendInteger(bool negative, unsigned long long magnitude) {
    char digits[24];
    std::size_t count = 0;
    // Digits come out lowest first and are reversed below, so -120 is gathered as "021-". The body
    // runs before its test so that zero still writes one digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits[count++] = '-';
    std::reverse(digits, digits + count);
    return Append(std::string_view(digits, count));
}

StringFast& StringFast::Append(double value) { return Append(std::string_view(eng::Format("{0}", value))); }

StringFast& StringFast::Append(float value) { return Append(std::string_view(eng::Format("{0}", value))); }

const std::string& StringFast::ToString() {
    if (!m_isStringGenerated) {
        m_stringGenerated.assign(m_buffer.data(), m_bufferPos);
        m_isStringGenerated = true;
    }
    return m_stringGenerated;
}

}  // namespace meta
