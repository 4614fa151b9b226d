// SPDX-License-Identifier: MIT
#include "library.h"

#include <cerrno>
#include <dlfcn.h>
#include <link.h>

// Puts library calls in the Windows style on top of the dynamic loader: the handle from dlopen
// serves as the HMODULE for the other calls, and failures are read back through dlerror or errno.
QString LibraryFileName(const QString &name)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        base.chop(4);
    return QStringLiteral("lib") + base.toLower() + QStringLiteral(".so");
}

HMODULE LoadLibrary(const QString &name)
{
    // RTLD_NOW resolves undefined symbols at once, so a missing function fails the load instead of
    // a later call.
    return dlopen(LibraryFileName(name).toLocal8Bit().constData(), RTLD_NOW);
}

void *GetProcAddress(HMODULE library, const char *entryPoint)
{
    return library ? dlsym(library, entryPoint) : nullptr;
}

QString LibraryError()
{
    const char *error = dlerror();
    return error ? QString::fromLocal8Bit(error) : QString();
}

QString GetModuleFileName(HMODULE library)
{
    link_map *map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return QString();
    return QString::fromLocal8Bit(map->l_name);
}

void FreeLibrary(HMODULE library)
{
    if (library)
        dlclose(library);
}

uint32_t GetLastError()
{
    return uint32_t(errno);
}
