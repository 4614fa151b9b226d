// SPDX-License-Identifier: MIT
#include "rtfreader.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>

#include "helppagefixture.h"
#include "testmain.h"
#include "toolkittest.h"

#include <optional>

namespace {
// The space after \ansi ends that control word. Without it a body such as "x" would become part of
// the word instead of text.
QByteArray Rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi " + body + "}";
}

// The text as the document holds it, paragraphs joined by '\n'; unlike
// toPlainText() it keeps no-break spaces and line separators as they are.
QString RawText(const QTextDocument &document)
{
    // One entry for each paragraph, so a text that ends in a paragraph break gives an empty last
    // entry and the result ends in '\n'.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(QLatin1Char('\n'));
}

// The format of the run of equal formatting that is the phrase, or else of
// the first run that begins with it.
QTextCharFormat FormatOfRun(const QTextDocument &document, const QString &phrase)
{
    // Holds the first run that merely begins with the phrase, while the search goes on for an
    // exact one. "setup" therefore finds the run "setup" even if "setup circles" comes earlier.
    std::optional<QTextCharFormat> beginning;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QString text = fragment.fragment().text();
            if (text == phrase)
                return fragment.fragment().charFormat();
            if (text.startsWith(phrase) && !beginning)
                beginning = fragment.fragment().charFormat();
        }
    }
    // A phrase that is not found gives a warning and an empty format, so the caller's comparisons
    // fail with a readable reason in the output.
    if (!beginning)
        qWarning("no run begins with \"%s\"", qPrintable(phrase));
    return beginning.value_or(QTextCharFormat());
}

// A format without a foreground would report black, the same as real black text. Returning an
// invalid colour keeps "none set" apart from it, and the table rows write that as QColor().
QColor Foreground(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

// Reading never makes more characters or paragraphs than the input has bytes.
bool OutputIsBounded(const QTextDocument &document, const QByteArray &input)
{
    // The extra 1 is for the empty document, which still has one block and one character, its
    // final paragraph separator.
    return document.characterCount() <= input.size() + 1 && document.blockCount() <= input.size() + 1;
}
} // namespace

// Most tests are tables of small inputs: a _data slot lists the rows, and the slot of the same
// name reads each one into a new document with ReadRtf() and inspects the result. The help page
// serves as a full-size example, and the last test feeds the reader generated and damaged input.
class TestRtf : public ToolkitTest
{
    Q_OBJECT
private slots:
    void helpPageReadsAsItsText();
    void helpPageRuns_data();
    void helpPageRuns();
    void escapes_data();
    void escapes();
    void tablesAndHiddenText_data();
    void tablesAndHiddenText();
    void characterFormatting_data();
    void characterFormatting();
    void fontAndColorTables_data();
    void fontAndColorTables();
    void damagedInput_data();
    void damagedInput();
    void readingReplacesTheContent();
    void randomAndMutatedInputs();
};

void TestRtf::helpPageReadsAsItsText()
{
    QTextDocument document;
    ReadRtf(HelpPageRtf(), document);
    QCOMPARE(document.toPlainText(), HelpPageText());
    // The em dash keeps one of the two spaces after it: the first one ends
    // the control word.
    QVERIFY(document.toPlainText().contains(QStringLiteral("option group \u2014 the configuration")));
    // Blocks are joined by one break each in the plain text, so 15 blocks mean 14 breaks.
    QCOMPARE(document.blockCount(), 15);
}

