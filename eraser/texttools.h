// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <span>

// The upper-case hex digit of the lowest four bits.
char HexDigit(uint8_t value);
// Two upper-case hex digits and one space per byte, in order: three
// characters a byte, no address column, no line breaks.
QString BytesToHex(std::span<const uint8_t> bytes);
// Upper-case hex with at least the given number of digits.
QString IntToHex(uint32_t value, int digits);
