// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// Libraries loaded by name at run time. Names are given as the programs know
// them ("QIXUSB.dll") and mapped to the shared object here (libqixusb.so),
// found through the program's run path.
using HMODULE = void *;

QString LibraryFileName(const QString &name);
// Returns nullptr when the library cannot be loaded.
HMODULE LoadLibrary(const QString &name);
// Returns nullptr when the library lacks the entry point.
void *GetProcAddress(HMODULE library, const char *entryPoint);
// Why the last LoadLibrary or GetProcAddress of this thread failed, in the
// loader's words. Reading it forgets it: ask straight after the failure.
QString LibraryError();
// The file the library was loaded from, as the loader found it.
QString GetModuleFileName(HMODULE library);
void FreeLibrary(HMODULE library);

// The calling thread's last-error code, as the last failing library call left it.
uint32_t GetLastError();
