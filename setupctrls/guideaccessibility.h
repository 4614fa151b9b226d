// SPDX-License-Identifier: MIT
#pragma once

// Gives the board photograph, the highlight circles and the jumper drawing
// accessible interfaces of their own (see accessibleboardimage.h,
// accessiblehighlight.h, accessiblejumper.h). Only registers a factory, once:
// nothing is built until a screen reader asks.
void InstallGuideAccessibility();
