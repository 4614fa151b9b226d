// SPDX-License-Identifier: MIT
// The yardstick for pcisetup's start: a minimal Qt program opening what
// pcisetup shows at start with one card found, complete: the guide's main
// window (bench/minimalwindow.h) with pcisetup's menus, header line and card
// photograph, maximised, and over it the installed-cards window as
// measured under X: client area 305 × 122 at the same place, staying on top, titled "PCI-AD8 Cards installed", a read-only memo
// (0, 0, 305 × 89, vertical scroll bar, DejaVu Sans 10 pt bold) with the one
// card's line, and "Close" (115, 97, 73 × 25) holding the focus. It ends
// when both are painted, which each is in one pass.
#include "firstpaint.h"
#include "minimalwindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {
const MinimalGuideLook kPciLook{
    {{"&File", {"Display PCI-AD8 Cards Installed", "&Exit"}},
     {"&Calibration", {"&A/D Calibration"}},
     {"&Options", {"&Analog Inputs"}},
     {"&Help", {"H&ow to use this program", "&Technical Support"}}},
    "PCI-AD8 Series Settings Program", PCI_PHOTO, PCI_PHOTO_2X};

// The installed-cards window, listing one card, owned by the main window as
// pcisetup's is. openbox places pcisetup's, shown once the maximised main
// window is mapped, with its client area at 320, 279 on the 1280 × 1024
// screen; this one would be mapped first and go to the free top left
// corner, over the menus, so it asks for pcisetup's place (its frame's
// corner, the frame being 1 pixel wide with a 19 pixel title bar).
struct MinimalCardsWindow
{
    QWidget window;
    QPushButton *close = nullptr;

    explicit MinimalCardsWindow(QWidget *owner) : window(owner, Qt::Window | Qt::WindowStaysOnTopHint)
    {
        window.setWindowTitle(QStringLiteral("PCI-AD8 Cards installed"));
        window.resize(305, 122);
        window.move(319, 259);
        auto *memo = new QPlainTextEdit(&window);
        memo->setGeometry(0, 0, 305, 89);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->document()->setDocumentMargin(1);
        QFont face(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
        face.setStretch(QFont::Unstretched);
        memo->setFont(face);
        memo->setPlainText(QStringLiteral("Card 1: KORVAN PCI-AD8, 8 analog inputs"));
        close = new QPushButton(QStringLiteral("Close"), &window);
        close->setGeometry(115, 97, 73, 25);
        close->setFocus();
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UseDialogFace();
    MinimalGuideWindow guide(kPciLook, true);
    MinimalCardsWindow cards(&guide.window);
    QLabel *header = guide.header;
    QPushButton *close = cards.close;
    QuitAfterCompleteWindow quit(guide.photograph, {[header]() -> QWidget * { return header; },
                                                    [close]() -> QWidget * { return close; }});
    guide.window.showMaximized();
    cards.window.show();
    return app.exec();
}
