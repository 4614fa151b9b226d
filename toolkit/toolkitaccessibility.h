// SPDX-License-Identifier: MIT
#pragma once

// Gives the toolkit's windows and radio buttons the accessible interfaces a
// screen reader expects: a form is a window (the application's main form a
// frame, every other form a dialog) named by its caption, and a radio button
// is a radio button, although it does its own exclusion. Forms, panels and
// status bars list only the controls a user can meet: not hidden ones, nor
// empty labels. Only registers a factory: nothing is built until a screen
// reader asks.
void InstallToolkitAccessibility();
