// SPDX-License-Identifier: MIT
// blanko's yardstick: a plain Qt window of the size and kind of blanko's,
// in the same dialog face, centred on the screen: a memo with the device's
// lines and the Plug & Play note on the left; on the right four check boxes,
// a group of three radio buttons, two buttons beside a bevel's gap and a
// hidden debug memo; a status bar along the bottom. The places are those of
// blanko's window as measured under Xvfb. It ends when the window is
// painted, which it is in one pass, as bench/blanko_start.cpp does.
#include "firstpaint.h"
#include "dialogface.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>

namespace {
QPlainTextEdit *Memo(QWidget *parent, const QRect &bounds)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setGeometry(bounds);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QPushButton *Button(const char *caption, QWidget *parent, const QRect &bounds)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(bounds);
    return button;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UseDialogFace();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Blanko (simulated)"));
    window.resize(446, 402);

    Memo(&window, {0, 0, 184, 383})
        ->setPlainText(QStringLiteral("Found USB-DA12-4A (simulated)\nSN: 40E1-C2A3-5B7D-9F08\n"
                                      "EEPROM Mode: C2 (firmware)\n\nThe Plug & Play region consists of \n"
                                      "8 bytes. If erased the unit will \ncease functioning. If these 8 bytes \n"
                                      "had been modified, the unit would \nnot work \"correctly\", so it is \n"
                                      "unlikely necessary to erase.\n"));
    auto *right = new QWidget(&window);
    right->setGeometry(184, 0, 262, 383);
    int top = 8;
    for (const char *caption : {"&Plug && Play (CAUTION)", "&Bulk Area (Recommended)",
                                "&Serial Number (Not Recommended)", "&User Area (Recommended)"}) {
        auto *box = new QCheckBox(QString::fromLatin1(caption), right);
        box->setGeometry(8, top, 246, 24);
        box->setChecked(top == 32 || top == 80);
        top += 24;
    }
    auto *group = new QGroupBox(QStringLiteral("DAC Calibration Area"), right);
    group->setGeometry(8, 104, 246, 72);
    top = 20;
    for (const char *caption : {"Unchanged", "Quick Erase, Device Nonfunctional", "Slow Uncalibrate (Recommended)"}) {
        auto *radio = new QRadioButton(QString::fromLatin1(caption), group);
        radio->setGeometry(11, top, 224, 16);
        radio->setChecked(top == 52);
        top += 16;
    }
    QPushButton *erase = Button("Erase Checked Regions", right, {8, 176, 246, 24});
    Memo(right, {0, 216, 262, 127})->hide();
    QPushButton *close = Button("Close", right, {8, 351, 73, 24});
    Button("Display contents of EEPROM", right, {89, 351, 165, 24});
    auto *status = new QStatusBar(&window);
    status->setGeometry(0, 383, 446, 19);

    QuitAfterCompleteWindow quit(erase, [close]() -> QWidget * { return close; });
    window.move(window.screen()->availableGeometry().center() - QPoint(224, 213));
    window.show();
    return app.exec();
}
