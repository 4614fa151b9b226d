// SPDX-License-Identifier: MIT
#include "picture.h"

#include "jpegdecoder.h"
#include "jpegimage.h"

#include <QFile>

#include <future>
#include <map>

namespace {
QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EJPEGError("Cannot open " + fileName.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

// Decodings started by DecodeAhead and not yet taken, by file name. Should
// one never be taken, its worker is waited for when the program ends.
std::map<QString, std::future<QImage>> &DecodedAhead()
{
    static std::map<QString, std::future<QImage>> pending;
    return pending;
}
} // namespace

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
    auto ahead = DecodedAhead().extract(fileName);
    QImage decoded = ahead ? ahead.mapped().get() : DecodeJpeg(ReadFile(fileName));
    SetGraphic(std::make_unique<TJPEGImage>(std::move(decoded)));
}

void TPicture::DecodeAhead(const QString &fileName)
{
    // The file is read here: a QFile on the worker would be Qt's first
    // object there and make that thread the one Qt takes for its main one.
    // A file that cannot be read is left to LoadFromFile to report.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    DecodedAhead().insert_or_assign(fileName, std::async(std::launch::async, DecodeJpeg, file.readAll()));
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
