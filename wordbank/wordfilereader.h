#pragma once

#include "wordbank/wordfilelines.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <memory>

// Reads one word file a small piece at a time, so that a large file never
// holds up the window for long: its bytes, then their text, then its lines.
//
// The text is UTF-8 (with or without a byte-order mark), UTF-16 or UTF-32
// with a byte-order mark, or GBK, the code page of older Chinese word lists,
// when the bytes are not valid UTF-8. A picture, an archive or any other
// file that is no text is refused, and so are empty and very large files.
class WordFileReader
{
public:
    explicit WordFileReader(const QString &path);
    ~WordFileReader();

    // Does one piece of the work: opening the file, reading a megabyte,
    // decoding a quarter of one, or reading a thousand lines.
    void step();
    bool finished() const { return m_state == State::Done || m_state == State::Refused; }
    // True when the file cannot be imported; refusal() then tells why.
    bool refused() const { return m_state == State::Refused; }
    QString refusal() const { return m_refusal; }

    // How far the reading is, from 0 to 1.
    double fraction() const;
    // The lines seen so far (all of them once the bytes are read).
    qint64 lineCount() const { return m_lineCount; }

    // The words and the unrecognised lines, once finished and not refused.
    QList<WordEntry> takeEntries() { return m_lines.takeEntries(); }
    qint64 unrecognisedLines() const { return m_lines.unrecognisedLines(); }

    // Files larger than this are refused before they are read.
    static constexpr qint64 largestFile = 50 * 1024 * 1024;

private:
    enum class State { Opening, Reading, Decoding, Parsing, Done, Refused };

    void open();
    void readSome();
    void startDecoding();
    void decodeSome();
    void finishDecoding();
    void parseSome();
    void refuse(const QString &why);
    void refuseFile(const QString &problem);

    QString m_path;
    State m_state = State::Opening;
    QString m_refusal;

    QFile m_file;
    qint64 m_expectedSize = 0;
    QByteArray m_bytes;
    qint64 m_lineCount = 0;

    std::unique_ptr<QStringDecoder> m_decoder;
    bool m_tryingUtf8 = false; // no byte-order mark: UTF-8 unless it fails
    int m_unitBytes = 1;       // 2 for UTF-16, 4 for UTF-32
    qsizetype m_decoded = 0;   // bytes decoded so far
    QString m_text;
    qsizetype m_controls = 0;   // control characters other than white space
    qsizetype m_visible = 0;    // characters other than white space

    qsizetype m_parsed = 0; // position in m_text
    WordLineReader m_lines;
};
