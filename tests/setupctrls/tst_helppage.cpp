// SPDX-License-Identifier: MIT
#include "helppage.h"

#include <QTextDocument>

#include "helppagefixture.h"
#include "rtfreader.h"
#include "testmain.h"
#include "toolkittest.h"

namespace {
// Must match the stored page byte for byte, since WithoutNote searches for it. The raw strings
// keep the RTF backslashes as they are; the last piece is an ordinary literal because it needs a
// real carriage return and line feed. Of the two spaces after \emdash, the first only ends the
// control word and the second is text.
const QByteArray kNote = R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the )"
                         R"(configuration options for each port are handled identically; this program only shows )"
                         R"(the setup once, but you need to perform this setup for each group of options on your )"
                         "device.\\par\\par\r\n";

// The name goes in unescaped, so callers pass it already in RTF form, as the row with accents
// does.
QByteArray CardList(const QByteArray &card)
{
    return "To see a list of " + card + " cards installed, click \"Display " + card
        + " Cards Installed\" under the File menu.\\par\\par\r\n";
}

// The stored page with its Note paragraph taken out.
QByteArray WithoutNote()
{
    QByteArray page = HelpPageRtf();
    const qsizetype at = page.indexOf(kNote);
    // Without the paragraph the expected page for a single option group could not be built, so the
    // run stops here and does not report a misleading difference.
    if (at < 0)
        qFatal("the stored page has no Note paragraph");
    return page.remove(at, kNote.size());
}

// A page with the card-list paragraph before its closing brace.
QByteArray WithCardList(QByteArray page, const QByteArray &card)
{
    // The last byte of the page is its closing brace, so inserting at size - 1 keeps the new
    // paragraph inside the RTF group. The page is passed by value, and the caller's copy stays
    // unchanged.
    return page.insert(page.size() - 1, CardList(card));
}

// Changes each occurrence. The check comes first because a mistyped search text would otherwise
// give back the page unaltered as the expected result.
QByteArray Replaced(QByteArray page, const QByteArray &before, const QByteArray &after)
{
    if (!page.contains(before))
        qFatal("%s is not on the page", before.constData());
    return page.replace(before, after);
}
} // namespace

// Lets the struct travel through the test table, which stores its cells as QVariant.
Q_DECLARE_METATYPE(THelpPageFacts)

class TestHelpPage : public ToolkitTest
{
    Q_OBJECT
private slots:
    void assembledByteForByte_data();
    void assembledByteForByte();
    void everyLineEndsInCrLf();
    void namesReadBackAsWritten_data();
    void namesReadBackAsWritten();
};

// After the two names, the flags mean in turn: "Series" in the heading, more than one option
// group, cards can be listed, and driver missing, which most rows leave out. Expected pages are
// made by editing the stored page, independently of AssembleHelpPage.
void TestHelpPage::assembledByteForByte_data()
{
    QTest::addColumn<THelpPageFacts>("facts");
    QTest::addColumn<QByteArray>("expected");
    const QString korvan = QStringLiteral("KORVAN");
    const QString card = QStringLiteral("USB-RV2096");
    QTest::newRow("stored values") << THelpPageFacts{korvan, card, true, true, false} << HelpPageRtf();
    QTest::newRow("no Series")
        << THelpPageFacts{korvan, card, false, true, false}
        << Replaced(HelpPageRtf(), "{\\b KORVAN USB-RV2096 Series Settings", "{\\b KORVAN USB-RV2096 Settings");
    QTest::newRow("one option group") << THelpPageFacts{korvan, card, true, false, false} << WithoutNote();
    QTest::newRow("cards listed")
        << THelpPageFacts{korvan, card, true, true, true} << WithCardList(HelpPageRtf(), "USB-RV2096");
    // The listing has to be added first, since the replacement looks for the end of its sentence
    // and puts the driver text before the paragraph mark.
    QTest::newRow("cards listed, driver missing")
        << THelpPageFacts{korvan, card, true, true, true, true}
        << Replaced(WithCardList(HelpPageRtf(), "USB-RV2096"), "under the File menu.\\par",
                    "under the File menu. {\\b The USB-RV2096 driver is missing}, so no card can be listed: "
                    "install it, then run this program again.\\par");
    // The missing driver is mentioned only together with the listing, so here the page stays as
    // stored.
    QTest::newRow("driver missing, no listing")
        << THelpPageFacts{korvan, card, true, true, false, true} << HelpPageRtf();
    QTest::newRow("cards listed, one option group")
        << THelpPageFacts{korvan, card, true, false, true} << WithCardList(WithoutNote(), "USB-RV2096");
    // The space between company and card stays even when the company is empty. The first of the
    // two spaces ends \b, the second is that separator.
    QTest::newRow("no company")
        << THelpPageFacts{QString(), card, true, true, false}
        << Replaced(HelpPageRtf(), "{\\b KORVAN USB-RV2096", "{\\b  USB-RV2096");
    QTest::newRow("other card, no Series, cards listed")
        << THelpPageFacts{korvan, QStringLiteral("PCI-X8"), false, true, true}
        << WithCardList(Replaced(HelpPageRtf(), "USB-RV2096 Series", "PCI-X8"), "PCI-X8");
    QTest::newRow("braces, backslash and accents escaped")
        << THelpPageFacts{QStringLiteral("A{B}\\C"), QStringLiteral("Caf\u00e9 \u20ac"), true, true, true}
        << WithCardList(Replaced(HelpPageRtf(), "KORVAN USB-RV2096", "A\\{B\\}\\\\C Caf\\u233? \\u8364?"),
                        "Caf\\u233? \\u8364?");
    // RTF takes signed 16-bit numbers, so U+1F50C is written as its two UTF-16 halves: D83D is
    // 55357 - 65536 = -10179 and DD0C is 56588 - 65536 = -8948.
    QTest::newRow("beyond 16 bits")
        << THelpPageFacts{korvan, QString::fromUtf8("\xf0\x9f\x94\x8c"), true, true, false}
        << Replaced(HelpPageRtf(), "KORVAN USB-RV2096", "KORVAN \\u-10179?\\u-8948?");
}

