#include "wordbank/wordfilereader.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 readPiece = 1024 * 1024;
constexpr qsizetype decodePiece = 256 * 1024;
constexpr int parsePiece = 1000;

QString quoted(const QString &path)
{
    return QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”");
}

// The bytes of one code unit of an encoding that a byte-order mark names.
int unitBytes(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16:
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        return 2;
    case QStringConverter::Utf32:
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return 4;
    default:
        return 1;
    }
}

} // namespace

WordFileReader::WordFileReader(const QString &path)
    : m_path(path)
    , m_file(path)
    , m_lines(wordFileKindFor(path))
{
}

WordFileReader::~WordFileReader() = default;

void WordFileReader::step()
{
    switch (m_state) {
    case State::Opening:
        open();
        break;
    case State::Reading:
        readSome();
        break;
    case State::Decoding:
        decodeSome();
        break;
    case State::Parsing:
        parseSome();
        break;
    case State::Done:
    case State::Refused:
        break;
    }
}

double WordFileReader::fraction() const
{
    // Reading, decoding and the lines take about a third of the time each.
    const double size = double(std::max<qint64>(1, m_expectedSize));
    switch (m_state) {
    case State::Opening:
        return 0;
    case State::Reading:
        return std::min(1.0, double(m_bytes.size()) / size) / 3;
    case State::Decoding:
        return (1 + double(m_decoded) / double(std::max<qsizetype>(1, m_bytes.size()))) / 3;
    case State::Parsing:
        return (2 + double(m_parsed) / double(std::max<qsizetype>(1, m_text.size()))) / 3;
    case State::Done:
    case State::Refused:
        return 1;
    }
    return 1;
}

void WordFileReader::refuse(const QString &why)
{
    m_state = State::Refused;
    m_refusal = QStringLiteral("无法导入：") + why;
    m_file.close();
    m_bytes = QByteArray();
    m_text = QString();
}

void WordFileReader::refuseFile(const QString &problem)
{
    refuse(QStringLiteral("文件") + quoted(m_path) + problem);
}

void WordFileReader::open()
{
    const QFileInfo info(m_path);
    if (info.isDir())
        return refuse(quoted(m_path) + QStringLiteral("是文件夹，不是文件"));
    if (!info.exists())
        return refuseFile(QStringLiteral("不存在"));
    if (info.size() > largestFile)
        return refuseFile(QStringLiteral("超过50 MB"));
    if (!m_file.open(QIODevice::ReadOnly))
        return refuseFile(QStringLiteral("无法读取"));
    m_expectedSize = info.size();
    m_bytes.reserve(m_expectedSize);
    m_state = State::Reading;
}

void WordFileReader::readSome()
{
    const qsizetype before = m_bytes.size();
    // One byte more than the limit tells a file that grew past it.
    const qint64 wanted = std::min(readPiece, largestFile + 1 - before);
    m_bytes.resize(before + wanted);
    const qint64 got = m_file.read(m_bytes.data() + before, wanted);
    if (got < 0) {
        return refuseFile(QStringLiteral("无法读取"));
    }
    m_bytes.resize(before + got);
    m_lineCount += std::count(m_bytes.cbegin() + before, m_bytes.cend(), '\n');
    if (m_bytes.size() > largestFile)
        return refuseFile(QStringLiteral("超过50 MB"));
    if (got > 0)
        return;
    m_file.close();
    if (!m_bytes.isEmpty() && !m_bytes.endsWith('\n'))
        ++m_lineCount;
    startDecoding();
}

void WordFileReader::startDecoding()
{
    if (m_bytes.isEmpty())
        return refuseFile(QStringLiteral("是空的"));
    if (const auto encoding = QStringConverter::encodingForData(m_bytes)) {
        // The byte-order mark names the encoding; the decoder drops it.
        m_decoder = std::make_unique<QStringDecoder>(*encoding);
        m_unitBytes = unitBytes(*encoding);
    } else {
        m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf8);
        m_tryingUtf8 = true;
    }
    m_text.reserve(m_bytes.size());
    m_state = State::Decoding;
}

void WordFileReader::decodeSome()
{
    const QByteArrayView piece(m_bytes.constData() + m_decoded, std::min(decodePiece, m_bytes.size() - m_decoded));
    const qsizetype before = m_text.size();
    m_text += m_decoder->decode(piece);
    m_decoded += piece.size();
    if (m_tryingUtf8 && m_decoder->hasError()) {
        // Not UTF-8: an older list in the GBK code page, decoded from the start.
        m_tryingUtf8 = false;
        m_decoder = std::make_unique<QStringDecoder>("GBK");
        if (!m_decoder->isValid())
            return refuseFile(QStringLiteral("不是UTF-8或UTF-16编码的文本"));
        m_text.resize(0);
        m_decoded = 0;
        m_controls = 0;
        m_visible = 0;
        return;
    }
    for (const QChar c : QStringView(m_text).mid(before)) {
        // A NUL is never in a text file: a picture, an archive or a program.
        if (c.isNull())
            return refuseFile(QStringLiteral("不是文本文件"));
        m_visible += c.isSpace() ? 0 : 1;
        // Controls besides the line and page breaks are rare in text.
        m_controls += !c.isSpace() && c.category() == QChar::Other_Control ? 1 : 0;
    }
    if (m_decoded >= m_bytes.size())
        finishDecoding();
}

void WordFileReader::finishDecoding()
{
    // The file may end inside a character (a copy cut short): the decoder
    // still holds its first bytes. A line break after them ends it as an
    // undecodable character, which makes the last line unrecognised; after
    // a whole character it is one more line break. UTF-16 and UTF-32 count
    // their units instead.
    if (m_unitBytes > 1) {
        if (m_bytes.size() % m_unitBytes != 0)
            m_text += QChar(QChar::ReplacementCharacter);
    } else {
        m_text += m_decoder->decode(QByteArrayView("\n"));
    }
    m_bytes = QByteArray();
    m_decoder.reset();
    // Many controls: no text either, though it holds no NUL. A stray one
    // only makes its line unrecognised.
    if (m_controls > 16 && m_controls * 20 > m_visible)
        return refuseFile(QStringLiteral("不是文本文件"));
    m_state = State::Parsing;
}

void WordFileReader::parseSome()
{
    const QStringView text(m_text);
    for (int record = 0; record < parsePiece && m_parsed < text.size(); ++record)
        m_parsed = m_lines.read(text, m_parsed);
    if (m_parsed < text.size())
        return;
    m_text = QString();
    if (!m_lines.hasContent())
        return refuseFile(QStringLiteral("是空的"));
    m_state = State::Done;
}