// Each phrase has to be a run of its own or the beginning of one, because FormatOfRun() looks at
// where runs start.
void TestRtf::helpPageRuns_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<qreal>("points");

    const QColor grey(64, 64, 64), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    QTest::newRow("heading") << "KORVAN USB-RV2096 Series Settings Program" << grey << true << 16.0;
    QTest::newRow("body") << "This program will help" << grey << false << 12.0;
    QTest::newRow("yellow circles") << "Yellow circles" << yellow << true << 12.0;
    // The "after" rows check that colour and weight end with the run before. The leading space
    // matters: it already belongs to the plain run.
    QTest::newRow("after yellow") << " provide information on configuring" << grey << false << 12.0;
    QTest::newRow("blue circles") << "Blue circles" << blue << true << 12.0;
    QTest::newRow("after blue") << " are informational only." << grey << false << 12.0;
    QTest::newRow("red circles") << "Red circles" << red << true << 12.0;
    QTest::newRow("after red") << " handle calibration and types" << grey << false << 12.0;
    // Coloured like the heading word of its kind but not bold, so colour and weight have to be
    // tracked separately.
    QTest::newRow("setup circles") << "setup circles" << yellow << false << 12.0;
    QTest::newRow("calibration circles") << "calibration circles" << red << false << 12.0;
    QTest::newRow("setup") << "setup" << yellow << false << 12.0;
    QTest::newRow("features") << "features" << blue << false << 12.0;
    QTest::newRow("note") << "Note:" << grey << true << 16.0;
    QTest::newRow("after note") << " Make sure to set the jumpers" << grey << false << 12.0;
}

void TestRtf::helpPageRuns()
{
    QFETCH(QString, phrase);
    QFETCH(QColor, color);
    QFETCH(bool, bold);
    QFETCH(qreal, points);

    QTextDocument document;
    ReadRtf(HelpPageRtf(), document);
    const QTextCharFormat format = FormatOfRun(document, phrase);
    // The reader keeps the family that the page names; replacing it by an installed one is not
    // expected at this level.
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{"Verdana"});
    QCOMPARE(Foreground(format), color);
    QCOMPARE(format.fontWeight(), bold ? QFont::Bold : QFont::Normal);
    QCOMPARE(format.fontPointSize(), points);
}