void TestHelpPage::assembledByteForByte()
{
    QFETCH(THelpPageFacts, facts);
    QFETCH(QByteArray, expected);
    QCOMPARE(AssembleHelpPage(facts), expected);
}

void TestHelpPage::everyLineEndsInCrLf()
{
    const QByteArray page = AssembleHelpPage({QStringLiteral("KORVAN"), QStringLiteral("USB-RV2096"), true, true, true});
    // If both single counts equal the count of pairs, no line feed and no carriage return stands
    // alone.
    QCOMPARE(page.count('\n'), page.count("\r\n"));
    QCOMPARE(page.count('\r'), page.count("\r\n"));
    QCOMPARE(page.count("\r\n"), 9); // after the header, the heading and seven paragraphs
    QVERIFY(page.endsWith("\\par\\par\r\n}"));
}

void TestHelpPage::namesReadBackAsWritten_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("card");
    QTest::newRow("plain") << QStringLiteral("KORVAN") << QStringLiteral("USB-RV2096");
    // Names made of RTF syntax: left unescaped they would be read as formatting or upset the
    // balance of the braces.
    QTest::newRow("RTF syntax") << QStringLiteral("{\\b\\par}") << QStringLiteral("\\rtf1 }{");
    QTest::newRow("accents and symbols") << QStringLiteral("M\u00fcller & S\u00f8n") << QStringLiteral("\u20ac-Card \u2122");
    QTest::newRow("beyond 16 bits") << QStringLiteral("KORVAN") << QString::fromUtf8("Plug \xf0\x9f\x94\x8c");
}

void TestHelpPage::namesReadBackAsWritten()
{
    QFETCH(QString, company);
    QFETCH(QString, card);
    QTextDocument document;
    // One option group and a listing: without the Note, the listing directly follows "as you
    // desire.", which the last check relies on.
    ReadRtf(AssembleHelpPage({company, card, true, false, true}), document);
    const QString text = document.toPlainText();
    // The page goes through the RTF reader and back to plain text, so this tests that escaping can
    // be undone, not just its exact bytes. On failure the first 80 characters are printed.
    QVERIFY2(text.startsWith(company + QLatin1Char(' ') + card + QStringLiteral(" Series Settings Program\n")),
             qPrintable(text.left(80)));
    QVERIFY(text.contains(QStringLiteral("click \"Display ") + card + QStringLiteral(" Cards Installed\" under")));
    QVERIFY(text.endsWith(QStringLiteral("as you desire.\n\nTo see a list of ") + card
                          + QStringLiteral(" cards installed, click \"Display ") + card
                          + QStringLiteral(" Cards Installed\" under the File menu.\n\n")));
}

TOOLKIT_TEST_MAIN(TestHelpPage)
#include "tst_helppage.moc"
