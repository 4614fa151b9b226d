// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

// The font family to ask for in place of a name that the window
// descriptions use. The classic Windows names map to free fonts that the
// project installs: MS Sans Serif to Liberation Sans (the metrics of Arial),
// Tahoma and Verdana to DejaVu Sans (of the same open, wide design). Naming
// an installed family outright also spares Qt a search for fallbacks at
// every first use of a size. Any other name is returned as it is.
QString InstalledFamily(const QString &name);
// That family as a font, narrowed where it runs wider than the classic face
// (Liberation Sans against MS Sans Serif), so that text that fitted a
// classic control fits ours.
QFont InstalledFont(const QString &name);
