// SPDX-License-Identifier: MIT
// Draws the top view of a board that a setup guide shows and writes it as a
// progressive colour JPEG. Every feature sits inside the rectangle of the
// highlight circle that names it. An output named NAME@2x.jpg gets the same
// drawing at twice the size, for screens scaled above 100 % (the name is Qt's
// convention for a picture of device pixel ratio 2); the sizes and places
// below are those of the first, in which the circles are placed.
//   usb (the default): the USB-RV2096, 600 x 549: jumper row 152,160 449x33;
//     USB socket 0,200 109x81; LED 0,109 101x26; 50-pin headers 112,0 /
//     112,56 / 112,491, each 441x57.
//   pci: the PCI-AD8 analog input card, 520 x 300: calibration trimmers
//     300,24 150x70; 37-pin input connector 0,40 64x200.
// Usage: boardphoto [usb|pci] OUTPUT.jpg (boardphoto --help says more)
#include "jpegencoder.h"
#include "toolarguments.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

namespace {
const QColor kBoard(24, 102, 56);
const QColor kTrace(44, 132, 76);
const QColor kSilk(236, 236, 226);
const QColor kGold(214, 176, 84);
const QColor kPlastic(28, 28, 30);

void DrawBoard(QPainter &p, QSize size)
{
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, kBoard.lighter(112));
    shade.setColorAt(1, kBoard.darker(108));
    p.fillRect(QRect(QPoint(0, 0), size), shade);
    // Solder-mask grain, so that the board does not look painted: as many
    // grains for its area as the first board had.
    QRandomGenerator grain(2096);
    const int grains = int(9000LL * size.width() * size.height() / (600 * 549));
    for (int i = 0; i < grains; ++i) {
        const int x = int(grain.bounded(size.width()));
        const int y = int(grain.bounded(size.height()));
        p.fillRect(x, y, 1, 1, grain.bounded(2) ? kBoard.lighter(118) : kBoard.darker(118));
    }
    p.setPen(QPen(kBoard.darker(160), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, size.width() - 3, size.height() - 3);
}

void DrawMountingHole(QPainter &p, QPoint centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 196));
    p.drawEllipse(centre, 11, 11);
    p.setBrush(QColor(18, 18, 18));
    p.drawEllipse(centre, 6, 6);
}

void DrawTraces(QPainter &p)
{
    p.setPen(QPen(kTrace, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 25; i += 2) {
        const int x = 129 + 17 * i;
        QPainterPath up;
        up.moveTo(x, 106);
        up.lineTo(x, 150);
        up.lineTo(260 + 4 * i, 200);
        up.lineTo(260 + 4 * i, 246);
        p.drawPath(up);
        QPainterPath down;
        down.moveTo(x, 496);
        down.lineTo(x, 470);
        down.lineTo(262 + 4 * i, 400);
        down.lineTo(262 + 4 * i, 336);
        p.drawPath(down);
    }
    for (int i = 0; i < 4; ++i) {
        p.drawLine(96, 226 + 8 * i, 246, 262 + 8 * i);
        p.drawLine(334, 262 + 14 * i, 378, 250 + 14 * i);
    }
    p.drawLine(48, 128, 48, 150);
    p.drawLine(48, 150, 246, 300);
}

void DrawHeader(QPainter &p, int top, const QString &name)
{
    const QRect body(118, top, 430, 42);
    p.setPen(QPen(QColor(8, 8, 8), 1));
    p.setBrush(kPlastic);
    p.drawRect(body);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 2; ++row) {
        for (int pin = 0; pin < 25; ++pin) {
            const QRect square(125 + 17 * pin, top + 8 + 18 * row, 8, 8);
            p.fillRect(square.adjusted(-2, -2, 2, 2), QColor(12, 12, 12));
            p.fillRect(square, kGold);
            p.fillRect(square.adjusted(1, 1, -5, -5), kGold.lighter(135));
        }
    }
    // Pin 1 marker and the connector's name in the silkscreen.
    p.setBrush(kSilk);
    p.drawPolygon(QPolygon({QPoint(112, top + 10), QPoint(112, top + 20), QPoint(117, top + 15)}));
    p.setPen(kSilk);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
    p.drawText(QRect(552, top + 12, 40, 16), Qt::AlignLeft | Qt::AlignVCenter, name);
}

