/*
 * Shows the rows of a shared record-set snapshot as a read-only table of three columns. showRows()
 * replaces the whole snapshot in a model reset and looks up, by name, which snapshot column feeds
 * each displayed column. cellText() reads through that mapping and gives empty text for any cell
 * outside the shown rows. Both data() and headerData() align left and vertically centred.
 */
#include "wordbank/wordlistmodel.h"

namespace {

// Names looked up in the snapshot, in the model's column order; `headers` holds the titles shown
// for them.
const char16_t *const columnNames[WordListModel::ColumnCount] = {u"ID", u"词语", u"字数"};
const char16_t *const headers[WordListModel::ColumnCount] = {u"编号", u"词语", u"字数"};

} // namespace

WordListModel::WordListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void WordListModel::showRows(QSharedPointer<const RecordSetSnapshot> rows, qsizetype count)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The count is clamped to the snapshot: 500 asked for with 300 rows shows 300, and without a
    // snapshot it shows none.
    m_count = m_rows ? qBound<qsizetype>(0, count, m_rows->rowCount()) : 0;
    for (int column = 0; column < ColumnCount; ++column)
        m_sourceColumn[column] = m_rows ? m_rows->columnIndex(QString::fromUtf16(columnNames[column])) : -1;
    endResetModel();
}

void WordListModel::clear()
{
    showRows(nullptr, 0);
}

QString WordListModel::cellText(int row, int column) const
{
    if (!m_rows || row < 0 || row >= m_count || column < 0 || column >= ColumnCount)
        return {};
    return m_rows->text(row, m_sourceColumn[column]);
}

int WordListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_count);
}

int WordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::ToolTipRole:
        // A word wider than its column is cut short with "…": the whole
        // word shows when the pointer rests on it. Escaped, so that a word
        // such as <b>猫</b> shows as typed and not as markup.
        if (const QString word = cellText(index.row(), index.column()); index.column() == WordColumn && !word.isEmpty())
            return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(word.toHtmlEscaped());
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant WordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromUtf16(headers[section]);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

Qt::ItemFlags WordListModel::flags(const QModelIndex &index) const
{
    // No editable flag, so the view cannot change a word.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