// Expected texts are compared with RawText(), so special spaces and line separators count as
// distinct characters.
void TestRtf::escapes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // The bytes 0x93 and 0x94 are the curly double quotes in code page 1252.
    QTest::newRow("hex in code page 1252") << Rtf(R"(\'93quoted\'94)") << "\u201Cquoted\u201D";
    QTest::newRow("euro sign") << Rtf(R"(\'80)") << "\u20AC";
    QTest::newRow("upper-case hex") << Rtf(R"(caf\'E9)") << "caf\u00E9";
    // A byte above 127 without an escape goes through the same code page as a hex escape does.
    QTest::newRow("raw byte in code page") << Rtf("caf\xE9") << "caf\u00E9";
    // In code page 1251 the bytes 0xC0 and 0xE1 are Cyrillic letters, so the result shows that the
    // declared page is used.
    QTest::newRow("declared code page") << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'c0\'e1})") << "\u0410\u0431";
    // A code page that is not known falls back to 1252, where 0x80 is the euro sign.
    QTest::newRow("unknown code page") << QByteArray(R"({\rtf1\ansi\ansicpg99999 \'80})") << "\u20AC";
    QTest::newRow("unicode skips its fallback") << Rtf(R"(\u8212?x)") << "\u2014x";
    // Numbers are signed 16-bit, so 65536 is added to a negative one: -3913 becomes 61623, which
    // is 0xF0B7.
    QTest::newRow("negative unicode") << Rtf(R"(\u-3913?)") << "\uF0B7";
    // The two halves become 0xD83D and 0xDE00 and have to be joined across the fallback character
    // between them.
    QTest::newRow("surrogate pair") << Rtf(R"(\u-10179?\u-8704?)") << "\U0001F600";
    // A first half with no second half after it becomes the replacement character, and the text
    // that follows is kept.
    QTest::newRow("lone surrogate") << Rtf(R"(\u-10179?x)") << "\uFFFDx";
    // 64976 is 0xFDD0, a code that QTextDocument uses internally to mark the start of a frame, so
    // it must not get in as text.
    QTest::newRow("frame marker as text") << Rtf(R"(\u64976?)") << "\uFFFD";
    QTest::newRow("uc2 skips two") << Rtf(R"(\uc2\u233XYz)") << "\u00E9z";
    QTest::newRow("uc0 skips none") << Rtf(R"(\uc0\u233 x)") << "\u00E9x";
    QTest::newRow("hex escape as fallback") << Rtf(R"(\u8220\'93x)") << "\u201Cx";
    // A control word counts as one fallback character and so does a hex escape, which makes up the
    // two.
    QTest::newRow("control word as fallback") << Rtf(R"(\uc2\u233\emdash\'93x)") << "\u00E9x";
    // Three characters are due to be skipped, but the group ends after one, and the count does not
    // carry on into "bc".
    QTest::newRow("brace ends fallback") << Rtf(R"({\uc3\u233 a}bc)") << "\u00E9bc";
    // Inside the group nothing is skipped. After it the earlier count of one applies again, so x
    // is dropped and y stays.
    QTest::newRow("uc belongs to its group") << Rtf(R"({\uc0 \u233}\u233 xy)") << "\u00E9\u00E9y";
    QTest::newRow("escaped braces and backslash") << Rtf(R"(\{a\}\\)") << "{a}\\";
    QTest::newRow("no-break space") << Rtf(R"(a\~b)") << "a\u00A0b";
    QTest::newRow("optional hyphen") << Rtf(R"(a\-b)") << "a\u00ADb";
    QTest::newRow("non-breaking hyphen") << Rtf(R"(a\_b)") << "a\u2011b";
    QTest::newRow("line") << Rtf(R"(a\line b)") << "a\u2028b";
    QTest::newRow("tab") << Rtf(R"(a\tab b)") << "a\tb";
    QTest::newRow("paragraph") << Rtf(R"(a\par b)") << "a\nb";
    QTest::newRow("backslash before line break") << Rtf("a\\\r\nb") << "a\nb";
    QTest::newRow("source line breaks are not text") << Rtf("a\r\nb\nc\rd") << "abcd";
    // Of the two spaces, the first ends the control word and the second is text.
    QTest::newRow("one delimiter space eaten") << Rtf(R"(\b  x)") << " x";
    QTest::newRow("space after number eaten") << Rtf(R"(\fs20 x\li-20 y)") << "xy";
    QTest::newRow("other characters end a word") << Rtf(R"(\b;x)") << ";x";
    QTest::newRow("typographic symbols") << Rtf(R"(\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet)")
                                         << "\u2014\u2013\u2018\u2019\u201C\u201D\u2022";
    QTest::newRow("ignorable destination") << Rtf(R"(a{\*\generator Riched20 10.0;}b)") << "ab";
    QTest::newRow("ignorable with nested groups") << Rtf(R"(a{\*\foo {x}{\bar y}}b)") << "ab";
    // The star need not come first in its group: b is already text, and everything from the star
    // to the closing brace is dropped.
    QTest::newRow("star skips the rest of its group") << Rtf(R"(a{b\*c}d)") << "abd";
    QTest::newRow("destinations without text")
        << Rtf(R"({\info{\title T}}{\stylesheet{\s0 Normal;}}{\pict\wmetafile8 0102}{\header H}a)") << "a";
    // The four bytes after \bin4 include braces and a backslash, which must be counted and not
    // parsed. The next brace then closes the picture group, and \bin3 skips "xyz".
    QTest::newRow("binary data skipped") << Rtf("{\\pict\\bin4 \x01{}\\}x\\bin3 xyzb") << "xb";
    QTest::newRow("unknown words ignored") << Rtf(R"(a\foo b\bar7 c)") << "abc";
    QTest::newRow("unknown destination shows its text") << Rtf(R"({\mydest shown})") << "shown";
    // The length is given because the data contains a zero byte, and the literal is split because
    // b would otherwise be read as another hex digit.
    QTest::newRow("control characters dropped") << Rtf(QByteArray("a\x00\x01\x1f" "b", 5)) << "ab";
}

void TestRtf::escapes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    ReadRtf(rtf, document);
    QCOMPARE(RawText(document), text);
}

