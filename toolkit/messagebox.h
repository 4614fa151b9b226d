// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

// The flag word of a message box: the button set in the low four bits, the
// icon in the next four, the default button in bits 8 and 9, window
// behaviour above.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_TYPEMASK = 0xF;

constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONMASK = 0xF0;

constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int MB_DEFMASK = 0xF00;

constexpr int MB_SETFOREGROUND = 0x10000;
constexpr int MB_TOPMOST = 0x40000;

// Answers: the button that was pressed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What a box with a given flag word shows and how it behaves, worked out
// without showing anything.
struct TMessageBoxLook
{
    std::vector<int> buttons; // answers, left to right
    int defaultAnswer = IDOK; // the button Enter presses
    int escapeAnswer = IDOK;  // the answer for Esc and for closing the box
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool topmost = false;
    bool setForeground = false;
};

// An unknown button set shows OK alone, so that the message is still seen; a
// default button beyond the last one falls back to the first.
TMessageBoxLook MessageBoxLook(int flags);

struct TMessageBoxRequest
{
    QString text;
    QString caption;
    int buttons = MB_OK; // the whole flag word, as given to MessageBox
};

// A modal box with no owner window; returns the answer of the pressed
// button, or the escape answer when the box is closed.
int MessageBox(const QString &text, const QString &caption, int flags);

// Lets tests answer boxes by script; an empty function shows real boxes again.
using TMessageBoxAnswerer = std::function<int(const TMessageBoxRequest &request)>;
void SetMessageBoxAnswerer(TMessageBoxAnswerer answerer);
