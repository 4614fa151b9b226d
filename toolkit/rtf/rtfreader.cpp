// SPDX-License-Identifier: MIT
#include "rtfreader.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include "rtfdocumentwriter.h"
#include "rtftokenizer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
// Groups nested deeper than this are still counted, so that the braces
// balance, but save no formatting of their own: the memory for the saved
// states stays fixed whatever the input.
constexpr qsizetype MaxSavedGroups = 256;
// Sizes are in half points; word processors offer up to 1638 pt.
constexpr int MaxHalfPoints = 3276;
constexpr int DefaultHalfPoints = 24;
constexpr int DefaultCodePage = 1252;
// Real documents name a few dozen fonts. Every family a document uses costs
// the layout a font lookup, and runs that differ only in family are told
// apart by a linear search in the document's format table, so a table of
// thousands of fonts would make reading and showing quadratic. Entries past
// this many are dropped, and text in them takes the default font.
constexpr qsizetype MaxFonts = 256;

// NestedRowProperties is {\*\nesttableprops ...}: no text, but its \nestrow
// ends a row of a table inside a table cell.
enum class TDestination { Text, FontTable, ColorTable, NestedRowProperties, Skipped };

enum class TWord {
    Unknown,
    Ansi,
    AnsiCodePage,
    DefaultFont,
    FontTable,
    ColorTable,
    SkippedDestination,
    Font,
    FontSize,
    Color,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Plain,
    Red,
    Green,
    Blue,
    Paragraph,
    CellEnd,
    RowEnd,
    NestedTableProperties,
    Character,
    Unicode,
    UnicodeSkip,
};

struct TWordMeaning
{
    TWord word = TWord::Unknown;
    char16_t character = 0; // for TWord::Character
};

TWordMeaning MeaningOf(QByteArrayView word)
{
    static const std::unordered_map<std::string_view, TWordMeaning> words = {
        {"ansi", {TWord::Ansi}},
        {"ansicpg", {TWord::AnsiCodePage}},
        {"deff", {TWord::DefaultFont}},
        {"fonttbl", {TWord::FontTable}},
        {"colortbl", {TWord::ColorTable}},
        {"f", {TWord::Font}},
        {"fs", {TWord::FontSize}},
        {"cf", {TWord::Color}},
        {"b", {TWord::Bold}},
        {"i", {TWord::Italic}},
        {"ul", {TWord::Underline}},
        {"ulnone", {TWord::UnderlineNone}},
        {"v", {TWord::Hidden}},
        {"plain", {TWord::Plain}},
        {"red", {TWord::Red}},
        {"green", {TWord::Green}},
        {"blue", {TWord::Blue}},
        {"par", {TWord::Paragraph}},
        {"cell", {TWord::CellEnd}},
        {"nestcell", {TWord::CellEnd}},
        {"row", {TWord::RowEnd}},
        {"nestrow", {TWord::RowEnd}},
        {"nesttableprops", {TWord::NestedTableProperties}},
        {"u", {TWord::Unicode}},
        {"uc", {TWord::UnicodeSkip}},
        {"line", {TWord::Character, u'\x2028'}},
        {"tab", {TWord::Character, u'\t'}},
        {"emdash", {TWord::Character, u'\x2014'}},
        {"endash", {TWord::Character, u'\x2013'}},
        {"lquote", {TWord::Character, u'\x2018'}},
        {"rquote", {TWord::Character, u'\x2019'}},
        {"ldblquote", {TWord::Character, u'\x201C'}},
        {"rdblquote", {TWord::Character, u'\x201D'}},
        {"bullet", {TWord::Character, u'\x2022'}},
        // Destinations whose content is not part of the running text.
        {"info", {TWord::SkippedDestination}},
        {"stylesheet", {TWord::SkippedDestination}},
        {"listtable", {TWord::SkippedDestination}},
        {"listoverridetable", {TWord::SkippedDestination}},
        {"revtbl", {TWord::SkippedDestination}},
        {"filetbl", {TWord::SkippedDestination}},
        {"pict", {TWord::SkippedDestination}},
        {"object", {TWord::SkippedDestination}},
        {"fldinst", {TWord::SkippedDestination}},
        {"footnote", {TWord::SkippedDestination}},
        {"header", {TWord::SkippedDestination}},
        {"headerl", {TWord::SkippedDestination}},
        {"headerr", {TWord::SkippedDestination}},
        {"headerf", {TWord::SkippedDestination}},
        {"footer", {TWord::SkippedDestination}},
        {"footerl", {TWord::SkippedDestination}},
        {"footerr", {TWord::SkippedDestination}},
        {"footerf", {TWord::SkippedDestination}},
        {"xe", {TWord::SkippedDestination}},
        {"tc", {TWord::SkippedDestination}},
        // Bookmark names; writers that predate \* leave it out.
        {"bkmkstart", {TWord::SkippedDestination}},
        {"bkmkend", {TWord::SkippedDestination}},
    };
    const auto found = words.find(std::string_view(word.data(), size_t(word.size())));
    return found == words.end() ? TWordMeaning{} : found->second;
}