// A word processor's tables, hidden text and bookmarks, read as a reader
// of the page would want them: cells apart, rows on lines of their own,
// nothing hidden shown.
void TestRtf::tablesAndHiddenText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // Sets up a row without any text of its own, so nothing from it may show up in the result.
    const QByteArray row = R"(\trowd\cellx1000\cellx2000\pard\intbl )";
    // A tab stands between two cells and a line break at the end of the row, so the last \cell of
    // a row leaves no tab.
    QTest::newRow("cells and rows") << Rtf(row + R"(foo\cell bar\cell\row )" + row + R"(baz\cell qux\cell\row\pard after)")
                                    << "foo\tbar\nbaz\tqux\nafter";
    // Four cells, of which the second and fourth are empty. The second keeps its tab because b
    // follows; the fourth leaves nothing behind.
    QTest::newRow("empty cells keep their columns") << Rtf(R"(a\cell\cell b\cell\cell\row)") << "a\t\tb\n";
    // A row without any text still takes up a line, but has no tabs.
    QTest::newRow("row of empty cells") << Rtf(R"(\cell\cell\row x)") << "\nx";
    QTest::newRow("paragraphs in a cell") << Rtf(R"(a\par b\cell c\cell\row)") << "a\nb\tc\n";
    QTest::newRow("cell ends in their own groups") << Rtf(R"({a\cell}{b\cell}{\row})") << "a\tb\n";
    // The inner rows give "a\tb\n" and "c\td\n". The outer cell then ends, so e comes after a tab.
    // \nestrow counts although it stands in a group marked as ignorable.
    QTest::newRow("nested table in a cell")
        << Rtf(R"(a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx500\nestrow}c\nestcell d\nestcell)"
               R"({\*\nesttableprops\trowd\cellx500\nestrow}\cell e\cell\row)")
        << "a\tb\nc\td\n\te\n";
    QTest::newRow("nested row end in the text") << Rtf(R"(a\nestcell b\nestcell\nestrow c)") << "a\tb\nc";
    QTest::newRow("hidden text in a group") << Rtf(R"(a{\v hidden}b)") << "ab";
    QTest::newRow("hidden text turned off") << Rtf(R"(a\v hidden\v0 b)") << "ab";
    // A hidden paragraph mark does not break the line either, so the texts around the note join
    // up.
    QTest::newRow("hidden paragraph mark") << Rtf(R"(a{\v note\par}b)") << "ab";
    QTest::newRow("hidden special characters") << Rtf(R"(a{\v\tab\emdash\u8212?\'93\~}b)") << "ab";
    QTest::newRow("plain ends hidden text") << Rtf(R"(\v x\plain y)") << "y";
    QTest::newRow("bookmark names") << Rtf(R"({\bkmkstart intro}Intro{\bkmkend intro} text)") << "Intro text";
}

void TestRtf::tablesAndHiddenText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    ReadRtf(rtf, document);
    QCOMPARE(RawText(document), text);
    // The limit is taken from the complete input, including the header that Rtf() adds.
    QVERIFY(OutputIsBounded(document, rtf));
}

void TestRtf::characterFormatting_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<qreal>("points");

    // Text with no size of its own is 12 points.
    QTest::newRow("default") << Rtf("x") << "x" << false << false << false << 12.0;
    QTest::newRow("bold") << Rtf(R"(\b x)") << "x" << true << false << false << 12.0;
    QTest::newRow("bold off") << Rtf(R"(\b a\b0 x)") << "x" << false << false << false << 12.0;
    // The closing brace brings back all four properties at once, without any word that turns them
    // off.
    QTest::newRow("group restores") << Rtf(R"({\b\i\ul\fs40 a}x)") << "x" << false << false << false << 12.0;
    // The inner group inherits bold from the outer one and adds italic to it.
    QTest::newRow("nested group") << Rtf(R"({\b{\i x}a})") << "x" << true << true << false << 12.0;
    QTest::newRow("italic and underline") << Rtf(R"(\i\ul x)") << "x" << false << true << true << 12.0;
    QTest::newRow("underline none") << Rtf(R"(\ul a\ulnone x)") << "x" << false << false << false << 12.0;
    QTest::newRow("plain resets") << Rtf(R"(\b\i\ul\fs40 a\plain x)") << "x" << false << false << false << 12.0;
    // The number counts half points, so an odd one gives a fraction: 17 becomes 8.5.
    QTest::newRow("size in half points") << Rtf(R"(\fs17 x)") << "x" << false << false << false << 8.5;
    // More digits than an integer can hold must end at the upper limit and not wrap round to a
    // small or negative size.
    QTest::newRow("huge size clamped") << Rtf(R"(\fs99999999999999999 x)") << "x" << false << false << false << 1638.0;
    // A size that cannot be used leaves the earlier one in force: \fs40 has set 20 points.
    QTest::newRow("negative size ignored") << Rtf(R"(\fs40\fs-24 x)") << "x" << false << false << false << 20.0;
    QTest::newRow("zero size ignored") << Rtf(R"(\fs0 x)") << "x" << false << false << false << 12.0;
}

