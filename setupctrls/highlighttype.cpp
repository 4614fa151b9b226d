// SPDX-License-Identifier: MIT
#include "highlighttype.h"

QString CategoryCaption(THighlightType type)
{
    switch (type) {
    case THighlightType::htOptions:
        return QStringLiteral("&Options");
    case THighlightType::htSettings:
        return QStringLiteral("&Settings");
    case THighlightType::htCalibration:
        return QStringLiteral("&Calibration");
    }
    // A value outside the enumeration names no category menu.
    return QString();
}
