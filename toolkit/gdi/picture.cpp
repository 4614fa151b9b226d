// SPDX-License-Identifier: MIT
#include "picture.h"

#include "jpegdecoder.h"
#include "jpegimage.h"

#include <QFile>
#include <QGuiApplication>

#include <chrono>
#include <future>
#include <map>
#include <utility>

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

// The decoding DecodeAhead started for fileName, or one made now.
QImage TakeDecoded(const QString &fileName)
{
    auto ahead = DecodedAhead().extract(fileName);
    return ahead ? ahead.mapped().get() : DecodeJpeg(ReadFile(fileName));
}

// A decoding started ahead for a file that was not taken, let go if it is
// done; one still running is left to finish (its future would wait for it).
void DropDecodedAhead(const QString &fileName)
{
    const auto ahead = DecodedAhead().find(fileName);
    if (ahead != DecodedAhead().end() && ahead->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        DecodedAhead().erase(ahead);
}

// The screens' finest device pixel ratio; 1 before there is an application.
qreal ScreenPixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// Files named to DecodeAhead before there was an application, awaiting its
// screens.
QStringList &AwaitingScreens()
{
    static QStringList names;
    return names;
}

// Runs while the application is being made, once it has connected to the
// window system and knows its screens: on a scaled one, the rendition is
// decoded ahead too, meanwhile the rest of the application is set up.
void DecodeRenditionsAhead()
{
    const QStringList names = std::exchange(AwaitingScreens(), {});
    if (ScreenPixelRatio() > 1.0)
        for (const QString &name : names)
            TPicture::DecodeAhead(name);
}

// The file LoadFromFile reads for screens of devicePixelRatio.
QString RenditionFor(const QString &fileName, qreal devicePixelRatio)
{
    const QString fine = TPicture::HighResolutionName(fileName);
    return devicePixelRatio > 1.0 && QFile::exists(fine) ? fine : fileName;
}

// The high-resolution rendition of fileName with its device pixel ratio
// set, or a null image where it cannot be used.
QImage HighResolutionRendition(const QString &fileName)
{
    const QString fineName = TPicture::HighResolutionName(fileName);
    try {
        QImage fine = TakeDecoded(fineName);
        // Everything placed on the picture is placed in the file's pixels,
        // so the rendition must cover exactly the same picture.
        const QSize size = JpegSize(ReadFile(fileName));
        if (fine.size() != 2 * size)
            throw EJPEGError(QStringLiteral("it is %1 x %2 pixels, not twice the %3 x %4 of %5")
                                 .arg(fine.width())
                                 .arg(fine.height())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(fileName)
                                 .toStdString());
        fine.setDevicePixelRatio(2.0);
        return fine;
    } catch (const EJPEGError &error) {
        qWarning("%s not used: %s", qPrintable(fineName), error.what());
        return QImage();
    }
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
    LoadFromFile(fileName, ScreenPixelRatio());
}

void TPicture::LoadFromFile(const QString &fileName, qreal devicePixelRatio)
{
    if (RenditionFor(fileName, devicePixelRatio) != fileName) {
        QImage fine = HighResolutionRendition(fileName);
        if (!fine.isNull()) {
            DropDecodedAhead(fileName);
            SetGraphic(std::make_unique<TJPEGImage>(std::move(fine)));
            return;
        }
    }
    SetGraphic(std::make_unique<TJPEGImage>(TakeDecoded(fileName)));
}

void TPicture::DecodeAhead(const QString &fileName)
{
    if (!QCoreApplication::instance()) {
        if (AwaitingScreens().isEmpty())
            qAddPreRoutine(DecodeRenditionsAhead);
        AwaitingScreens().append(fileName);
    }
    const QString rendition = RenditionFor(fileName, ScreenPixelRatio());
    // The file is read here: a QFile on the worker would be Qt's first
    // object there and make that thread the one Qt takes for its main one.
    // A file that cannot be read is left to LoadFromFile to report.
    QFile file(rendition);
    if (!file.open(QIODevice::ReadOnly))
        return;
    DecodedAhead().insert_or_assign(rendition, std::async(std::launch::async, DecodeJpeg, file.readAll()));
}

QString TPicture::HighResolutionName(const QString &fileName)
{
    // The suffix is what follows the last dot of the file's own name, not
    // of a folder's.
    const qsizetype nameStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart)
        dot = fileName.size();
    return fileName.left(dot) + QLatin1String("@2x") + fileName.mid(dot);
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
