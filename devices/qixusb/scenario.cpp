// SPDX-License-Identifier: MIT
#include "scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace qixusb_sim {
namespace {

// Turns the scenario text into a Scenario, starting from that type's defaults, so a key left out
// keeps its default. ParseScenario cuts the text at each ";" and splits each pair at "=", with
// Trim dropping spaces and tabs around the parts. Numeric keys go through a table that gives each
// its range and a setter; the name, serial and eeprom keys are handled in the loop itself. The
// first bad pair ends the parse with a message and no scenario.
std::string Trim(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Decimal, or hex after "0x"; a leading zero is no octal prefix, so that
// "010" is ten as a reader expects.
bool ParseUnsigned(const std::string &text, uint64_t *value)
{
    // A bare "0x" is too short to count as hex: read as decimal, it stops at the "x" and is
    // refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number, so
    // the first character is checked here.
    if (digits.empty() || !std::isxdigit(static_cast<unsigned char>(digits[0])))
        return false;
    char *end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so a leftover error would
    // refuse a good number.
    errno = 0;
    *value = std::strtoull(digits.c_str(), &end, hex ? 16 : 10);
    return !errno && !*end;
}

bool ParseNumber(const std::string &text, int64_t min, int64_t max, int64_t *value)
{
    const bool negative = !text.empty() && text[0] == '-';
    uint64_t magnitude = 0;
    // With the magnitude capped at the int64_t maximum, neither the cast nor the negation can
    // overflow. A second sign, as in "--5", fails in ParseUnsigned.
    if (!ParseUnsigned(negative ? text.substr(1) : text, &magnitude)
        || magnitude > uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    *value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return *value >= min && *value <= max;
}

constexpr int64_t kU32 = 0xFFFFFFFFll;

// Numeric keys: the range they accept and where the value goes.
struct NumericKey
{
    const char *name;
    int64_t min;
    int64_t max;
    // Called only after the range check, so min and max must stay within what the target field can
    // hold.
    void (*store)(Scenario &, int64_t);
};
constexpr NumericKey kNumericKeys[] = {
    {"devices", 0, 64, [](Scenario &s, int64_t v) { s.devices = int(v); }},
    {"fault", 1, kU32, [](Scenario &s, int64_t v) { s.fault = uint32_t(v); }},
    {"pid", 0, kU32, [](Scenario &s, int64_t v) { s.productId = uint32_t(v); }},
    {"mode", 0, 255, [](Scenario &s, int64_t v) { s.mode = uint8_t(v); }},
    {"readerror", 1, kU32, [](Scenario &s, int64_t v) { s.readError = uint32_t(v); }},
    {"shortread", 0, 8192, [](Scenario &s, int64_t v) { s.shortRead = uint32_t(v); }},
    {"unplugafter", 0, std::numeric_limits<int64_t>::max(), [](Scenario &s, int64_t v) { s.unplugAfter = v; }},
    {"namelen", -kU32, kU32, [](Scenario &s, int64_t v) { s.nameLength = v; }},
    {"appearafter", 0, 1000000, [](Scenario &s, int64_t v) { s.appearAfter = v; }},
    {"writeprotect", 0, 1, [](Scenario &s, int64_t v) { s.writeProtect = v != 0; }},
};

} // namespace

std::optional<Scenario> ParseScenario(const std::string &text, std::string *error)
{
    Scenario scenario;
    auto fail = [error](const std::string &message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    size_t start = 0;
    // The last pair has no ";" after it: end is then the text's size and start moves one past it,
    // which ends the loop. An empty text gives one empty pair, which is skipped.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string pair = Trim(text.substr(start, end - start));
        start = end + 1;
        if (pair.empty())
            continue;
        // Only the first "=" splits, so "name=A=B" sets the name to "A=B".
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            return fail("\"" + pair + "\" is not key=value");
        const std::string key = Trim(pair.substr(0, equals));
        const std::string value = Trim(pair.substr(equals + 1));
        const std::string bad = "bad value for " + key + ": \"" + value + "\"";

        const auto numericKey = std::find_if(std::begin(kNumericKeys), std::end(kNumericKeys),
                                             [&key](const NumericKey &k) { return key == k.name; });

        if (numericKey != std::end(kNumericKeys)) {
            int64_t number = 0;
            if (!ParseNumber(value, numericKey->min, numericKey->max, &number))
                return fail(bad);
            // A repeated key is no error: the later value replaces the earlier one.
            numericKey->store(scenario, number);
        } else if (key == "name") {
            // At most 259 characters, which with a terminating zero fill a buffer of
            // QIXUSB_NAME_BUFFER.
            if (value.size() >= 260)
                return fail(bad);
            scenario.name = value;
        } else if (key == "serial") {
            if (!ParseUnsigned(value, &scenario.serial))
                return fail(bad);
        } else if (key == "eeprom") {
            if (value.empty())
                return fail(bad);
            scenario.eepromPath = value;
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    return scenario;
}

} // namespace qixusb_sim
