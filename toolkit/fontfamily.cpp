// SPDX-License-Identifier: MIT
#include "fontfamily.h"

QString InstalledFamily(const QString &name)
{
    static const struct
    {
        QLatin1String classic;
        QLatin1String installed;
    } kFamilies[] = {
        {QLatin1String("MS Sans Serif"), QLatin1String("Liberation Sans")},
        {QLatin1String("Tahoma"), QLatin1String("DejaVu Sans")},
        {QLatin1String("Verdana"), QLatin1String("DejaVu Sans")},
    };
    for (const auto &family : kFamilies)
        if (name.compare(family.classic, Qt::CaseInsensitive) == 0)
            return family.installed;
    return name;
}
