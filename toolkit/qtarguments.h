// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <vector>

// The program's command line as handed to the Qt application: the program's
// own arguments, with "-platform NAME" put before them when a platform was
// chosen. Qt takes the last -platform it finds, so one that the user typed
// still wins. Qt refers to the count and the vector for as long as the
// application lives and takes out the options it understands, so this
// outlives the application and is never copied.
class TQtArguments
{
public:
    TQtArguments(int argc, char **argv, const QByteArray &platform);
    TQtArguments(const TQtArguments &) = delete;
    TQtArguments &operator=(const TQtArguments &) = delete;

    int &Count() { return m_count; }
    // Ends in a null pointer, as a C program's argv does.
    char **Values() { return m_values.data(); }

private:
    QByteArray m_platform;
    int m_count = 0;
    std::vector<char *> m_values;
};
