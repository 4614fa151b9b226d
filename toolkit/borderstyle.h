// SPDX-License-Identifier: MIT
#pragma once

// Whether a control draws a one-pixel outline round itself.
enum class TBorderStyle { bsNone, bsSingle };
