// SPDX-License-Identifier: MIT
#include "helppage.h"

#include <cstdint>

namespace {
// RTF readers skip bare line breaks, so these only divide the source text into lines. Visible
// paragraphs come from \par.
constexpr char kLineBreak[] = "\r\n";

QByteArray RtfText(const QString &text)
{
    QByteArray rtf;
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            rtf += '\\';
            rtf += char(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            rtf += char(unit);
        } else {
            // \u takes a signed 16-bit number; characters beyond it go as
            // their two UTF-16 halves.
            rtf += "\\u" + QByteArray::number(int16_t(unit)) + '?';
        }
    }
    return rtf;
}
} // namespace

QByteArray AssembleHelpPage(const THelpPageFacts &facts)
{
    // Escaped once and used in both the heading and the card paragraphs. The unescaped name must
    // not be put into the page.
    const QByteArray card = RtfText(facts.cardName);
    QByteArray page;
    page += R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
            R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
            R"(\viewkind4\uc1\pard\f0\fs32\cf0)";
    page += kLineBreak;
    // The group confines bold type to the heading. The \fs24 that follows its closing brace lies
    // outside it and so sets 12 points for the text after it.
    page += R"({\b )";
    page += RtfText(facts.companyName) + ' ' + card;
    if (facts.series)
        page += " Series";
    page += R"( Settings Program}\par\par\fs24)";
    page += kLineBreak;
    page += R"(This program will help you configure the option jumpers and settings associated with this )"
            R"(product. You should have the product in-hand when first using this program.\par\par)";
    page += kLineBreak;
    page += R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)";
    page += kLineBreak;
    page += R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and )"
            R"(optional features of the product family.\par\par)";
    page += kLineBreak;
    page += R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
            R"(controlling the hardware device. Run this settings program again once the card is installed. )";
    page += R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then )"
            R"(perform the {\cf3 calibration circles}.\par\par)";
    page += kLineBreak;
    page += R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, )"
            R"({\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain )"
            R"(on-screen. )";
    page += R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)";
    page += kLineBreak;
    if (facts.multiPort) {
        // Two spaces follow \emdash on purpose: the first ends the control word and the second is
        // printed.
        page += R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the )"
                R"(configuration options for each port are handled identically; )";
        page += R"(this program only shows the setup once, but you need to perform this setup for each group )"
                R"(of options on your device.\par\par)";
        page += kLineBreak;
    }
    // The missing driver is mentioned only inside this paragraph, so driverMissing has no effect
    // while listsCards is false.
    if (facts.listsCards) {
        page += "To see a list of " + card + " cards installed, click \"Display " + card
                + " Cards Installed\" under the File menu.";
        if (facts.driverMissing)
            page += R"( {\b The )" + card + R"( driver is missing}, so no card can be listed: install it, then )"
                    R"(run this program again.)";
        page += R"(\par\par)";
        page += kLineBreak;
    }
    // Closes the group opened by {\rtf1 at the very start, so every optional paragraph above has
    // to balance its own braces.
    page += '}';
    return page;
}
