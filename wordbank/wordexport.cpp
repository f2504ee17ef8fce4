#include "wordbank/wordexport.h"

#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "wordbank/decks/deckstore.h"
#include "wordbank/wordlistmodel.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// A CSV field, quoted when it holds a comma, a quote or a line break, or
// begins or ends with a U+FEFF, which an import takes for a stray byte-order
// mark unless it stands between quotes.
QString csvField(const QString &text)
{
    const bool byteOrderMarkAtAnEnd = text.startsWith(QChar(0xFEFF)) || text.endsWith(QChar(0xFEFF));
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')
        && !byteOrderMarkAtAnEnd)
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A text-file field on one line: a tab or a line break inside it would
// split it, so they are written as spaces.
QString textField(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

// Writes all of `bytes`. A write may take only a part of them (a disk that
// fills up takes what fits); the next one then says why it takes no more.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 taken = file.write(bytes.constData() + written, bytes.size() - written);
        if (taken <= 0)
            return false;
        written += taken;
    }
    return true;
}

} // namespace

WordFileFormat exportFormatFor(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0 ? WordFileFormat::Text
                                                                                            : WordFileFormat::Csv;
}

QByteArray wordFileBytes(const WordListModel &rows, WordFileFormat format, const WordDecks *decks)
{
    const int rowCount = rows.rowCount();
    QString text;
    text.reserve(qsizetype(rowCount) * 16 + 16);
    if (format == WordFileFormat::Csv) {
        // The byte-order mark, then the header; lines end in CR LF.
        text += QChar(0xFEFF);
        text += decks ? QStringLiteral("编号,词语,字数,分类,难度\r\n") : QStringLiteral("编号,词语,字数\r\n");
        for (int row = 0; row < rowCount; ++row) {
            const QString id = rows.cellText(row, WordListModel::IdColumn);
            text += csvField(id) + u',';
            text += csvField(rows.cellText(row, WordListModel::WordColumn)) + u',';
            text += csvField(rows.cellText(row, WordListModel::CountColumn));
            if (decks) {
                const qint64 word = id.toLongLong();
                text += u',' + csvField(decks->decks.value(word).join(u'、'));
                text += u',' + difficultyText(decks->difficulties.value(word, Difficulty::None));
            }
            text += QStringLiteral("\r\n");
        }
    } else {
        for (int row = 0; row < rowCount; ++row) {
            text += textField(rows.cellText(row, WordListModel::WordColumn)) + u'\t';
            text += textField(rows.cellText(row, WordListModel::CountColumn)) + u'\n';
        }
    }
    return text.toUtf8();
}

std::optional<Notice> refuseExport(const QString &path, const QString &bankPath)
{
    const QString name = QStringLiteral("“") + QFileInfo(path).fileName() + QStringLiteral("”");
    if (isSameFile(path, bankPath))
        return Notice{QStringLiteral("无法导出：文件") + name + QStringLiteral("是正在使用的词库，导出会换掉其中的词语，请另选一个文件"),
                      Shell::StopIcon, QStringLiteral("提示")};
    for (const char *journal : {"-journal", "-wal", "-shm"}) {
        if (isSameFile(path, bankPath + QLatin1String(journal)))
            return Notice{QStringLiteral("无法导出：文件") + name + QStringLiteral("属于正在使用的词库，请另选一个文件"),
                          Shell::StopIcon, QStringLiteral("提示")};
    }
    return std::nullopt;
}

Notice exportWords(const QString &path, const WordListModel &rows, const WordDecks *decks)
{
    const QByteArray bytes = wordFileBytes(rows, exportFormatFor(path), decks);
    QSaveFile file(path);
    // Unless it is committed, the file that was there stays as it was.
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, bytes) || !file.commit()) {
        const QString unwritten = QStringLiteral("文件“") + QFileInfo(path).fileName() + QStringLiteral("”无法写入");
        const bool diskFull = file.error() == QFileDevice::ResourceError;
        return {QStringLiteral("无法导出：") + (diskFull ? QStringLiteral("磁盘已满，") + unwritten : unwritten),
                Shell::StopIcon, QStringLiteral("提示")};
    }
    return {QStringLiteral("已导出") + integerToText(rows.rowCount()) + QStringLiteral("个词语"),
            Shell::InformationIcon, QStringLiteral("提示")};
}
