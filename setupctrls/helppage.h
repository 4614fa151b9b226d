// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// What the setup guide's instruction page says about the product.
struct THelpPageFacts
{
    QString companyName;
    QString cardName;
    // " Series" follows the card name in the heading.
    bool series = true;
    // The note that the jumpers are set once per option group.
    bool multiPort = false;
    // The paragraph that points to the installed-cards command of the File menu.
    bool listsCards = false;
    // That paragraph adds that the driver is missing: the program could not
    // ask it for the cards, and the listing's "No Card Found" would otherwise
    // read as an empty computer.
    bool driverMissing = false;
};

// The instruction page as RTF, each line ending in CR LF. The names go in as
// RTF text, so that a brace or backslash in them cannot break the page:
// backslashes and braces are escaped, and characters outside printable ASCII
// are written as \uN with '?' for readers that know no Unicode.
QByteArray AssembleHelpPage(const THelpPageFacts &facts);
