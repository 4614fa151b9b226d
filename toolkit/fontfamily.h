// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

// The font to ask for in place of a name that the window descriptions use.
// The classic Windows names map to free fonts that the project installs:
// MS Sans Serif to Liberation Sans (the metrics of Arial), Tahoma and
// Verdana to DejaVu Sans (of the same open, wide design). Liberation Sans
// runs wider than MS Sans Serif, so it is narrowed until text that fitted a
// classic control fits ours. Naming an installed family outright also
// spares Qt a search for fallbacks at every first use of a size. Any other
// name is asked for as it is.
QFont InstalledFont(const QString &name);