void TestRtf::characterFormatting()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, phrase);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(qreal, points);

    QTextDocument document;
    ReadRtf(rtf, document);
    const QTextCharFormat format = FormatOfRun(document, phrase);
    QCOMPARE(format.fontWeight(), bold ? QFont::Bold : QFont::Normal);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    QCOMPARE(format.fontPointSize(), points);
}

void TestRtf::fontAndColorTables_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("family"); // empty: none set
    QTest::addColumn<QColor>("color");   // invalid: none set

    // The inner group in the second entry must not end up in the font's name.
    const QByteArray fonts = R"({\fonttbl{\f0\fswiss Verdana;}{\f1\fmodern{\*\panose 0}Courier New;}})";
    // The lone semicolon is entry 0, the automatic colour. Entry 1 is red, and entry 2 gives just
    // green, so its other components are 0.
    const QByteArray colors = R"({\colortbl;\red255\green0\blue0;\green128;})";
    QTest::newRow("font by number") << Rtf(fonts + R"(\f1 x)") << "x" << "Courier New" << QColor();
    QTest::newRow("default font") << Rtf(fonts + "x") << "x" << "Verdana" << QColor();
    // \deff1 comes before the font table, so the number has to be remembered until the table has
    // been read.
    QTest::newRow("declared default font") << QByteArray(R"({\rtf1\deff1)" + fonts + "x}") << "x" << "Courier New"
                                           << QColor();
    // A number missing from the table falls back to the default font.
    QTest::newRow("undefined font") << Rtf(fonts + R"(\f9 x)") << "x" << "Verdana" << QColor();
    QTest::newRow("no font table") << Rtf(R"(\f0 x)") << "x" << "" << QColor();
    QTest::newRow("entries without braces") << Rtf(R"({\fonttbl\f0 Arial;\f1 Times;}\f1 x)") << "x" << "Times"
                                            << QColor();
    QTest::newRow("entry without semicolon") << Rtf(R"({\fonttbl{\f0 Arial}}x)") << "x" << "Arial" << QColor();
    QTest::newRow("auto colour") << Rtf(colors + R"(\cf0 x)") << "x" << "" << QColor();
    QTest::newRow("colour by number") << Rtf(colors + R"(\cf1 x)") << "x" << "" << QColor(255, 0, 0);
    QTest::newRow("missing components are zero") << Rtf(colors + R"(\cf2 x)") << "x" << "" << QColor(0, 128, 0);
    QTest::newRow("undefined colour") << Rtf(colors + R"(\cf7 x)") << "x" << "" << QColor();
    QTest::newRow("negative colour") << Rtf(colors + R"(\cf-1 x)") << "x" << "" << QColor();
    // Components are limited to the range 0 to 255: 999 becomes 255 and -5 becomes 0. The text has
    // no \cf, so it takes the colour of entry 0.
    QTest::newRow("components clamped") << Rtf(R"({\colortbl\red999\green-5\blue64;}x)") << "x" << ""
                                        << QColor(255, 0, 64);
    // Without its semicolon the entry does not count, so \cf0 sets no colour.
    QTest::newRow("unfinished entry") << Rtf(R"({\colortbl\red255}\cf0 x)") << "x" << "" << QColor();

    // A table of 300 fonts, F0 to F299; only the first 256 are kept.
    QByteArray manyFonts = R"({\fonttbl)";
    // Each entry names itself after its own number, so a result such as "F255" tells which entry
    // was used.
    for (int i = 0; i < 300; ++i)
        manyFonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    manyFonts += "}";
    QTest::newRow("last font kept") << Rtf(manyFonts + R"(\f255 x)") << "x" << "F255" << QColor();
    // Font 256 was not kept, so the text falls back to the default font, F0.
    QTest::newRow("font past the limit") << Rtf(manyFonts + R"(\f256 x)") << "x" << "F0" << QColor();
    // With the table full, an existing number can still be given a new name, since that adds no
    // entry.
    QTest::newRow("kept font redefined") << Rtf(manyFonts + R"({\fonttbl{\f7 Other;}}\f7 x)") << "x" << "Other"
                                         << QColor();
}

