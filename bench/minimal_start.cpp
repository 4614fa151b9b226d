// SPDX-License-Identifier: MIT
// The yardstick: a minimal Qt program opening the setup guide's window as
// the user first sees it (the same menu bar, the board photograph decoded by
// Qt and centred, maximised), ending after its first paint.
#include "firstpaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    bar->addMenu(QStringLiteral("&Settings"))->addAction(QStringLiteral("&Pull-Up Configuration"));
    QMenu *options = bar->addMenu(QStringLiteral("&Options"));
    for (const char *entry : {"&USB Connector", "&Digital Connector", "&LED Light"})
        options->addAction(QString::fromLatin1(entry));
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("H&ow to use this program"));
    help->addAction(QStringLiteral("&Technical Support"));
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(QStringLiteral(BOARD_PHOTO)));
    window.setCentralWidget(label);
    QuitAfterSettledPaint quit(label);
    window.showMaximized();
    return app.exec();
}
