// SPDX-License-Identifier: MIT
#pragma once

// The setup guide's window for the plain Qt yardsticks (BOARD_PHOTO names
// the photograph, BOARD_PHOTO_2X its rendition for scaled screens), so that
// each shows the same window.
#include "dialogface.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

// The setup guide's main window as the user first sees it, complete: the
// menu bar, the header line (left out when withHeader is false, as the
// guide's window is before its header comes) and the board photograph
// centred on white below it.
struct MinimalGuideWindow
{
    QMainWindow window;
    QLabel *header = nullptr;
    QLabel *photograph = nullptr;

    explicit MinimalGuideWindow(bool withHeader)
    {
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
        if (withHeader) {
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
        photograph = new QLabel;
        photograph->setAlignment(Qt::AlignCenter);
        // On a scaled screen the rendition at twice the size, as the guide
        // shows it; Qt reads the @2x in its name as a device pixel ratio of 2.
        const bool scaled = qApp->devicePixelRatio() > 1.0;
        photograph->setPixmap(QPixmap(scaled ? QStringLiteral(BOARD_PHOTO_2X) : QStringLiteral(BOARD_PHOTO)));
        layout->addWidget(photograph, 1);
        window.setCentralWidget(page);
    }
};
