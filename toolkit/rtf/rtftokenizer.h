// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

// One piece of RTF source: a brace, a control word or symbol, a hex-escaped
// byte, or a run of literal text bytes.
struct TRtfToken
{
    enum Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };

    Kind kind = End;
    QByteArrayView word;       // ControlWord: its letters, at most 32 of them
    bool hasParameter = false; // ControlWord: a number followed the letters
    int parameter = 0;         // ControlWord: the number, saturated to int
    char symbol = 0;           // ControlSymbol: the character after the backslash
    unsigned char byte = 0;    // HexByte: the value of \'hh
    QByteArrayView text;       // Text: literal bytes, never empty
};

// Splits RTF source into tokens in one pass. Line breaks in the source are
// not text and are dropped; the space that ends a control word is eaten; the
// data after \binN is skipped. Truncated escapes at the end yield nothing, so
// any input, however damaged, ends in End after at most one token per byte.
class TRtfTokenizer
{
public:
    explicit TRtfTokenizer(QByteArrayView rtf) : m_rtf(rtf) {}

    TRtfToken Next();

private:
    TRtfToken ReadControl();
    TRtfToken ReadControlWord();
    int ReadParameter(bool &present);
    bool AtEnd() const { return m_pos >= m_rtf.size(); }
    char Peek() const { return m_rtf[m_pos]; }

    QByteArrayView m_rtf;
    qsizetype m_pos = 0;
};
