// SPDX-License-Identifier: MIT
#include "accessibletext.h"

// Drops each "&" that has a character after it and keeps that character: "A&&B" gives "A&B", while
// a trailing "&" stays.
QString WithoutAccelerator(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}
