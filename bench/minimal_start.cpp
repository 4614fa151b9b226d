// SPDX-License-Identifier: MIT
// The yardstick: a minimal Qt program opening the setup guide's window as
// the user first sees it, complete: the same menu bar in the same dialog
// face, the header line in the same face, the board photograph decoded by
// Qt and centred on white, maximised (bench/minimalwindow.h). It ends when
// that window is painted, which it is in one pass.
#include "firstpaint.h"
#include "minimalwindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UseDialogFace();
    // Counted to the photograph (BENCH_END=photograph), it shows what the
    // guide shows then: the window before its header line.
    MinimalGuideWindow guide(kSettingsLook, qgetenv("BENCH_END") != "photograph");
    QLabel *header = guide.header;
    QuitAfterCompleteWindow quit(guide.photograph, [header]() -> QWidget * { return header; });
    guide.window.showMaximized();
    return app.exec();
}
