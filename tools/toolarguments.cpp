// SPDX-License-Identifier: MIT
#include "toolarguments.h"

#include <cstdio>

namespace {
QStringList AfterProgramName(int argc, char *argv[])
{
    QStringList arguments;
    // Counting from 1 skips the program's name; an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
} // namespace

ToolArguments::ToolArguments(const QStringList &arguments, int least, int most)
{
    // True until the first "--", which is dropped itself; "-- -x --" therefore yields the
    // positionals "-x" and "--".
    bool options = true;
    for (const QString &argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
            // Help wins over everything else on the line: whoever asks for
            // it is unsure of the rest.
            outcome = Verdict::Help;
            positional.clear();
            problem.clear();
            return;
        } else if (options && argument.startsWith(QLatin1Char('-'))) {
            // The first unknown option is the one reported. The scan goes on regardless, since a
            // later --help still overrides the refusal.
            if (problem.isEmpty())
                problem = QStringLiteral("unknown option \"%1\"").arg(argument);
        } else {
            positional << argument;
        }
    }
    // An unknown option takes precedence over a wrong count. With least and most both 2, one name
    // is too few and three are too many.
    if (problem.isEmpty() && positional.size() < least)
        problem = QStringLiteral("too few arguments");
    if (problem.isEmpty() && positional.size() > most)
        problem = QStringLiteral("too many arguments");
    if (!problem.isEmpty())
        Refuse(problem);
}

ToolArguments::ToolArguments(int argc, char *argv[], int least, int most)
    : ToolArguments(AfterProgramName(argc, argv), least, most)
{
}

void ToolArguments::Refuse(const QString &why)
{
    outcome = Verdict::Refuse;
    // The constructor passes problem itself as why, so problem must not be cleared before this
    // assignment.
    problem = why;
    positional.clear();
}

int ToolArguments::Answer(const char *program, const char *synopsis, const char *description) const
{
    if (outcome == Verdict::Help) {
        std::printf("usage: %s %s\n%s", program, synopsis, description);
        return 0;
    }
    // Every verdict but Help ends here, so callers check for Run first.
    std::fprintf(stderr, "%s: %s\nusage: %s %s\n", program, qPrintable(problem), program, synopsis);
    return 2;
}
