/*
 * Turns the whole text of a word file into WordEntry values. A caller passes WordLineReader::read
 * the text and the position it last returned until that position reaches the end, then calls
 * takeEntries. read splits each record with textFields or csvRecord, depending on the kind. A CSV
 * row that WordFileColumns::fromHeader accepts becomes the column layout for the rows after it and
 * opens a new section. Every other row goes through addFields, which checks the word, settles its
 * count and notes its 编号. takeEntries then reorders each section whose rows all carry a number by
 * those numbers.
 */
#include "wordbank/wordfilelines.h"

#include "platform/conversions.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace {

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// A character no word of the game holds: controls, the replacement
// character that marks bytes that could not be decoded, and the private-use
// characters that unassigned GBK codes decode to.
bool isUnplayableCharacter(char32_t c)
{
    // The ranges are the C0 controls (tab and line break among them), DEL with the C1 controls,
    // U+FFFD, and the private-use block E000–F8FF.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD || (c >= 0xE000 && c <= 0xF8FF);
}

bool isPlayableWord(const QString &word)
{
    if (word.isEmpty() || characterCount(word) > WordLineReader::longestWord)
        return false;
    // toUcs4 gives whole code points, so a character above U+FFFF is tested as one value and not
    // as two surrogates.
    for (const char32_t c : word.toUcs4()) {
        if (isUnplayableCharacter(c))
            return false;
    }
    return true;
}

// Where the line that `from` stands in ends: after its line break.
qsizetype endOfLine(QStringView text, qsizetype from)
{
    // For "ab\ncd", from 0 gives 3 (just past the break); from 3 there is no break, so the result
    // is 5, the end of the text.
    const qsizetype lineBreak = text.indexOf(u'\n', from);
    return lineBreak < 0 ? text.size() : lineBreak + 1;
}

struct NamedColumn {
    WordFileColumn column;
    const char16_t *name;
};
// The header names of the columns the program knows.
constexpr NamedColumn namedColumns[] = {
    {WordFileColumn::Id, u"编号"},
    {WordFileColumn::Word, u"词语"},
    {WordFileColumn::Count, u"字数"},
    {WordFileColumn::Decks, u"分类"},
    {WordFileColumn::Difficulty, u"难度"},
};
// A WordFileColumn added without a name here fails to compile.
static_assert(std::size(namedColumns) == knownWordFileColumns);

QChar narrowedDigit(QChar c)
{
    // Full-width digits map to ASCII by their offset from '０', so '３' becomes '3'.
    if (c >= u'０' && c <= u'９')
        return QChar(char16_t(u'0' + (c.unicode() - u'０')));
    if (c == u'．')
        return QChar(u'.');
    return c;
}

} // namespace

QString wordFileColumnName(WordFileColumn column)
{
    for (const NamedColumn &named : namedColumns) {
        if (named.column == column)
            return QString::fromUtf16(named.name);
    }
    // Empty for a value not in the table.
    return {};
}

std::optional<WordFileColumn> wordFileColumnNamed(QStringView name)
{
    for (const NamedColumn &named : namedColumns) {
        // An exact match: a name with other text around it names no column.
        if (name == QStringView(named.name))
            return named.column;
    }
    return std::nullopt;
}

WordFileColumns::WordFileColumns()
{
    // The layout of a file without a header: 词语 at 0, 字数 at 1, and -1 for the rest, so that cell()
    // gives an empty string for those.
    m_positions.fill(-1);
    m_positions[qsizetype(WordFileColumn::Word)] = 0;
    m_positions[qsizetype(WordFileColumn::Count)] = 1;
}

std::optional<WordFileColumns> WordFileColumns::fromHeader(const QStringList &fields, bool firstRow)
{
    // Most rows name no 词语: they are passed by at once.
    static const QString wordName = wordFileColumnName(WordFileColumn::Word);
    if (!fields.contains(wordName))
        return std::nullopt;
    WordFileColumns columns;
    // The default constructor placed 词语 and 字数; only the columns this row names may count.
    columns.m_positions.fill(-1);
    qsizetype named = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].isEmpty())
            continue;
        // A number marks a data row: "词语,2" is the word 词语 with the count 2, not a header.
        if (countFromFile(fields[i]))
            return std::nullopt;
        // Unknown names count too, so a later "词语,备注" is a header.
        ++named;
        // A name given twice: the first of them counts.
        if (const std::optional<WordFileColumn> column = wordFileColumnNamed(fields[i]);
            column && columns.position(*column) < 0)
            columns.m_positions[qsizetype(*column)] = i;
    }
    // A later row holding just "词语" has one name and stays a word; as the first row it is a
    // header.
    if (!firstRow && named < 2)
        return std::nullopt;
    return columns;
}

