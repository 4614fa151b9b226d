// SPDX-License-Identifier: MIT
#include "label.h"

#include "button.h"
#include "customcontrol.h"
#include "description.h"
#include "form.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QFontMetrics>
#include <QPainter>

// Checks TLabel's size, alignment, background, docking and focus by comparing its bounds with
// QFontMetrics measurements and by reading pixels from grabbed images. The slots ending in _data
// fill a table, and the slot of the same name runs once per row; the metatype declaration lets
// TAlignment be a column of such a table. Label builds the child labels, InkColumns finds where
// red text was painted, and GreenCanvas gives a parent whose painting and colour can be told
// apart. Expected sizes are measured in the font in force at that moment, so the checks don't
// depend on fixed pixel sizes of text.
Q_DECLARE_METATYPE(TAlignment)

namespace {
// A parent whose drawing differs from its background colour, so that a
// label's own background can be told from what shows through it.
class GreenCanvas : public TCustomControl
{
public:
    // Red is what an opaque label without a colour of its own is expected to show; the painted
    // surface is green, so one pixel tells which of the two was used.
    GreenCanvas() : TCustomControl(nullptr) { SetColor(clRed); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::green); }
};

// The parent goes to both the constructor and SetParent, and the bounds are set before the
// caption, so a label that sizes itself starts from a size unrelated to its text. Callers don't
// delete the result.
TLabel *Label(TControl *parent, QRect bounds)
{
    auto *label = new TLabel(parent);
    label->SetParent(parent);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return label;
}

// The first and last columns where the text left red ink.
std::pair<int, int> InkColumns(const QImage &image)
{
    // -1 means no ink yet, and both values stay -1 when the image holds no red text; callers test
    // the first one.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Needs a clearly red pixel: an antialiased edge half blended with white, about (255,
            // 128, 128), doesn't count, so the ink may seem a column or so narrower than the
            // glyphs.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                if (first < 0)
                    first = x;
                last = x;
                // One red pixel settles the column. This leaves only the inner loop, so the scan
                // goes on to the right and the last inked column wins.
                break;
            }
        }
    return {first, last};
}
} // namespace

class TestLabel : public ToolkitTest
{
    Q_OBJECT
private slots:
    void sizeFollowsTextUnlessFixed_data();
    void sizeFollowsTextUnlessFixed();
    void textStandsWhereAligned_data();
    void textStandsWhereAligned();
    void autoSizeFollowsFont();
    void describedLabelSizesItselfWhenLoaded();
    void headerAcrossTheTop();
    void backgroundUnlessTransparent_data();
    void backgroundUnlessTransparent();
    void neverTakesFocus();
};

void TestLabel::sizeFollowsTextUnlessFixed_data()
{
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kept"); // the edge that stays: left, right or both (a fixed size)

    QTest::newRow("left, auto") << TAlignment::taLeftJustify << true << "Pulled Up" << "left";
    QTest::newRow("right, auto") << TAlignment::taRightJustify << true << "GND" << "right";
    // A centred label keeps its left edge when it resizes, instead of growing to both sides; only
    // right alignment moves the left edge.
    QTest::newRow("centre, auto") << TAlignment::taCenter << true << "X#" << "left";
    QTest::newRow("+5V, fixed") << TAlignment::taLeftJustify << false << "+5V" << "both";
    QTest::newRow("GND, fixed") << TAlignment::taRightJustify << false << "GND" << "both";
    QTest::newRow("long, fixed") << TAlignment::taCenter << false << "a caption far wider than the label" << "both";
}

// Alignment and automatic sizing are set before the caption, so the caption change is what has to
// produce the final bounds.
void TestLabel::sizeFollowsTextUnlessFixed()
{
    QFETCH(TAlignment, alignment);
    QFETCH(bool, autoSize);
    QFETCH(QString, caption);
    QFETCH(QString, kept);

    TCustomControl panel(nullptr);
    panel.resize(193, 137);
    const QRect stored(48, 45, 41, 17);
    TLabel *label = Label(&panel, stored);
    label->SetAlignment(alignment);
    label->SetAutoSize(autoSize);
    if (!autoSize)
        QCOMPARE(label->BoundsRect(), stored); // switching it off keeps the size
    label->SetCaption(caption);

    // Measured in the label's own font, so the expectation holds whichever font the system
    // supplies.
    const QSize text = QFontMetrics(label->font()).size(0, caption);
    if (kept == "both") {
        QCOMPARE(label->BoundsRect(), stored);
    } else if (kept == "left") {
        QCOMPARE(label->BoundsRect(), QRect(stored.topLeft(), text));
    } else {
        // The right edge is x + width, 48 + 41 = 89, so a text 30 pixels wide would start at 59.
        // QRect::right() would give 88 and put the label one pixel off.
        QCOMPARE(label->BoundsRect(), QRect(QPoint(stored.x() + stored.width() - text.width(), stored.y()), text));
    }
}

