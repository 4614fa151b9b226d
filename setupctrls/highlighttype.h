// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The category of a highlight circle; the ordinal is also its popup's Tag.
enum class THighlightType : uint8_t { htOptions, htSettings, htCalibration };

// The caption of the category's menu in the main menu bar ("&Settings"), which
// is also how a popup finds the menu it steps through.
QString CategoryCaption(THighlightType type);
