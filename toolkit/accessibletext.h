// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A caption as a screen reader should say it: "&" before a letter marks the
// keyboard accelerator and goes; "&&" stands for one "&".
QString WithoutAccelerator(const QString &caption);
