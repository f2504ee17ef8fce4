#include "wordbank/wordfilelines.h"

#include "platform/conversions.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace {

const QString idHeader = QStringLiteral("编号");
const QString wordHeader = QStringLiteral("词语");
const QString countHeader = QStringLiteral("字数");

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

// A character no word of the game holds: controls, the replacement
// character that marks bytes that could not be decoded, and the private-use
// characters that unassigned GBK codes decode to.
bool isUnplayableCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD || (c >= 0xE000 && c <= 0xF8FF);
}

bool isPlayableWord(const QString &word)
{
    if (word.isEmpty() || characterCount(word) > WordLineReader::longestWord)
        return false;
    for (const char32_t c : word.toUcs4()) {
        if (isUnplayableCharacter(c))
            return false;
    }
    return true;
}

QChar narrowedDigit(QChar c)
{
    if (c >= u'０' && c <= u'９')
        return QChar(char16_t(u'0' + (c.unicode() - u'０')));
    if (c == u'．')
        return QChar(u'.');
    return c;
}

} // namespace

WordFileKind wordFileKindFor(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? WordFileKind::Csv
                                                                                            : WordFileKind::Text;
}

std::optional<QStringList> csvFields(QStringView line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString field;
        // Spaces before an opening quote are allowed, as spreadsheets write them.
        qsizetype start = i;
        while (start < n && line[start] == u' ')
            ++start;
        if (start < n && line[start] == u'"') {
            i = start + 1;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (!closed)
                return std::nullopt;
            // Between quotes a U+FEFF is part of the word, as an export
            // quotes a word that begins or ends with one; only white space
            // goes.
            field = QStringView(field).trimmed().toString();
            while (i < n && line[i] != u',') {
                if (!line[i].isSpace())
                    return std::nullopt; // text after the closing quote
                ++i;
            }
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field = trimmedField(line.mid(i, end - i)).toString();
            i = end;
        }
        fields.append(field);
        if (i >= n)
            return fields;
        ++i; // the comma
    }
}

QStringList textFields(QStringView line)
{
    if (line.contains(u'\t')) {
        QStringList fields;
        for (const QStringView field : line.split(u'\t'))
            fields.append(field.toString());
        return fields;
    }
    const qsizetype comma = line.lastIndexOf(u',');
    if (comma >= 0) {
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
    if (digitsBefore == 0 || digitsBefore > 9 || (point && (digitsAfter == 0 || digitsAfter > 9)))
        return std::nullopt;
    return count;
}

WordLineReader::WordLineReader(WordFileKind kind)
    : m_kind(kind)
{
}

void WordLineReader::addLine(QStringView line)
{
    if (trimmedField(line).isEmpty())
        return;
    std::optional<QStringList> fields =
        m_kind == WordFileKind::Csv ? csvFields(line) : std::optional<QStringList>(textFields(line));
    if (!fields) {
        m_hasContent = true;
        ++m_unrecognised;
        return;
    }
    if (m_kind == WordFileKind::Text) {
        for (QString &field : *fields)
            field = trimmedField(field).toString();
    }
    // A row of empty cells, as spreadsheets write below a table, is blank.
    if (std::all_of(fields->cbegin(), fields->cend(), [](const QString &field) { return field.isEmpty(); }))
        return;
    const bool first = !m_hasContent;
    m_hasContent = true;
    if (first && takeHeader(*fields))
        return;
    // A text file whose first line is a header of comma-separated columns
    // is a CSV file under another name.
    if (first && m_kind == WordFileKind::Text && !line.contains(u'\t')) {
        if (const std::optional<QStringList> columns = csvFields(trimmedField(line)); columns) {
            QStringList names;
            for (const QString &column : *columns)
                names.append(trimmedField(column).toString());
            if (takeHeader(names)) {
                m_kind = WordFileKind::Csv;
                return;
            }
        }
    }
    addFields(*fields);
}

bool WordLineReader::takeHeader(const QStringList &fields)
{
    if (!fields.contains(wordHeader))
        return false;
    for (const QString &field : fields) {
        if (!field.isEmpty() && field != idHeader && field != wordHeader && field != countHeader)
            return false;
    }
    m_wordColumn = fields.indexOf(wordHeader);
    m_countColumn = fields.indexOf(countHeader);
    m_idColumn = fields.indexOf(idHeader);
    return true;
}

void WordLineReader::addFields(const QStringList &fields)
{
    const QString word = fields.value(m_wordColumn);
    if (!isPlayableWord(word)) {
        ++m_unrecognised;
        return;
    }
    const std::optional<QString> count = m_countColumn < 0 ? std::nullopt : countFromFile(fields.value(m_countColumn));
    m_entries.append({word, count.value_or(integerToText(characterCount(word)))});

    if (m_idColumn < 0 || m_ids.size() != m_entries.size() - 1)
        return; // the file's order stays
    bool isNumber = false;
    const qint64 id = fields.value(m_idColumn).toLongLong(&isNumber);
    if (isNumber)
        m_ids.append(id);
}

QList<WordEntry> WordLineReader::takeEntries()
{
    if (m_idColumn >= 0 && m_ids.size() == m_entries.size() && !m_entries.isEmpty()) {
        QList<qsizetype> order(m_entries.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return m_ids[a] < m_ids[b]; });
        QList<WordEntry> sorted;
        sorted.reserve(m_entries.size());
        for (const qsizetype i : order)
            sorted.append(std::move(m_entries[i]));
        m_entries.clear();
        m_ids.clear();
        return sorted;
    }
    m_ids.clear();
    return std::exchange(m_entries, {});
}
