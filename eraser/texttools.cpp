// SPDX-License-Identifier: MIT
#include "texttools.h"

// Formats bytes and integers as upper-case hex text; BytesToHex passes each byte to HexDigit
// twice, and the mask there drops the bits above the low four.
char HexDigit(uint8_t value)
{
    return "0123456789ABCDEF"[value & 0x0F];
}

QString BytesToHex(std::span<const uint8_t> bytes)
{
    // Left uninitialized because the loop writes exactly three characters per byte.
    QString text(qsizetype(bytes.size() * 3), Qt::Uninitialized);
    QChar *out = text.data();
    for (uint8_t byte : bytes) {
        *out++ = QLatin1Char(HexDigit(byte >> 4));
        *out++ = QLatin1Char(HexDigit(byte));
        *out++ = QLatin1Char(' ');
    }
    return text;
}

QString IntToHex(uint32_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}
