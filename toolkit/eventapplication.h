// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// The Qt application under the toolkit: every event, menu command and timer
// tick passes through notify(), which is where an error thrown by a handler is
// caught and shown in the standard error box instead of ending the program.
class TEventApplication : public QApplication
{
public:
    TEventApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