// A decoder for a Windows code page number, falling back to code page 1252
// for numbers the platform does not know.
QStringDecoder DecoderFor(int codePage)
{
    if (codePage == 65001)
        return QStringDecoder(QStringDecoder::Utf8);
    QStringDecoder decoder(QByteArray("cp" + QByteArray::number(codePage)).constData());
    if (decoder.isValid())
        return decoder;
    decoder = QStringDecoder("cp1252");
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringDecoder::Latin1);
}

struct TCharacterState
{
    int font = -1; // the document's default font
    int halfPoints = DefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
};

// What a group saves on entry and restores on exit.
struct TGroupState
{
    TDestination destination = TDestination::Text;
    TCharacterState character;
    int unicodeSkip = 1; // fallback characters that follow \uN
};

// Interprets the tokens of one RTF document into the writer.
class TRtfInterpreter
{
public:
    explicit TRtfInterpreter(QTextDocument &document) : m_writer(document) {}

    void Read(QByteArrayView rtf);

private:
    // Returns false once the group that holds the document has closed.
    bool Handle(TRtfToken token);
    bool SkipsFallback(TRtfToken &token);
    void StartGroup();
    bool EndGroup();
    void HandleWord(const TRtfToken &token, bool afterStar);
    void HandleSymbol(char symbol);
    void HandleBytes(QByteArrayView bytes);
    void AddCharacter(char16_t character);
    bool WritesText() const;
    void SetCodePage(int codePage);
    void CommitFont();
    void CommitColor();
    QTextCharFormat CurrentFormat() const;

    TRtfDocumentWriter m_writer;
    int m_codePage = DefaultCodePage;
    QStringDecoder m_decoder = DecoderFor(DefaultCodePage);
    TGroupState m_state;
    std::vector<TGroupState> m_saved;
    qsizetype m_unsavedDepth = 0;
    int m_fallbackLeft = 0;
    // The token before was a \* in the running text.
    bool m_afterStar = false;

    int m_defaultFont = 0;
    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QByteArray m_fontName;

    std::vector<QColor> m_colors; // an invalid colour is "auto"
    QColor m_color;
};

void TRtfInterpreter::Read(QByteArrayView rtf)
{
    TRtfTokenizer tokens(rtf);
    for (TRtfToken token = tokens.Next(); token.kind != TRtfToken::End; token = tokens.Next()) {
        if (!Handle(token))
            break;
    }
    m_writer.Finish();
}

bool TRtfInterpreter::Handle(TRtfToken token)
{
    if (SkipsFallback(token))
        return true;
    const bool afterStar = std::exchange(m_afterStar, false);
    switch (token.kind) {
    case TRtfToken::GroupStart:
        StartGroup();
        break;
    case TRtfToken::GroupEnd:
        return EndGroup();
    case TRtfToken::ControlWord:
        HandleWord(token, afterStar);
        break;
    case TRtfToken::ControlSymbol:
        HandleSymbol(token.symbol);
        break;
    case TRtfToken::HexByte:
        HandleBytes(QByteArrayView(&token.byte, 1));
        break;
    case TRtfToken::Text:
        HandleBytes(token.text);
        break;
    case TRtfToken::End:
        break;
    }
    return true;
}

// After \uN the next characters are the fallback for readers that know no
// Unicode: a text byte, an escaped byte or a control word each count as one,
// and a brace ends the fallback. Returns true when the whole token is skipped;
// otherwise the token is left with what remains to be read.
bool TRtfInterpreter::SkipsFallback(TRtfToken &token)
{
    if (m_fallbackLeft == 0)
        return false;
    switch (token.kind) {
    case TRtfToken::Text: {
        const qsizetype skipped = std::min<qsizetype>(m_fallbackLeft, token.text.size());
        m_fallbackLeft -= int(skipped);
        token.text = token.text.sliced(skipped);
        return token.text.isEmpty();
    }
    case TRtfToken::ControlWord:
    case TRtfToken::ControlSymbol:
    case TRtfToken::HexByte:
        --m_fallbackLeft;
        return true;
    default:
        m_fallbackLeft = 0;
        return false;
    }
}

