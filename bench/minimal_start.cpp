// SPDX-License-Identifier: MIT
// The yardstick: a minimal Qt program with a menu bar showing the board
// photograph (decoded by Qt) in a maximised window, ending after its paint.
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
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(QStringLiteral(BOARD_PHOTO)));
    window.setCentralWidget(label);
    QuitAfterSettledPaint quit(label);
    window.showMaximized();
    return app.exec();
}