bool WordFileColumns::hasOtherColumns() const
{
    for (qsizetype column = 0; column < knownWordFileColumns; ++column) {
        if (m_positions[column] >= 0 && column != qsizetype(WordFileColumn::Word)
            && column != qsizetype(WordFileColumn::Count))
            return true;
    }
    return false;
}

WordFileKind wordFileKindFor(const QString &path)
{
    // Only the part after the last dot counts, in any case: "LIST.CSV" is CSV, and a file without
    // a suffix is text.
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? WordFileKind::Csv
                                                                                            : WordFileKind::Text;
}

CsvRecord csvRecord(QStringView text, qsizetype from)
{
    const qsizetype n = text.size();
    // An unreadable record gives up at the end of its first line, even when its open quote ran on
    // over later lines.
    const CsvRecord unreadable{std::nullopt, endOfLine(text, from)};
    QStringList fields;
    qsizetype i = from;
    while (true) {
        // White space and a stray byte-order mark may stand before an
        // opening quote: spreadsheets write spaces there, and files joined
        // together leave the second one's mark at the start of its first row.
        qsizetype start = i;
        // Only a quoted field uses `start`; an unquoted field is trimmed at the end instead.
        while (start < n && text[start] != u'\n' && isTrimmed(text[start]))
            ++start;
        if (start < n && text[start] == u'"') {
            QString field;
            bool closed = false;
            i = start + 1;
            while (i < n) {
                // The search for the closing quote may cross line breaks, which is how a quoted
                // field holds them.
                const qsizetype quote = text.indexOf(u'"', i);
                if (quote < 0)
                    break;
                field += text.mid(i, quote - i);
                // A doubled quote stands for one quote: "a""b" reads as a"b.
                if (quote + 1 < n && text[quote + 1] == u'"') {
                    field += u'"';
                    i = quote + 2;
                    continue;
                }
                closed = true;
                i = quote + 1;
                break;
            }
            // No closing quote before the end of the text.
            if (!closed)
                return unreadable;
            // Between quotes a U+FEFF is part of the word, as an export
            // quotes a word that begins or ends with one; only white space
            // goes.
            fields.append(QStringView(field).trimmed().toString());
            // The \r of a CRLF line ending counts as white space, so a quoted field at the end of
            // such a line is still readable.
            while (i < n && text[i] != u',' && text[i] != u'\n') {
                if (!text[i].isSpace())
                    return unreadable; // text after the closing quote
                ++i;
            }
        } else {
            qsizetype end = i;
            while (end < n && text[end] != u',' && text[end] != u'\n')
                ++end;
            // The \r of a CRLF line ending goes with the trimming.
            fields.append(trimmedField(text.mid(i, end - i)).toString());
            i = end;
        }
        // A last record without a line break ends at the end of the text.
        if (i >= n)
            return {std::move(fields), n};
        if (text[i] == u'\n')
            return {std::move(fields), i + 1};
        // A comma at the very end leaves one more empty field: "a," gives "a" and "".
        ++i; // the comma
    }
}

QStringList textFields(QStringView line)
{
    if (line.contains(u'\t')) {
        QStringList fields;
        // Fields are not trimmed here; read trims them.
        for (const QStringView field : line.split(u'\t'))
            fields.append(field.toString());
        return fields;
    }
    const qsizetype comma = line.lastIndexOf(u',');
    if (comma >= 0) {
        // "一,二,3" gives "一,二" and "3"; "苹果," gives "苹果" and an empty count; "一,二,x" stays one
        // field.
        const QStringView after = trimmedField(line.mid(comma + 1));
        if (after.isEmpty() || countFromFile(after))
            return {line.left(comma).toString(), after.toString()};
    }
    return {line.toString()};
}

QStringView trimmedField(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    // A view into `text`; nothing is copied.
    return text.mid(begin, end - begin);
}

