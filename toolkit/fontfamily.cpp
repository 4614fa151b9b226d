// SPDX-License-Identifier: MIT
#include "fontfamily.h"

namespace {
struct Substitute
{
    QLatin1String classic;
    QLatin1String installed;
    int stretch; // percent of the installed font's width
};
const Substitute kFamilies[] = {
    // At the dialog size (11 pixels) the eraser's explanation lines, broken
    // where MS Sans Serif filled its memo, fill ours at 96%.
    {QLatin1String("MS Sans Serif"), QLatin1String("Liberation Sans"), 96},
    {QLatin1String("Tahoma"), QLatin1String("DejaVu Sans"), QFont::Unstretched},
    {QLatin1String("Verdana"), QLatin1String("DejaVu Sans"), QFont::Unstretched},
};

const Substitute *Find(const QString &name)
{
    for (const Substitute &family : kFamilies)
        if (name.compare(family.classic, Qt::CaseInsensitive) == 0)
            return &family;
    return nullptr;
}
} // namespace

QString InstalledFamily(const QString &name)
{
    const Substitute *family = Find(name);
    return family ? QString(family->installed) : name;
}

QFont InstalledFont(const QString &name)
{
    QFont font(InstalledFamily(name));
    // Set even when unstretched, so that a face never takes the narrowing
    // of the application's font.
    const Substitute *family = Find(name);
    font.setStretch(family ? family->stretch : int(QFont::Unstretched));
    return font;
}
