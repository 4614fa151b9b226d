// SPDX-License-Identifier: MIT
#include "fontfamily.h"

QFont InstalledFont(const QString &name)
{
    static const struct
    {
        QLatin1String classic;
        QLatin1String installed;
        int stretch; // percent of the installed font's width
    } kFamilies[] = {
        // At the dialog size (11 pixels) the explanation lines of the
        // eraser, broken where MS Sans Serif filled its memo, fill ours at 96%.
        {QLatin1String("MS Sans Serif"), QLatin1String("Liberation Sans"), 96},
        {QLatin1String("Tahoma"), QLatin1String("DejaVu Sans"), QFont::Unstretched},
        {QLatin1String("Verdana"), QLatin1String("DejaVu Sans"), QFont::Unstretched},
    };
    QFont font(name);
    for (const auto &family : kFamilies)
        if (name.compare(family.classic, Qt::CaseInsensitive) == 0) {
            font.setFamily(family.installed);
            font.setStretch(family.stretch);
        }
    return font;
}
