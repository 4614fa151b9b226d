// SPDX-License-Identifier: MIT
#include "scenario.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace qixusb_sim {
namespace {

std::string Trim(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ParseNumber(const std::string &text, int64_t min, int64_t max, int64_t *value)
{
    if (text.empty())
        return false;
    const bool negative = text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits[0] == '-' || digits[0] == '+')
        return false;
    char *end = nullptr;
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), &end, 0);
    if (errno || *end || magnitude > uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    *value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return *value >= min && *value <= max;
}

bool ParseSerial(const std::string &text, uint64_t *value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char *end = nullptr;
    errno = 0;
    *value = std::strtoull(text.c_str(), &end, 0);
    return !errno && !*end;
}

} // namespace

std::optional<Scenario> ParseScenario(const std::string &text, std::string *error)
{
    Scenario scenario;
    auto fail = [error](const std::string &message) {
        if (error)
            *error = message;
        return std::nullopt;
    };
    constexpr int64_t kU32 = 0xFFFFFFFFll;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string pair = Trim(text.substr(start, end - start));
        start = end + 1;
        if (pair.empty())
            continue;
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            return fail("\"" + pair + "\" is not key=value");
        const std::string key = Trim(pair.substr(0, equals));
        const std::string value = Trim(pair.substr(equals + 1));
        int64_t number = 0;
        auto numeric = [&](int64_t min, int64_t max) { return ParseNumber(value, min, max, &number); };
        const std::string bad = "bad value for " + key + ": \"" + value + "\"";

        if (key == "devices") {
            if (!numeric(0, 64))
                return fail(bad);
            scenario.devices = int(number);
        } else if (key == "fault") {
            if (!numeric(1, kU32))
                return fail(bad);
            scenario.fault = uint32_t(number);
        } else if (key == "pid") {
            if (!numeric(0, kU32))
                return fail(bad);
            scenario.productId = uint32_t(number);
        } else if (key == "name") {
            if (value.size() >= 260)
                return fail(bad);
            scenario.name = value;
        } else if (key == "serial") {
            if (!ParseSerial(value, &scenario.serial))
                return fail(bad);
        } else if (key == "eeprom") {
            if (value.empty())
                return fail(bad);
            scenario.eepromPath = value;
        } else if (key == "mode") {
            if (!numeric(0, 255))
                return fail(bad);
            scenario.mode = uint8_t(number);
        } else if (key == "readerror") {
            if (!numeric(1, kU32))
                return fail(bad);
            scenario.readError = uint32_t(number);
        } else if (key == "shortread") {
            if (!numeric(0, 8192))
                return fail(bad);
            scenario.shortRead = uint32_t(number);
        } else if (key == "unplugafter") {
            if (!numeric(0, std::numeric_limits<int64_t>::max()))
                return fail(bad);
            scenario.unplugAfter = number;
        } else if (key == "namelen") {
            if (!numeric(-kU32, kU32))
                return fail(bad);
            scenario.nameLength = number;
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    return scenario;
}

} // namespace qixusb_sim