void DrawUsbSocket(QPainter &p)
{
    const QRect shell(0, 208, 94, 66);
    QLinearGradient metal(0, shell.top(), 0, shell.bottom());
    metal.setColorAt(0, QColor(232, 232, 236));
    metal.setColorAt(0.5, QColor(168, 170, 176));
    metal.setColorAt(1, QColor(214, 214, 220));
    p.setPen(QPen(QColor(96, 96, 100), 1));
    p.setBrush(metal);
    p.drawRect(shell);
    p.setPen(QPen(QColor(140, 140, 146), 1));
    for (int x = 20; x < 90; x += 12)
        p.drawLine(x, shell.top() + 6, x, shell.bottom() - 6);
    // The plug opening faces the board edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 34));
    p.drawPolygon(QPolygon({QPoint(0, 222), QPoint(14, 226), QPoint(14, 256), QPoint(0, 260)}));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(2, 234, 8, 14);
    p.setPen(kSilk);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7, QFont::Bold));
    p.drawText(QRect(4, 276, 100, 4 + 10), Qt::AlignLeft, QStringLiteral("USB"));
}

void DrawLed(QPainter &p)
{
    p.setPen(QPen(kSilk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(24, 112, 26, 18);
    QRadialGradient glow(37, 121, 9);
    glow.setColorAt(0, QColor(190, 255, 190));
    glow.setColorAt(1, QColor(20, 150, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(28, 115, 18, 12, 3, 3);
    p.setPen(kSilk);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7, QFont::Bold));
    p.drawText(QRect(56, 113, 44, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("LED1"));
}

void DrawJumperRow(QPainter &p)
{
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(7);
    small.setBold(true);
    p.setFont(small);
    for (int block = 0; block < 6; ++block) {
        const int left = 176 + 70 * block;
        p.setPen(Qt::NoPen);
        p.fillRect(left, 163, 42, 16, kPlastic);
        for (int pin = 0; pin < 3; ++pin)
            p.fillRect(left + 5 + 13 * pin, 168, 6, 6, kGold);
        // Caps over the +5V pair: pulled up, as shipped.
        p.setBrush(QColor(36, 60, 150));
        p.drawRoundedRect(left + 15, 162, 26, 18, 2, 2);
        p.setPen(kSilk);
        p.drawText(QRect(left - 8, 181, 24, 10), Qt::AlignCenter, QStringLiteral("GND"));
        p.drawText(QRect(left + 26, 181, 24, 10), Qt::AlignCenter, QStringLiteral("+5V"));
    }
}

void DrawChip(QPainter &p, const QRect &body, int pinsPerSide, bool quad, const QString &label)
{
    p.setPen(Qt::NoPen);
    const QColor lead(196, 196, 200);
    const double stepX = double(body.width()) / (pinsPerSide + 1);
    const double stepY = double(body.height()) / (pinsPerSide + 1);
    for (int i = 1; i <= pinsPerSide; ++i) {
        const int x = body.left() + int(i * stepX);
        p.fillRect(x - 1, body.top() - 6, 3, 6, lead);
        p.fillRect(x - 1, body.bottom() + 1, 3, 6, lead);
        if (quad) {
            const int y = body.top() + int(i * stepY);
            p.fillRect(body.left() - 6, y - 1, 6, 3, lead);
            p.fillRect(body.right() + 1, y - 1, 6, 3, lead);
        }
    }
    p.setBrush(QColor(34, 34, 38));
    p.drawRect(body);
    p.setBrush(QColor(70, 70, 76));
    p.drawEllipse(body.left() + 4, body.top() + 4, 5, 5);
    p.setPen(QColor(170, 170, 170));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(body, Qt::AlignCenter, label);
}

void DrawPassives(QPainter &p)
{
    QRandomGenerator place(96);
    const QColor ceramic(190, 150, 100);
    const QColor resistor(24, 24, 24);
    for (int i = 0; i < 14; ++i) {
        const int x = 140 + 30 * i;
        const int y = 222 + int(place.bounded(8));
        const QColor body = i % 2 ? ceramic : resistor;
        p.fillRect(x, y, 4, 8, QColor(210, 210, 214));
        p.fillRect(x + 4, y, 10, 8, body);
        p.fillRect(x + 14, y, 4, 8, QColor(210, 210, 214));
    }
    // Crystal beside the controller.
    p.setPen(QPen(QColor(120, 120, 124), 1));
    p.setBrush(QColor(206, 206, 210));
    p.drawRoundedRect(176, 296, 46, 18, 9, 9);
    // An electrolytic capacitor near the USB input.
    p.setBrush(QColor(30, 40, 120));
    p.drawEllipse(QPoint(130, 330), 18, 18);
    p.setPen(kSilk);
    p.drawArc(112, 312, 36, 36, 60 * 16, 60 * 16);
}

// The maker, the card's name and its revision, right-aligned in the area.
void DrawSilkscreen(QPainter &p, const QRect &area, const QString &card)
{
    p.setPen(kSilk);
    QFont brand(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
    p.setFont(brand);
    p.drawText(QRect(area.left(), area.top(), area.width(), 26), Qt::AlignRight, QStringLiteral("KORVAN"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
    p.drawText(QRect(area.left(), area.top() + 28, area.width(), 20), Qt::AlignRight, card);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    p.drawText(QRect(area.left(), area.top() + 50, area.width(), 14), Qt::AlignRight,
               QStringLiteral("REV B  MADE IN USA"));
}

// An image of size times scale pixels that a painter draws on in the
// coordinates of size.
QImage Canvas(QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage DrawUsbBoard(int scale)
{
    const QSize size(600, 549);
    QImage image = Canvas(size, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBoard(p, size);
    DrawTraces(p);
    for (QPoint hole : {QPoint(20, 20), QPoint(580, 20), QPoint(20, 528), QPoint(580, 478)})
        DrawMountingHole(p, hole);
    DrawHeader(p, 8, QStringLiteral("J1"));
    DrawHeader(p, 64, QStringLiteral("J2"));
    DrawHeader(p, 498, QStringLiteral("J3"));
    DrawUsbSocket(p);
    DrawLed(p);
    DrawJumperRow(p);
    DrawChip(p, QRect(250, 250, 80, 80), 12, true, QStringLiteral("RV2096"));
    DrawChip(p, QRect(384, 252, 40, 24), 4, false, QStringLiteral("24LC64"));
    DrawChip(p, QRect(384, 300, 70, 26), 10, false, QStringLiteral("74HC245"));
    DrawChip(p, QRect(470, 300, 70, 26), 10, false, QStringLiteral("74HC245"));
    DrawChip(p, QRect(420, 350, 70, 26), 10, false, QStringLiteral("74HC245"));
    DrawPassives(p);
    DrawSilkscreen(p, QRect(360, 410, 220, 64), QStringLiteral("USB-RV2096"));
    return image;
}

// The gold fingers of the PCI edge along the bottom, with the key gap.
void DrawPciEdge(QPainter &p)
{
    p.setPen(Qt::NoPen);
    for (int finger = 0; finger < 46; ++finger) {
        const int x = 104 + 7 * finger + (finger >= 12 ? 10 : 0);
        p.fillRect(x, 270, 5, 26, kGold);
        p.fillRect(x, 270, 2, 26, kGold.lighter(130));
    }
}

void DrawInputConnector(QPainter &p)
{
    // A 37-pin D-sub seen from above, its metal shell at the bracket edge.
    const QRect shell(4, 48, 40, 184);
    QLinearGradient metal(shell.left(), 0, shell.right(), 0);
    metal.setColorAt(0, QColor(214, 214, 220));
    metal.setColorAt(1, QColor(150, 152, 158));
    p.setPen(QPen(QColor(96, 96, 100), 1));
    p.setBrush(metal);
    p.drawRoundedRect(shell, 4, 4);
    p.setBrush(kPlastic);
    p.drawRoundedRect(shell.adjusted(8, 10, -8, -10), 3, 3);
    p.setPen(Qt::NoPen);
    for (int pin = 0; pin < 19; ++pin) {
        p.fillRect(16, 62 + 8 * pin, 4, 4, kGold);
        if (pin < 18)
            p.fillRect(28, 66 + 8 * pin, 4, 4, kGold);
    }
    p.setPen(kSilk);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7, QFont::Bold));
    p.drawText(QRect(46, 132, 30, 12), Qt::AlignLeft, QStringLiteral("P1"));
}

// Two blue multi-turn trimmers and their silkscreen names.
void DrawTrimmers(QPainter &p)
{
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(8);
    small.setBold(true);
    p.setFont(small);
    const struct
    {
        int left;
        const char *name;
    } trimmers[] = {{318, "OFFSET"}, {388, "GAIN"}};
    for (const auto &trimmer : trimmers) {
        p.setPen(QPen(QColor(20, 40, 110), 1));
        p.setBrush(QColor(40, 80, 190));
        p.drawRect(trimmer.left, 34, 44, 22);
        p.setBrush(QColor(214, 176, 84));
        p.drawEllipse(QPoint(trimmer.left + 36, 45), 5, 5);
        p.setPen(QPen(QColor(90, 70, 20), 1));
        p.drawLine(trimmer.left + 32, 45, trimmer.left + 40, 45);
        p.setPen(kSilk);
        p.drawText(QRect(trimmer.left - 6, 60, 56, 12), Qt::AlignCenter, QString::fromLatin1(trimmer.name));
    }
}

QImage DrawPciBoard(int scale)
{
    QImage image = Canvas(QSize(520, 300), scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBoard(p, QSize(520, 268));
    p.fillRect(0, 268, 520, 32, QColor(250, 250, 250)); // below the card's edge
    DrawPciEdge(p);
    DrawInputConnector(p);
    p.setPen(QPen(kTrace, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < 8; ++i) {
        p.drawLine(44, 70 + 16 * i, 120, 70 + 16 * i);
        p.drawLine(120, 70 + 16 * i, 160, 120 + 6 * i);
        p.drawLine(250, 140 + 8 * i, 300, 140 + 8 * i);
        p.drawLine(300, 140 + 8 * i, 330 + 8 * i, 240);
    }
    DrawChip(p, QRect(160, 110, 90, 60), 10, false, QStringLiteral("AD7888"));
    DrawChip(p, QRect(330, 120, 110, 80), 14, true, QStringLiteral("PCI9030"));
    DrawChip(p, QRect(180, 40, 40, 24), 4, false, QStringLiteral("REF02"));
    DrawTrimmers(p);
    DrawMountingHole(p, QPoint(500, 20));
    DrawSilkscreen(p, QRect(280, 204, 220, 60), QStringLiteral("PCI-AD8"));
    return image;
}

// Quality 85 with the colour at half resolution: against quality 92 at full
// resolution, 0.57 times the bytes and 0.60 times the instructions to decode
// (the photograph's decode is a large part of the guide's start), at a PSNR
// of 33.4 dB against the drawing, with text that looks the same at 3x zoom.
QByteArray EncodePhotograph(const QImage &image)
{
    return EncodeJpeg(image, 85, true, ChromaResolution::Half);
}

// How many pixels of the file stand for one of the drawing: 2 for a name
// ending in @2x.jpg, as Qt reads such a name, else 1.
int ScaleOfName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String("@2x.jpg"), Qt::CaseInsensitive) ? 2 : 1;
}

bool IsBoardName(const QString &name)
{
    return name == QLatin1String("usb") || name == QLatin1String("pci");
}

const char kSynopsis[] = "[usb|pci] OUTPUT.jpg";
const char kDescription[] =
    "Draws the top view of a board and writes it as a progressive colour JPEG.\n"
    "  usb  the USB-RV2096 setup guide's board, 600 x 549 (the default)\n"
    "  pci  the PCI-AD8 analog input card, 520 x 300\n"
    "An OUTPUT named NAME@2x.jpg gets the same drawing at twice the size, for scaled screens.\n"
    "Options: -h, --help  show this and exit; -- ends the options (for a file named -x.jpg).\n";
} // namespace

int main(int argc, char *argv[])
{
    ToolArguments arguments(argc, argv, 1, 2);
    if (arguments.Outcome() == ToolArguments::Verdict::Run) {
        const QStringList &positional = arguments.Positional();
        if (positional.size() == 2 && !IsBoardName(positional.first()))
            arguments.Refuse(QStringLiteral("unknown board \"%1\"").arg(positional.first()));
        else if (positional.size() == 1 && IsBoardName(positional.first()))
            arguments.Refuse(QStringLiteral("no output file named")); // not a JPEG called "pci"
    }
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("boardphoto", kSynopsis, kDescription);
    const QStringList &positional = arguments.Positional();
    const QString board = positional.size() == 2 ? positional.first() : QStringLiteral("usb");
    const QString output = positional.last();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const int scale = ScaleOfName(output);
    const QImage image = board == QLatin1String("pci") ? DrawPciBoard(scale) : DrawUsbBoard(scale);
    QFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(EncodePhotograph(image)) < 0 || !out.flush()) {
        std::fprintf(stderr, "boardphoto: %s: %s\n", qPrintable(output), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