void TestRtf::fontAndColorTables()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, phrase);
    QFETCH(QString, family);
    QFETCH(QColor, color);

    QTextDocument document;
    ReadRtf(rtf, document);
    QCOMPARE(document.toPlainText(), phrase); // table contents are not text
    const QTextCharFormat format = FormatOfRun(document, phrase);
    // An empty string in the row stands for a format with no family at all, not for a family with
    // an empty name.
    QCOMPARE(format.fontFamilies().toStringList(), family.isEmpty() ? QStringList() : QStringList{family});
    QCOMPARE(Foreground(format), color);
}

void TestRtf::damagedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // Nesting this deep would exhaust the call stack of a reader that called itself for each
    // brace.
    const int deep = 100000;
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("header only") << QByteArray("{\\rtf") << "";
    QTest::newRow("closing braces missing") << QByteArray(R"({\rtf1 {\b abc)") << "abc";
    // The first closing brace ends the document, so the b after the extra ones is not text.
    QTest::newRow("extra closing braces") << QByteArray(R"({\rtf1 a}}}b)") << "a";
    QTest::newRow("text after the document") << QByteArray(R"({\rtf1 a} trailing)") << "a";
    QTest::newRow("leading white space") << QByteArray("  \r\n{\\rtf1 a}") << "a";
    QTest::newRow("truncated backslash") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("truncated hex escape") << QByteArray("{\\rtf1 a\\'") << "a";
    QTest::newRow("hex escape with one digit") << QByteArray("{\\rtf1 a\\'4") << "a";
    // The escape is dropped together with its one good digit, while z, which is no digit, stays as
    // text.
    QTest::newRow("hex escape with a bad digit") << QByteArray(R"({\rtf1 a\'4zb})") << "azb";
    QTest::newRow("truncated control word") << QByteArray("{\\rtf1 a\\pa") << "a";
    QTest::newRow("truncated unicode") << QByteArray("{\\rtf1 a\\u") << "a";
    // The size and colour numbers are out of range and do no harm. The character number becomes
    // the replacement character, and its "?" is still skipped as the fallback.
    QTest::newRow("huge numbers") << QByteArray(R"({\rtf1\fs99999999999999999\cf99999999999999 a\u99999999999999?b})")
                                  << "a\uFFFDb";
    // A minus with no digit after it is not a number: it ends the word and is text itself.
    QTest::newRow("minus without digits") << QByteArray(R"({\rtf1 \b-x})") << "-x";
    QTest::newRow("undefined font and colour") << QByteArray(R"({\rtf1\f99\cf99 a})") << "a";
    // A length beyond the end takes what is left of the input and stops there.
    QTest::newRow("binary data past the end") << QByteArray(R"({\rtf1 a\bin999999999 xyz)") << "a";
    // A negative length skips nothing; the space still ends the control word.
    QTest::newRow("negative binary length") << QByteArray(R"({\rtf1 a\bin-5 x})") << "ax";
    QTest::newRow("unknown code page number") << QByteArray(R"({\rtf1\ansicpg-7 a})") << "a";
    // The bold text is reached at the innermost level, and every group has to be closed again
    // before "after" is read.
    QTest::newRow("deep nesting")
        << "{\\rtf1 " + QByteArray(deep, '{') + "\\b deep" + QByteArray(deep, '}') + "after}" << "deepafter";
    QTest::newRow("deep nesting left open") << "{\\rtf1 " + QByteArray(deep, '{') + "x" << "x";
    QTest::newRow("long control word") << "{\\rtf1 \\" + QByteArray(100000, 'p') + "ar x}" << "x";
    QTest::newRow("long number") << "{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}" << "x";
    // Without the RTF header the input is taken as plain text, and a CR LF pair makes one break.
    QTest::newRow("plain text") << QByteArray("Hello\r\nworld") << "Hello\nworld";
    QTest::newRow("plain UTF-8 text") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e") << "Gr\u00FC\u00DFe";
    QTest::newRow("invalid UTF-8") << QByteArray("a\xFF" "b") << "a\uFFFDb";
    // The header has to come first, with at most white space before it. Later in the text it is
    // ordinary characters.
    QTest::newRow("RTF header later in the text") << QByteArray(R"(x{\rtf1 a})") << R"(x{\rtf1 a})";
}