void TRtfInterpreter::StartGroup()
{
    if (qsizetype(m_saved.size()) < MaxSavedGroups)
        m_saved.push_back(m_state);
    else
        ++m_unsavedDepth;
}

bool TRtfInterpreter::EndGroup()
{
    if (m_unsavedDepth > 0) {
        --m_unsavedDepth;
        return true;
    }
    if (m_state.destination == TDestination::FontTable)
        CommitFont(); // an entry whose closing semicolon is missing
    if (m_saved.empty())
        return false;
    m_state = m_saved.back();
    m_saved.pop_back();
    return !m_saved.empty();
}

void TRtfInterpreter::HandleWord(const TRtfToken &token, bool afterStar)
{
    if (m_state.destination == TDestination::Skipped) {
        // Of the groups that \* opens, only the properties of a nested
        // table's row are read, for the row end they hold.
        if (afterStar && MeaningOf(token.word).word == TWord::NestedTableProperties)
            m_state.destination = TDestination::NestedRowProperties;
        return;
    }
    const TWordMeaning meaning = MeaningOf(token.word);
    const int n = token.parameter;
    const bool on = !token.hasParameter || n != 0;
    TCharacterState &character = m_state.character;
    switch (meaning.word) {
    case TWord::Unknown:
        break;
    case TWord::Ansi:
        SetCodePage(DefaultCodePage);
        break;
    case TWord::AnsiCodePage:
        SetCodePage(n);
        break;
    case TWord::DefaultFont:
        m_defaultFont = n;
        break;
    case TWord::FontTable:
        m_state.destination = TDestination::FontTable;
        break;
    case TWord::ColorTable:
        m_state.destination = TDestination::ColorTable;
        break;
    case TWord::SkippedDestination:
        m_state.destination = TDestination::Skipped;
        break;
    case TWord::Font:
        if (m_state.destination == TDestination::FontTable) {
            m_fontNumber = n;
            m_fontName.clear();
        } else {
            character.font = n;
        }
        break;
    case TWord::FontSize:
        if (n > 0)
            character.halfPoints = std::min(n, MaxHalfPoints);
        break;
    case TWord::Color:
        character.color = n;
        break;
    case TWord::Bold:
        character.bold = on;
        break;
    case TWord::Italic:
        character.italic = on;
        break;
    case TWord::Underline:
        character.underline = on;
        break;
    case TWord::UnderlineNone:
        character.underline = false;
        break;
    case TWord::Hidden:
        character.hidden = on;
        break;
    case TWord::Plain:
        character = TCharacterState();
        break;
    case TWord::Red:
    case TWord::Green:
    case TWord::Blue:
        if (m_state.destination == TDestination::ColorTable) {
            if (!m_color.isValid())
                m_color = QColor(0, 0, 0);
            const int value = std::clamp(n, 0, 255);
            if (meaning.word == TWord::Red)
                m_color.setRed(value);
            else if (meaning.word == TWord::Green)
                m_color.setGreen(value);
            else
                m_color.setBlue(value);
        }
        break;
    case TWord::Paragraph:
        if (WritesText())
            m_writer.AddParagraph(CurrentFormat());
        break;
    case TWord::CellEnd:
        if (WritesText())
            m_writer.EndCell();
        break;
    case TWord::RowEnd:
        // A row reads as one line, whose end is a paragraph break: the
        // text after a row starts a paragraph of its own.
        if ((m_state.destination == TDestination::Text
             || m_state.destination == TDestination::NestedRowProperties)
            && !m_state.character.hidden)
            m_writer.AddParagraph(CurrentFormat());
        break;
    case TWord::NestedTableProperties: // without \* it holds nothing to show
        break;
    case TWord::Character:
        AddCharacter(meaning.character);
        break;
    case TWord::Unicode:
        if (token.hasParameter) {
            // The number is a signed 16-bit value: negative ones stand for
            // the upper half of the range.
            const int code = n < 0 ? n + 0x10000 : n;
            AddCharacter(code >= 0 && code <= 0xFFFF ? char16_t(code) : u'\xFFFD');
            m_fallbackLeft = m_state.unicodeSkip;
        }
        break;
    case TWord::UnicodeSkip:
        m_state.unicodeSkip = std::max(n, 0);
        break;
    }
}

