// SPDX-License-Identifier: MIT
#pragma once

// A setup guide's window for the plain Qt yardsticks, so that each shows the
// same window as the guide it stands for.
#include "dialogface.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

#include <vector>

// One menu of the bar and its entries, in order.
struct MinimalMenu
{
    const char *title;
    std::vector<const char *> entries;
};

// What tells one guide's window from another's: its menus, its header line
// and its photograph with the rendition for scaled screens.
struct MinimalGuideLook
{
    std::vector<MinimalMenu> menus;
    const char *header;
    const char *photo;
    const char *photo2x;
};

// A setup guide's main window as the user first sees it, complete: the
// menu bar, the header line (left out when withHeader is false, as the
// guide's window is before its header comes) and the board photograph
// centred on white below it.
struct MinimalGuideWindow
{
    QMainWindow window;
    QLabel *header = nullptr;
    QLabel *photograph = nullptr;

    MinimalGuideWindow(const MinimalGuideLook &look, bool withHeader)
    {
        window.setWindowTitle(QStringLiteral("Setup"));
        QMenuBar *bar = window.menuBar();
        for (const MinimalMenu &menu : look.menus) {
            QMenu *added = bar->addMenu(QString::fromLatin1(menu.title));
            for (const char *entry : menu.entries)
                added->addAction(QString::fromLatin1(entry));
        }

        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette white = page->palette();
        white.setColor(QPalette::Window, Qt::white);
        page->setPalette(white);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (withHeader) {
            header = new QLabel(QString::fromLatin1(look.header));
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
        photograph->setPixmap(QPixmap(QString::fromLatin1(scaled ? look.photo2x : look.photo)));
        layout->addWidget(photograph, 1);
        window.setCentralWidget(page);
    }
};

// The USB-RV2096 guide, settings (BOARD_PHOTO names its photograph,
// BOARD_PHOTO_2X the rendition).
#ifdef BOARD_PHOTO
inline const MinimalGuideLook kSettingsLook{
    {{"&File", {"&Exit"}},
     {"&Settings", {"&Pull-Up Configuration"}},
     {"&Options", {"&USB Connector", "&Digital Connector", "&LED Light"}},
     {"&Help", {"H&ow to use this program", "&Technical Support"}}},
    "USB-RV2096 Series Settings Program", BOARD_PHOTO, BOARD_PHOTO_2X};
#endif
