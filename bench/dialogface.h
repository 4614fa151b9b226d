// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QFont>

// The dialog face, 11 pixels narrowed to 96 %, for the whole application:
// the face that our windows end up with, named by family, so that a plain Qt
// yardstick shows what it stands for in the same face.
inline void UseDialogFace()
{
    QFont dialog(QStringLiteral("Liberation Sans"));
    dialog.setPixelSize(11);
    dialog.setStretch(96);
    QApplication::setFont(dialog);
}
