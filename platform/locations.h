#pragma once

#include <QString>

// Where the program's files live, decided once at start from where the
// program lies.
//
// An installed program stands in the bin folder (for Debian's package, the
// games folder) of a prefix whose share/caici folder holds the shipped word
// bank. Its pages come from
// share/caici/pages, and its word bank is the player's own, in the player's
// data folder: the shipped bank is copied there the first time it is needed,
// and an upgrade or removal of the program never touches it.
//
// Any other program (the build folder, a portable copy in a folder of its
// own) keeps everything beside itself: the word bank is caici.mdb in the
// current directory, which start-up makes the program's folder, built anew
// at every use.
class Locations
{
public:
    // Beside the program: what holds until start-up has settled the rule.
    Locations() = default;

    // Where the files of a program in `programFolder` live; `playerFolder` is
    // where an installed program keeps the player's word bank.
    static Locations forProgramIn(const QString &programFolder, const QString &playerFolder);

    bool installed() const { return !m_sharedFolder.isEmpty(); }

    // The word bank every open uses.
    QString wordBank() const;
    // The bank an installed program ships; empty for any other.
    QString shippedWordBank() const;
    // The folder of the game's own pages.
    QString pagesFolder() const;

    // Makes sure the word bank is there and says whether it is. An installed
    // program without the player's bank copies the shipped one first: into a
    // temporary file renamed into place, so an interrupted copy leaves no
    // half bank, and never over a bank that stands there meanwhile. When that
    // copy fails though the shipped bank is there, `whyNotMade` (if given)
    // says why, in Chinese; otherwise it is left alone. Nothing is shown; a
    // bank beside the program is never made.
    bool provideWordBank(QString *whyNotMade = nullptr) const;

private:
    QString m_sharedFolder; // share/caici of the prefix; empty unless installed
    QString m_playerFolder;
};

// The rule in force: the one settled at start, or beside the program before.
const Locations &locations();
void settleLocations(const Locations &rule);

// The player's data folder of this program (its name: "caici").
QString playerDataFolder();
