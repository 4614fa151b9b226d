// SPDX-License-Identifier: MIT
#pragma once

// Whether the user's last press was a key rather than a mouse button, for
// the whole application: a window activated by F6 or by a click gives its
// focus with the same reason, and only the keyboard user wants to see or
// hear where the focus went. Watching starts at the first call of either
// function (and again for a new application object); before any press the
// answer is no.
void WatchLastInput();
bool KeyWasLastInput();
