#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program installed under a temporary prefix, laid out as `cmake --install`
// does: the folder the program stands in (bin, or Debian's games), and
// share/caici with the shipped word bank and the pages. Beside the prefix, a
// home of the player's own. The rule of where files live goes back to
// "beside the program" when the object goes.
class InstalledTree
{
public:
    explicit InstalledTree(const QStringList &shippedWords = {QStringLiteral("大象"), QStringLiteral("长颈鹿")},
                           const QString &programFolderName = QStringLiteral(CAICI_BINDIR_NAME));
    ~InstalledTree();

    QString root() const { return m_root.path(); }
    QString prefix() const;
    QString programFolder() const;
    QString sharedFolder() const;
    QString shippedBank() const;
    // The player's home and the data folder the program keeps its bank in.
    QString home() const;
    QString playerFolder() const;
    QString playerBank() const;

    // Settles the rule for the program of this tree, with playerFolder().
    void settle() const;

private:
    QTemporaryDir m_root;
    QString m_programFolderName;
};
