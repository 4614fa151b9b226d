// SPDX-License-Identifier: MIT
#include "picture.h"

#include "jpegdecoder.h"
#include "jpegimage.h"

#include <QFile>

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    m_graphic = std::move(graphic);
    if (m_graphic)
        m_graphic->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Assign(const TPicture &other)
{
    if (&other == this)
        return;
    SetGraphic(other.m_graphic ? other.m_graphic->Clone() : nullptr);
}

void TPicture::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EJPEGError("Cannot open " + fileName.toStdString() + ": " + file.errorString().toStdString());
    auto image = std::make_unique<TJPEGImage>();
    image->LoadFromData(file.readAll());
    SetGraphic(std::move(image));
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
