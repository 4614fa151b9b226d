// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

// Button sets and answers, numbered as the programs know them.
constexpr int MB_OK = 0;
constexpr int MB_OKCANCEL = 1;
constexpr int MB_YESNO = 4;
constexpr int MB_RETRYCANCEL = 5;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct TMessageBoxRequest
{
    QString text;
    QString caption;
    int buttons = MB_OK;
};

// A modal box with no owner window and no icon; returns the pressed button,
// or the cancelling answer when the box is closed.
int MessageBox(const QString &text, const QString &caption, int buttons);

// Lets tests answer boxes by script; an empty function shows real boxes again.
using TMessageBoxAnswerer = std::function<int(const TMessageBoxRequest &request)>;
void SetMessageBoxAnswerer(TMessageBoxAnswerer answerer);