std::optional<QString> countFromFile(QStringView text)
{
    QString count;
    qsizetype digitsBefore = 0;
    qsizetype digitsAfter = 0;
    bool point = false;
    for (const QChar raw : trimmedField(text)) {
        const QChar c = narrowedDigit(raw);
        if (c >= u'0' && c <= u'9') {
            (point ? digitsAfter : digitsBefore) += 1;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
        count += c;
    }
    // A count needs digits before the point, and digits after it when there is one, at most 9 of
    // each: "3.5" and "１２" (read as "12") pass, but "3.", ".5" and an empty field fail.
    if (digitsBefore == 0 || digitsBefore > 9 || (point && (digitsAfter == 0 || digitsAfter > 9)))
        return std::nullopt;
    return count;
}

WordLineReader::WordLineReader(WordFileKind kind)
    : m_kind(kind)
{
    // The section for rows that come before any header, so that m_sections always has a last one.
    m_sections.append(Section());
}

qsizetype WordLineReader::read(QStringView text, qsizetype from)
{
    const qsizetype lineEnd = endOfLine(text, from);
    const QStringView line = text.mid(from, lineEnd - from);
    // A line of white space or byte-order marks alone is passed over and does not count as
    // content.
    if (trimmedField(line).isEmpty())
        return lineEnd;
    if (m_kind == WordFileKind::Text) {
        // Every line is a word: a text file has no header.
        QStringList fields = textFields(line.endsWith(u'\n') ? line.chopped(1) : line);
        for (QString &field : fields)
            field = trimmedField(field).toString();
        // A line of separators alone, as "\t\t" or ",", is blank.
        if (std::all_of(fields.cbegin(), fields.cend(), [](const QString &field) { return field.isEmpty(); }))
            return lineEnd;
        m_hasContent = true;
        addFields(fields);
        return lineEnd;
    }
    const CsvRecord record = csvRecord(text, from);
    // An unreadable record counts as content, so a header right after it must name two columns.
    if (!record.fields) {
        m_hasContent = true;
        ++m_unrecognised;
        return record.next;
    }
    // A row of empty cells, as spreadsheets write below a table, is blank.
    const QStringList &fields = *record.fields;
    if (std::all_of(fields.cbegin(), fields.cend(), [](const QString &field) { return field.isEmpty(); }))
        return record.next;
    // Only a record before which no other record had content counts as the first row.
    const bool first = !m_hasContent;
    m_hasContent = true;
    if (const std::optional<WordFileColumns> header = WordFileColumns::fromHeader(fields, first)) {
        m_columns = *header;
        startSection();
        return record.next;
    }
    addFields(fields);
    return record.next;
}

void WordLineReader::startSection()
{
    Section section;
    section.begin = m_entries.size();
    section.numbered = m_columns.position(WordFileColumn::Id) >= 0;
    // A header that no row follows leaves no section behind.
    if (m_sections.last().begin == m_entries.size())
        m_sections.last() = section;
    else
        m_sections.append(section);
}

void WordLineReader::addFields(const QStringList &fields)
{
    WordEntry entry;
    // cell() is empty when the column is missing or the row is too short, and an empty word fails
    // the check below.
    entry.word = m_columns.cell(fields, WordFileColumn::Word);
    if (!isPlayableWord(entry.word)) {
        ++m_unrecognised;
        return;
    }
    // Without a 字数 cell, or one that is no number (as "abc"), the count is the word's
    // characterCount written as text.
    entry.count =
        countFromFile(m_columns.cell(fields, WordFileColumn::Count)).value_or(integerToText(characterCount(entry.word)));
    // Only a file with a known column besides 词语 and 字数 fills cells; their two slots stay empty.
    if (m_columns.hasOtherColumns()) {
        entry.cells.resize(knownWordFileColumns);
        for (qsizetype column = 0; column < knownWordFileColumns; ++column) {
            if (column != qsizetype(WordFileColumn::Word) && column != qsizetype(WordFileColumn::Count))
                entry.cells[column] = m_columns.cell(fields, WordFileColumn(column));
        }
    }

    Section &section = m_sections.last();
    if (section.numbered) {
        bool isNumber = false;
        // An empty or non-numeric 编号 fails here.
        const qint64 id = entry.cell(WordFileColumn::Id).toLongLong(&isNumber);
        if (isNumber) {
            section.ids.append(id);
        } else {
            // The file's order stays for the rows under this header.
            section.numbered = false;
            section.ids.clear();
        }
    }
    m_entries.append(std::move(entry));
}

QList<WordEntry> WordLineReader::takeEntries()
{
    // While a section is numbered, each of its rows has added one id, so ids[i] belongs to
    // m_entries[begin + i].
    for (const Section &section : std::as_const(m_sections)) {
        if (!section.numbered || section.ids.isEmpty())
            continue;
        QList<qsizetype> order(section.ids.size());
        std::iota(order.begin(), order.end(), 0);
        // Stable, so equal numbers keep the file's order; the ids 3, 1, 2 give the order 1, 2, 0,
        // and the row numbered 1 goes in first.
        std::stable_sort(order.begin(), order.end(),
                         [&section](qsizetype a, qsizetype b) { return section.ids[a] < section.ids[b]; });
        QList<WordEntry> sorted;
        sorted.reserve(order.size());
        for (const qsizetype i : order)
            sorted.append(std::move(m_entries[section.begin + i]));
        std::move(sorted.begin(), sorted.end(), m_entries.begin() + section.begin);
    }
    // Sections go back to a single empty one, and the entries are handed over, leaving none
    // behind.
    m_sections = {Section{}};
    return std::exchange(m_entries, {});
}
