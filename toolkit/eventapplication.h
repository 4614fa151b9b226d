// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// The Qt application under the toolkit. The toolkit's own dispatch points
// guard the handlers they call; notify() is the last resort for an error
// thrown anywhere else inside an event, which goes to the standard error box
// instead of ending the program.
class TEventApplication : public QApplication
{
public:
    TEventApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
