// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The setup guide's instruction page as the program assembles it for company
// KORVAN and card USB-RV2096, with " Series" and the note for boards with
// several option groups, and the plain text it reads as.
inline QByteArray HelpPageRtf()
{
    // Raw line ends carry no text in RTF, so these only split the source into lines; the breaks a
    // reader sees come from \par.
    const QByteArray crlf = "\r\n";
    // The leading QByteArray makes each + below join bytes, since two bare literals cannot be
    // added. Colour numbers count from 0 in the colour table: \cf0 is the grey 64,64,64, \cf1
    // yellow, \cf2 blue and \cf3 red, so reordering the table recolours the words. Sizes are half
    // points: the title takes \fs32 (16 pt), and the \fs24 after it stands outside any inner
    // group, so 12 pt holds for the rest, except where a group such as the Note's sets its own.
    return QByteArray(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
                      R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
                      R"(\viewkind4\uc1\pard\f0\fs32\cf0)")
        + crlf + R"({\b )" + "KORVAN USB-RV2096 Series" + R"( Settings Program}\par\par\fs24)" + crlf
        + R"(This program will help you configure the option jumpers and settings associated with this product. )"
          R"(You should have the product in-hand when first using this program.\par\par)"
        + crlf + R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)" + crlf
        + R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional )"
          R"(features of the product family.\par\par)"
        + crlf
        + R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
          R"(controlling the hardware device. Run this settings program again once the card is installed. )"
        + R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the )"
          R"({\cf3 calibration circles}.\par\par)"
        + crlf
        + R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, )"
          R"({\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )"
        + R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)" + crlf
        + R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration options )"
          R"(for each port are handled identically; )"
        + R"(this program only shows the setup once, but you need to perform this setup for each group of options )"
          R"(on your device.\par\par)"
        + crlf + "}";
}

// Must match HelpPageRtf() word for word, so a change to one needs the same change in the other.
// Each \par there is one newline here, so \par\par gives the blank line between paragraphs, and
// the last pair leaves two newlines at the end.
inline QString HelpPageText()
{
    return QStringLiteral(
        "KORVAN USB-RV2096 Series Settings Program\n\n"
        "This program will help you configure the option jumpers and settings associated with this product. "
        "You should have the product in-hand when first using this program.\n\n"
        "Yellow circles provide information on configuring jumpers and switches.\n\n"
        "Blue circles are informational only. They provide information on standard and optional features of "
        "the product family.\n\n"
        "Red circles handle calibration and types of configuration that require actually controlling the hardware "
        "device. Run this settings program again once the card is installed. Repeat the setup circles (using the "
        "same settings) to configure this program, then perform the calibration circles.\n\n"
        "Mouse over the highlight circles to see configuration or information popups for setup, features, and "
        "calibration. Click a highlight circle to make its popup remain on-screen. You can have all or as many of "
        "these popups onscreen at the same time as you desire.\n\n"
        "Note: Make sure to set the jumpers for each option group \u2014 the configuration options for each port "
        "are handled identically; this program only shows the setup once, but you need to perform this setup for "
        "each group of options on your device.\n\n");
}

// A page as a rich edit shows it: the empty paragraphs at its end dropped.
inline QString WithoutTrailingBreaks(QString text)
{
    // Works on its own copy, so the caller's string keeps its breaks. "device.\n\n" takes two
    // passes to become "device."; newlines further in stay.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Empty text, or text of newlines alone, comes back empty.
    return text;
}
