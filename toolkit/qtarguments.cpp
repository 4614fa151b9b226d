// SPDX-License-Identifier: MIT
#include "qtarguments.h"

namespace {
// Builds an argument array that borrows its strings: argv's own and the buffer of m_platform,
// which must therefore stay unchanged.
char kPlatformOption[] = "-platform";
} // namespace

TQtArguments::TQtArguments(int argc, char **argv, const QByteArray &platform) : m_platform(platform)
{
    for (int index = 0; index < argc; ++index) {
        m_values.push_back(argv[index]);
        if (index == 0 && !m_platform.isEmpty()) {
            m_values.push_back(kPlatformOption);
            m_values.push_back(m_platform.data());
        }
    }
    // Counted before the terminator: two arguments plus a platform give 4, in five slots.
    m_count = int(m_values.size());
    m_values.push_back(nullptr);
}