void TestRtf::damagedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    ReadRtf(rtf, document);
    QCOMPARE(RawText(document), text);
    QVERIFY(OutputIsBounded(document, rtf));
}

void TestRtf::readingReplacesTheContent()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    ReadRtf(Rtf("new"), document);
    QCOMPARE(document.toPlainText(), QStringLiteral("new"));
    // Loading is not an edit that the user could undo.
    QVERIFY(!document.isUndoAvailable());
    // The history is empty but undo still works for later edits.
    QVERIFY(document.isUndoRedoEnabled());
}

void TestRtf::randomAndMutatedInputs()
{
    // Fragments that reach the reader's corners: groups, font, colour and
    // cell tables, hidden text, escapes, numbers at the edges, binary data
    // and truncated escapes.
    const QList<QByteArray> pieces = {
        "{", "}", "{\\*", "\\", "\\'", "\\'9", "\\'fe", "\\u", "\\u-", "\\uc", "\\bin", "\\par", "\\b", "\\b0",
        "\\fs", "\\f", "\\cf", "\\plain", "\\line", "\\tab", "\\emdash", "\\~", "\\-", "\\_", "\\{", "\\}",
        "\\\\", "\\\r\n", "\\cell", "\\row", "\\nestcell", "{\\*\\nesttableprops\\nestrow", "\\v", "\\v0",
        "{\\bkmkstart", "{\\fonttbl", "{\\colortbl", "\\red", ";", "\\ansicpg", "\\deff", "{\\info", "{\\pict",
        "0", "7", "-", "65535", "99999999999", "-2147483648", " ", "  ", "\r\n", "text", "\xE9", QByteArray(1, '\0'),
        "\xFF"};
    // The fixed seed gives the same inputs on each run, so a failure can be reproduced.
    QRandomGenerator random(20240611);
    const QByteArray page = HelpPageRtf();
    // One document serves all rounds, so each read also has to clear what the previous one left
    // behind.
    QTextDocument document;
    for (int round = 0; round < 3000; ++round) {
        QByteArray input;
        // Even rounds string together random pieces after a valid header; odd rounds damage the
        // real help page.
        if (round % 2 == 0) {
            input = "{\\rtf1 ";
            // The upper limit is not included, so this gives 1 to 199 pieces.
            const int count = random.bounded(1, 200);
            for (int i = 0; i < count; ++i)
                input += pieces[random.bounded(int(pieces.size()))];
        } else {
            input = page;
            const int mutations = random.bounded(1, 20);
            // Stops once the input is empty, because picking a position needs at least one byte.
            for (int i = 0; i < mutations && !input.isEmpty(); ++i) {
                // At most the index of the last byte, so overwriting below stays inside the array.
                const int at = random.bounded(int(input.size()));
                switch (random.bounded(4)) {
                case 0:
                    input[at] = char(random.bounded(256));
                    break;
                case 1:
                    input.insert(at, pieces[random.bounded(int(pieces.size()))]);
                    break;
                case 2:
                    // Removes 1 to 49 bytes, or fewer where the input ends sooner.
                    input.remove(at, random.bounded(1, 50));
                    break;
                default:
                    // At position 0 this empties the input, which then goes to the reader as it
                    // is.
                    input.truncate(at);
                    break;
                }
            }
        }
        ReadRtf(input, document);
        // The message holds the input percent-encoded, so a failing one can be copied from the
        // output even with zero or other unprintable bytes.
        QVERIFY2(OutputIsBounded(document, input), input.toPercentEncoding().constData());
        // Layout is slow, so it is done in 30 of the 3000 rounds. These all have even numbers and
        // so use the inputs made of pieces.
        if (round % 100 == 0)
            QVERIFY(document.size().isValid()); // lays the document out
    }
}

TOOLKIT_TEST_MAIN(TestRtf)
#include "tst_rtf.moc"