void TestLabel::textStandsWhereAligned_data()
{
    QTest::addColumn<TAlignment>("alignment");
    QTest::newRow("left") << TAlignment::taLeftJustify;
    QTest::newRow("right") << TAlignment::taRightJustify;
    QTest::newRow("centre") << TAlignment::taCenter;
}

void TestLabel::textStandsWhereAligned()
{
    QFETCH(TAlignment, alignment);
    TLabel label(nullptr);
    // Without a fixed size the label would shrink to its text, and the three alignments would look
    // the same.
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 121, 17);
    label.SetAlignment(alignment);
    // Red is the only colour InkColumns recognises.
    label.SetFontColor(clRed);
    label.SetCaption(QStringLiteral("GND"));

    const auto [first, last] = InkColumns(label.grab().toImage());
    QVERIFY2(first >= 0, "no text in the font colour");
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("GND"));
    // Ink spread wider than the text's advance would mean that something other than the caption is
    // red, and the positions below would prove nothing.
    QVERIFY(last - first < textWidth + 2);
    switch (alignment) {
    case TAlignment::taLeftJustify:
        QVERIFY2(first <= 2, qPrintable(QString::number(first)));
        break;
    case TAlignment::taRightJustify:
        // The columns run from 0 to 120, so ink has to reach column 118 or beyond.
        QVERIFY2(last >= 121 - 3, qPrintable(QString::number(last)));
        break;
    case TAlignment::taCenter:
        // The middle column of 121 is 60: ink in columns 45 to 75 has its midpoint there, and two
        // pixels of slack allow for glyph bearings and rounding.
        QVERIFY2(std::abs((first + last) / 2 - 60) <= 2, qPrintable(QStringLiteral("%1..%2").arg(first).arg(last)));
        break;
    }
}

void TestLabel::autoSizeFollowsFont()
{
    TCustomControl panel(nullptr);
    TLabel *grows = Label(&panel, {0, 0, 10, 10});
    grows->SetCaption(QStringLiteral("USB-RV2096 Series Settings Program"));
    TLabel *fixed = Label(&panel, {0, 40, 41, 17});
    fixed->SetAutoSize(false);
    fixed->SetCaption(QStringLiteral("+5V"));

    // The caption is already set, so only the font change can bring the new size.
    grows->SetFont(QStringLiteral("DejaVu Sans"), 18, true);
    const QFontMetrics big(grows->font());
    QCOMPARE(grows->BoundsRect().size(), big.size(0, grows->Caption()));

    // A font that the parent hands down counts as much as the label's own.
    panel.SetFont(QStringLiteral("DejaVu Sans"), 6);
    QCOMPARE(grows->BoundsRect().size(), big.size(0, grows->Caption())); // its own font still wins
    // With automatic sizing off, a new font from the parent leaves the bounds alone.
    QCOMPARE(fixed->BoundsRect(), QRect(0, 40, 41, 17));
    TLabel *inherits = Label(&panel, {0, 60, 10, 10});
    inherits->SetCaption(QStringLiteral("+5V"));
    QCOMPARE(inherits->BoundsRect().size(), QFontMetrics(panel.font()).size(0, QStringLiteral("+5V")));
    // No setter of the label is called here: the new size must follow from the parent's font
    // alone.
    panel.SetFont(QStringLiteral("DejaVu Sans"), 14);
    QCOMPARE(inherits->BoundsRect().size(), QFontMetrics(panel.font()).size(0, QStringLiteral("+5V")));
}

