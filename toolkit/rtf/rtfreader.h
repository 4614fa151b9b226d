// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QTextDocument;

// Replaces the content of the document with the rich text read from RTF
// source: the font and colour tables, fonts, sizes, colours, bold, italic and
// underline, paragraphs and line breaks, tabs, the common special characters
// and the \'hh, \uN and symbol escapes. Tables read as lines: a cell's end
// is a tab between cells, a row's end (a nested table's too) a paragraph
// break. Hidden text (\v) is left out. Text bytes are read in the code page
// that \ansicpgN declares (1252 when none is declared); fonts' own character
// sets are not applied. Destinations that carry no text (tables of styles and
// lists, document information, pictures, objects, headers, footers, bookmark
// names, and every {\* ...} group) are skipped; control words it does not
// know are ignored, and the text around them still shows.
//
// Damaged input is read as far as it makes sense: a missing closing brace
// ends the document at the end of the input, anything after the brace that
// closes the document is ignored, undefined font and colour numbers fall back
// to the defaults (as do fonts past the first 256 of the table), out-of-range
// sizes are clamped, and groups nested deeper than a limit share the
// formatting of the deepest kept one. Input that does not begin with "{\rtf"
// is shown as plain UTF-8 text. The work and the document's size grow
// linearly with the input; nothing is thrown.
void ReadRtf(const QByteArray &rtf, QTextDocument &document);