void TRtfInterpreter::HandleSymbol(char symbol)
{
    switch (symbol) {
    case '*': // a destination that a reader may ignore when it does not know it
        m_afterStar = m_state.destination == TDestination::Text;
        m_state.destination = TDestination::Skipped;
        break;
    case '\\':
    case '{':
    case '}':
        HandleBytes(QByteArrayView(&symbol, 1));
        break;
    case '~':
        AddCharacter(u'\x00A0');
        break;
    case '-': // optional hyphen
        AddCharacter(u'\x00AD');
        break;
    case '_':
        AddCharacter(u'\x2011');
        break;
    case '\r': // a backslash before a line break is a paragraph mark
    case '\n':
        if (WritesText())
            m_writer.AddParagraph(CurrentFormat());
        break;
    default:
        break;
    }
}

void TRtfInterpreter::HandleBytes(QByteArrayView bytes)
{
    switch (m_state.destination) {
    case TDestination::Text:
        if (WritesText())
            m_writer.AddText(m_decoder.decode(bytes), CurrentFormat());
        break;
    case TDestination::FontTable:
        for (const char c : bytes) {
            if (c == ';')
                CommitFont();
            else
                m_fontName += c;
        }
        break;
    case TDestination::ColorTable:
        for (const char c : bytes) {
            if (c == ';')
                CommitColor();
        }
        break;
    case TDestination::NestedRowProperties:
    case TDestination::Skipped:
        break;
    }
}

void TRtfInterpreter::AddCharacter(char16_t character)
{
    if (WritesText())
        m_writer.AddText(QString(QChar(character)), CurrentFormat());
}

// Hidden text (\v) is left out whole, paragraph and cell marks included, as
// a word processor that does not show hidden text shows the document.
bool TRtfInterpreter::WritesText() const
{
    return m_state.destination == TDestination::Text && !m_state.character.hidden;
}

void TRtfInterpreter::SetCodePage(int codePage)
{
    if (codePage == m_codePage)
        return;
    m_codePage = codePage;
    m_decoder = DecoderFor(codePage);
}

void TRtfInterpreter::CommitFont()
{
    const QString name = QString(DecoderFor(m_codePage).decode(m_fontName)).trimmed();
    if (!name.isEmpty() && (m_fonts.size() < MaxFonts || m_fonts.contains(m_fontNumber)))
        m_fonts.insert(m_fontNumber, name);
    m_fontName.clear();
}

void TRtfInterpreter::CommitColor()
{
    m_colors.push_back(m_color);
    m_color = QColor();
}

QTextCharFormat TRtfInterpreter::CurrentFormat() const
{
    const TCharacterState &character = m_state.character;
    QTextCharFormat format;
    // An undefined font number falls back to the document's default font.
    const auto font = m_fonts.constFind(character.font);
    const QString family = font != m_fonts.constEnd() ? *font : m_fonts.value(m_defaultFont);
    if (!family.isEmpty())
        format.setFontFamilies({family});
    format.setFontPointSize(character.halfPoints / 2.0);
    format.setFontWeight(character.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(character.italic);
    format.setFontUnderline(character.underline);
    // An undefined colour number, like "auto", leaves the text colour to the view.
    if (character.color >= 0 && size_t(character.color) < m_colors.size() && m_colors[character.color].isValid())
        format.setForeground(m_colors[character.color]);
    return format;
}

void ReadPlainText(const QByteArray &bytes, QTextDocument &document)
{
    TRtfDocumentWriter writer(document);
    const QString text = QString::fromUtf8(bytes);
    bool first = true;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!first)
            writer.AddParagraph(QTextCharFormat());
        writer.AddText(line.toString(), QTextCharFormat());
        first = false;
    }
    writer.Finish();
}

qsizetype RtfStart(const QByteArray &bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes[start])))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf") ? start : -1;
}
} // namespace

void ReadRtf(const QByteArray &rtf, QTextDocument &document)
{
    // Loading is not an edit the user could undo, and the undo stack would
    // double the memory a large document takes.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor batch(&document);
    batch.beginEditBlock(); // one layout pass at the end, not one per run
    const qsizetype start = RtfStart(rtf);
    if (start < 0)
        ReadPlainText(rtf, document);
    else
        TRtfInterpreter(document).Read(QByteArrayView(rtf).sliced(start));
    batch.endEditBlock();
    document.setUndoRedoEnabled(undo);
}
