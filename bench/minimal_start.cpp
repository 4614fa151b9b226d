// SPDX-License-Identifier: MIT
// The yardstick: a minimal Qt program opening the setup guide's window as
// the user first sees it, complete: the same menu bar in the same dialog
// face, the header line in the same face, the board photograph decoded by
// Qt and centred on white, maximised. It ends when that window is painted,
// which it is in one pass. Plain Qt: it names the faces that the guide's
// windows end up with, by family.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The dialog face: 11 pixels, narrowed to 96 %.
    QFont dialog(QStringLiteral("Liberation Sans"));
    dialog.setPixelSize(11);
    dialog.setStretch(96);
    QApplication::setFont(dialog);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Setup"));
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    bar->addMenu(QStringLiteral("&Settings"))->addAction(QStringLiteral("&Pull-Up Configuration"));
    QMenu *options = bar->addMenu(QStringLiteral("&Options"));
    for (const char *entry : {"&USB Connector", "&Digital Connector", "&LED Light"})
        options->addAction(QString::fromLatin1(entry));
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("H&ow to use this program"));
    help->addAction(QStringLiteral("&Technical Support"));

    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Counted to the photograph (BENCH_END=photograph), it shows what the
    // guide shows then: the window before its header line.
    QLabel *header = nullptr;
    if (qgetenv("BENCH_END") != "photograph") {
        header = new QLabel(QStringLiteral("USB-RV2096 Series Settings Program"));
        header->setAlignment(Qt::AlignCenter);
        QFont face(QStringLiteral("DejaVu Sans"), 18, QFont::Bold);
        face.setStretch(QFont::Unstretched); // not narrowed like the dialog face
        header->setFont(face);
        QPalette black = header->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        header->setPalette(black);
        layout->addWidget(header);
    }
    auto *photograph = new QLabel;
    photograph->setAlignment(Qt::AlignCenter);
    photograph->setPixmap(QPixmap(QStringLiteral(BOARD_PHOTO)));
    layout->addWidget(photograph, 1);
    window.setCentralWidget(page);

    QuitAfterCompleteWindow quit(photograph, [header]() -> QWidget * { return header; });
    window.showMaximized();
    return app.exec();
}
