// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The command line of a small tool that takes only positional arguments.
// "-h" and "--help" ask for the usage; any other argument that starts with
// "-" is an option the tool does not know and is refused rather than taken
// for a file name; "--" ends the options, so that a file may be named "-x"
// (or "-", which names a file here too, not standard output).
class ToolArguments
{
public:
    enum class Verdict { Run, Help, Refuse };

    // Reads the arguments after the program's name; the tool takes least to
    // most positional arguments.
    ToolArguments(const QStringList &arguments, int least, int most);
    ToolArguments(int argc, char *argv[], int least, int most);

    Verdict Outcome() const { return outcome; }
    // The positional arguments, for Run.
    const QStringList &Positional() const { return positional; }
    // Why the command line was refused, for Refuse.
    const QString &Problem() const { return problem; }
    // Refuses a command line whose options are fine but whose arguments the
    // tool cannot use, such as a name it does not know.
    void Refuse(const QString &why);
    // Prints the synopsis and the description on standard output after
    // --help, and the problem and the synopsis on standard error after a
    // refusal; returns the program's exit status: 0 after --help, 2 after a
    // refusal. The synopsis is one line without its end; the description
    // ends with a line end.
    int Answer(const char *program, const char *synopsis, const char *description) const;

private:
    Verdict outcome = Verdict::Run;
    QStringList positional;
    QString problem;
};