void TestLabel::describedLabelSizesItselfWhenLoaded()
{
    TForm form(nullptr);
    TDescription description(&form, QStringLiteral("Form"));
    auto *panel = description.Add<TCustomControl>(QStringLiteral("PullPanel"), &form, {0, 0, 193, 137});
    // The caption comes before AutoSize: the stored size must survive anyway.
    auto *fixed = description.Add<TLabel>(QStringLiteral("Label14"), panel, {48, 45, 41, 17});
    fixed->SetCaption(QStringLiteral("GND"));
    fixed->SetAlignment(TAlignment::taRightJustify);
    fixed->SetAutoSize(false);
    // Captioned before its parent's font is known: measured in that font.
    auto *sized = description.Add<TLabel>(QStringLiteral("Label15"), &form, {8, 150, 65, 17});
    sized->SetCaption(QStringLiteral("Floating"));
    form.SetFont(QStringLiteral("DejaVu Sans"), 16);
    QCOMPARE(sized->BoundsRect(), QRect(8, 150, 65, 17)); // nothing moves while loading
    // Ends the loading. Only now does the label that still sizes itself take its text's size,
    // measured in the form's font, which was set after the caption.
    description.Finish();

    QCOMPARE(fixed->BoundsRect(), QRect(48, 45, 41, 17));
    QCOMPARE(sized->BoundsRect(), QRect(QPoint(8, 150), QFontMetrics(form.font()).size(0, QStringLiteral("Floating"))));
}

// For a label docked to the top the parent decides the width and the text the height.
void TestLabel::headerAcrossTheTop()
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 600, 400);
    auto *header = new TLabel(&form);
    header->SetParent(&form);
    header->SetAlign(TAlign::alTop);
    header->SetAlignment(TAlignment::taCenter);
    header->SetFont(QStringLiteral("DejaVu Sans"), 18, true);
    header->SetFontColor(clRed);
    auto *below = new TCustomControl(&form);
    below->SetParent(&form);
    below->SetAlign(TAlign::alClient);
    // Set after both controls are docked, so the header's new height must also push down the
    // control that fills the rest.
    header->SetCaption(QStringLiteral("USB-RV2096 Series Settings Program"));

    const int height = QFontMetrics(header->font()).size(0, header->Caption()).height();
    QCOMPARE(header->BoundsRect(), QRect(0, 0, form.ClientWidth(), height));
    QCOMPARE(below->Top(), height);
    const auto [first, last] = InkColumns(header->grab().toImage());
    QVERIFY(std::abs((first + last) / 2 - form.ClientWidth() / 2) <= 2);

    form.SetBounds(0, 0, 700, 400); // the window widens: the header follows
    QCOMPARE(header->BoundsRect(), QRect(0, 0, form.ClientWidth(), height));
}

void TestLabel::backgroundUnlessTransparent_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("ownColour");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("opaque, parent's colour") << false << false << QColor(Qt::red);
    QTest::newRow("opaque, own colour") << false << true << QColor(Qt::blue);
    QTest::newRow("transparent") << true << false << QColor(Qt::green);
    // Transparency wins over a colour of the label's own.
    QTest::newRow("transparent with a colour") << true << true << QColor(Qt::green);
}

void TestLabel::backgroundUnlessTransparent()
{
    QFETCH(bool, transparent);
    QFETCH(bool, ownColour);
    QFETCH(QColor, expected);
    GreenCanvas canvas;
    canvas.resize(100, 50);
    TLabel *label = Label(&canvas, {10, 10, 60, 20});
    // Keeps the label 60 pixels wide, which leaves room beside the single letter for the sampled
    // pixel.
    label->SetAutoSize(false);
    label->SetCaption(QStringLiteral("X"));
    label->SetTransparent(transparent);
    if (ownColour)
        label->SetColor(clBlue);
    const QImage image = canvas.grab().toImage();
    // Samples (68, 12), just inside the label's top right corner, where the background shows
    // rather than the letter.
    QCOMPARE(image.pixelColor(label->Left() + label->Width() - 2, label->Top() + 2), expected);
    // A point outside the label, which ends at column 69 and row 29: the canvas itself must still
    // be painted green.
    QCOMPARE(image.pixelColor(90, 40), QColor(Qt::green));
}

void TestLabel::neverTakesFocus()
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 120);
    auto *first = new TButton(&form);
    first->SetParent(&form);
    first->SetBounds(8, 8, 73, 25);
    TLabel *label = Label(&form, {8, 40, 100, 17});
    label->SetCaption(QStringLiteral("Pulled Up"));
    auto *second = new TButton(&form);
    second->SetParent(&form);
    second->SetBounds(8, 64, 73, 25);
    form.Show();
    // QApplication::focusWidget() reports a widget only while its window is active, so the focus
    // checks have to wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    first->setFocus();

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), first);
    // The label was created between the two buttons, so Tab would stop at it if it took part in
    // the focus chain.
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), second);
}

TOOLKIT_TEST_MAIN(TestLabel)
#include "tst_label.moc"
