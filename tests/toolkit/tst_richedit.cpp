// SPDX-License-Identifier: MIT
#include "richedit.h"

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>

#include "helppagefixture.h"
#include "testmain.h"
#include "toolkittest.h"

#include <functional>

namespace {
// Loads from a buffer opened at position 0. The buffer lives for this call alone, so the control
// has to finish reading before LoadFromStream() returns.
void Load(TRichEdit &edit, const QByteArray &rtf)
{
    QBuffer buffer;
    buffer.setData(rtf);
    buffer.open(QIODevice::ReadOnly);
    edit.LoadFromStream(buffer);
}

// Stops at the first pixel that matches; an image without pixels gives false.
bool AnyPixel(const QImage &image, const std::function<bool(QColor)> &wanted)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (wanted(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}
} // namespace

// Each test builds its own control without a parent. Most check the document or the settings
// straight away; the two that depend on painting or scrolling show the control first and wait
// until it is exposed.
class TestRichEdit : public ToolkitTest
{
    Q_OBJECT
private slots:
    void loadsTheHelpPage();
    void showsClassicFontsInInstalledFamilies();
    void readsFromTheStreamPosition();
    void loadingReplacesTheContent();
    void readOnlyRefusesTyping();
    void scrollBars_data();
    void scrollBars();
    void showsTheRunsInTheirColoursOnItsBackground();
    void loadedPageShowsFromItsTop();
};

void TestRichEdit::loadsTheHelpPage()
{
    TRichEdit edit(nullptr);
    Load(edit, HelpPageRtf());
    // The expected text is compared without its trailing breaks, because Text() does not report
    // them.
    QCOMPARE(edit.Text(), WithoutTrailingBreaks(HelpPageText()));
}

void TestRichEdit::showsClassicFontsInInstalledFamilies()
{
    TRichEdit edit(nullptr);
    // Font 0 names a family that is to be replaced by an installed one, font 1 a family that is to
    // be kept. The bold run in the second paragraph shows that the replacement also applies there.
    Load(edit, QByteArrayLiteral(R"({\rtf1{\fonttbl{\f0 Verdana;}{\f1 DejaVu Serif;}}\f0 Aa\f1 Bb\par\f0\b Cc})"));
    QStringList families;
    // A fragment is a run of equal formatting, so the first paragraph gives two entries and the
    // second gives one.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            families << fragment.fragment().text() + ": " + fragment.fragment().charFormat().fontFamilies().toStringList().join(',');
    QCOMPARE(families, (QStringList{"Aa: DejaVu Sans", "Bb: DejaVu Serif", "Cc: DejaVu Sans"}));
}

void TestRichEdit::readsFromTheStreamPosition()
{
    TRichEdit edit(nullptr);
    QBuffer buffer;
    buffer.setData(QByteArrayLiteral("skipped{\\rtf1 read}"));
    buffer.open(QIODevice::ReadOnly);
    // "skipped" is 7 bytes long, so reading starts exactly at the opening brace.
    buffer.seek(7);
    edit.LoadFromStream(buffer);
    QCOMPARE(edit.Text(), QStringLiteral("read"));
    QVERIFY(buffer.atEnd());
}

void TestRichEdit::loadingReplacesTheContent()
{
    TRichEdit edit(nullptr);
    Load(edit, HelpPageRtf());
    // Both closing braces are missing, yet the text has to replace the first page completely.
    Load(edit, QByteArrayLiteral("{\\rtf1 {\\b second"));
    QCOMPARE(edit.Text(), QStringLiteral("second"));
    QVERIFY(!edit.document()->isUndoAvailable());
}

void TestRichEdit::readOnlyRefusesTyping()
{
    TRichEdit edit(nullptr);
    Load(edit, QByteArrayLiteral("{\\rtf1 text}"));
    QVERIFY(!edit.ReadOnly());
    edit.SetReadOnly(true);
    QVERIFY(edit.ReadOnly());
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    QCOMPARE(edit.Text(), QStringLiteral("text"));

    edit.SetReadOnly(false);
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    // Asks just for the typed text to be there, so the test does not depend on where the cursor
    // stood.
    QVERIFY(edit.Text().contains(QStringLiteral("typed")));
}

void TestRichEdit::scrollBars_data()
{
    QTest::addColumn<TScrollStyle>("style");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("none") << TScrollStyle::ssNone << false << false;
    QTest::newRow("vertical") << TScrollStyle::ssVertical << true << false;
    QTest::newRow("horizontal") << TScrollStyle::ssHorizontal << false << true;
    QTest::newRow("both") << TScrollStyle::ssBoth << true << true;
}

void TestRichEdit::scrollBars()
{
    QFETCH(TScrollStyle, style);
    QFETCH(bool, vertical);
    QFETCH(bool, horizontal);
    TRichEdit edit(nullptr);
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff); // none until asked for
    edit.SetScrollBars(style);
    // A bar is either on or off for good; it does not come and go with the length of the text.
    QCOMPARE(edit.verticalScrollBarPolicy(), vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QCOMPARE(edit.horizontalScrollBarPolicy(), horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TestRichEdit::showsTheRunsInTheirColoursOnItsBackground()
{
    TRichEdit edit(nullptr);
    // All three channels are equal, so the order of the colour bytes does not matter: 0xDD is the
    // 221 expected below.
    edit.SetColor(0xDDDDDD);
    edit.SetBounds(0, 0, 600, 900); // tall enough for the whole page
    Load(edit, HelpPageRtf());
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    const QImage text = edit.viewport()->grab().toImage();
    const QRect area = edit.viewport()->rect();
    // A point just inside the bottom right corner, which the text does not reach, so it shows the
    // plain background.
    QCOMPARE(text.pixelColor(area.right() - 2, area.bottom() - 2), QColor(221, 221, 221));
    // The limits leave room for softened glyph edges. The background's 221 stays below 230, so it
    // cannot pass for any of the bright colours.
    QVERIFY2(AnyPixel(text, [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() < 120; }), "yellow");
    QVERIFY2(AnyPixel(text, [](QColor c) { return c.blue() > 230 && c.red() < 120 && c.green() < 120; }), "blue");
    QVERIFY2(AnyPixel(text, [](QColor c) { return c.red() > 230 && c.green() < 120 && c.blue() < 120; }), "red");
    QVERIFY2(AnyPixel(text, [](QColor c) { return c == QColor(64, 64, 64); }), "grey");
}

void TestRichEdit::loadedPageShowsFromItsTop()
{
    TRichEdit edit(nullptr);
    edit.SetScrollBars(TScrollStyle::ssVertical);
    edit.SetBounds(0, 0, 305, 73); // far smaller than the page
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    Load(edit, "{\\rtf1 old\\par}");
    // Puts the cursor at the end of the old text, so that position 0 below has to come from the
    // second load.
    edit.moveCursor(QTextCursor::End);
    Load(edit, HelpPageRtf());
    // Lets pending layout and scroll events run before the position is checked.
    QCoreApplication::processEvents();
    // With nothing to scroll, the value would be 0 in any case and the next check would prove
    // nothing.
    QVERIFY(edit.verticalScrollBar()->maximum() > 0);
    QCOMPARE(edit.verticalScrollBar()->value(), 0);
    QCOMPARE(edit.textCursor().position(), 0);
}

TOOLKIT_TEST_MAIN(TestRichEdit)
#include "tst_richedit.moc"
