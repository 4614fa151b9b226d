// SPDX-License-Identifier: MIT
#include "rtftokenizer.h"

#include <algorithm>
#include <climits>

namespace {
// Control words are at most 32 letters long; longer runs of letters are
// still read whole but named by their first 32, which matches no known word.
constexpr qsizetype MaxWordLength = 32;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

TRtfToken TRtfTokenizer::Next()
{
    TRtfToken token;
    while (!AtEnd()) {
        const char c = Peek();
        if (IsLineBreak(c)) {
            ++m_pos;
            continue;
        }
        if (c == '{' || c == '}') {
            ++m_pos;
            token.kind = c == '{' ? TRtfToken::GroupStart : TRtfToken::GroupEnd;
            return token;
        }
        if (c == '\\') {
            ++m_pos;
            token = ReadControl();
            if (token.kind != TRtfToken::End)
                return token;
            continue; // a damaged escape yields nothing; read on after it
        }
        const qsizetype start = m_pos;
        while (!AtEnd() && Peek() != '{' && Peek() != '}' && Peek() != '\\' && !IsLineBreak(Peek()))
            ++m_pos;
        token.kind = TRtfToken::Text;
        token.text = m_rtf.sliced(start, m_pos - start);
        return token;
    }
    return token;
}

TRtfToken TRtfTokenizer::ReadControl()
{
    TRtfToken token;
    if (AtEnd())
        return token;
    const char c = Peek();
    if (IsLetter(c))
        return ReadControlWord();
    ++m_pos;
    if (c != '\'') {
        token.kind = TRtfToken::ControlSymbol;
        token.symbol = c;
        return token;
    }
    // \'hh wants two hex digits; fewer make the escape void, and the
    // digits that were there are consumed with it.
    int value = 0;
    int digits = 0;
    while (digits < 2 && !AtEnd() && HexValue(Peek()) >= 0) {
        value = value * 16 + HexValue(Peek());
        ++m_pos;
        ++digits;
    }
    if (digits == 2) {
        token.kind = TRtfToken::HexByte;
        token.byte = static_cast<unsigned char>(value);
    }
    return token;
}

TRtfToken TRtfTokenizer::ReadControlWord()
{
    TRtfToken token;
    token.kind = TRtfToken::ControlWord;
    const qsizetype start = m_pos;
    while (!AtEnd() && IsLetter(Peek()))
        ++m_pos;
    token.word = m_rtf.sliced(start, std::min(m_pos - start, MaxWordLength));
    token.parameter = ReadParameter(token.hasParameter);
    if (!AtEnd() && Peek() == ' ')
        ++m_pos; // the delimiter belongs to the control word, not to the text
    if (token.word == "bin" && token.parameter > 0)
        m_pos += std::min<qsizetype>(token.parameter, m_rtf.size() - m_pos);
    return token;
}

int TRtfTokenizer::ReadParameter(bool &present)
{
    const bool negative = m_pos + 1 < m_rtf.size() && Peek() == '-' && IsDigit(m_rtf[m_pos + 1]);
    if (negative)
        ++m_pos;
    present = !AtEnd() && IsDigit(Peek());
    // Every digit is read, but the value stops growing once it is past the
    // range of int, so that \fs99999999999999999 is merely a large size.
    long long value = 0;
    while (!AtEnd() && IsDigit(Peek())) {
        if (value <= INT_MAX)
            value = value * 10 + (Peek() - '0');
        ++m_pos;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
