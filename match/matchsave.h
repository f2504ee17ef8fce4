#pragma once

#include "match/match.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The unfinished match on disk, so that a match goes on after the program
// was closed or killed: written whole after every committed round, through
// a temporary file renamed into place, so a crash leaves the last save or
// the one before, never half of one.
namespace matchsave {

// Where the match is kept: in the player's data folder for an installed
// program, beside the word bank for any other (platform/locations.h).
QString defaultPath();

QByteArray toJson(const Match &match);
// The match in `json`; nothing when it cannot be read (why says what is wrong).
std::optional<Match> fromJson(const QByteArray &json, QString *why = nullptr);

// Writes `match` to `path`; false with the reason in `error` when it could
// not be written (the previous save is then kept).
bool save(const Match &match, const QString &path, QString *error = nullptr);

struct Loaded
{
    enum class Status {
        None,    // no unfinished match is saved
        Loaded,  // `match` goes on
        Damaged, // the save could not be read: it was set aside, `message` says where
    };
    Status status = Status::None;
    std::optional<Match> match;
    QString message;      // for the player, with Damaged
    QString setAsidePath; // where a damaged save went
};

// Reads the match saved at `path`. A save that cannot be read is renamed
// beside itself (".damaged", numbered if that is taken) and named in the
// message; a finished match counts as none.
Loaded load(const QString &path);

// Removes the save once its match is over; true when none is left.
bool remove(const QString &path);

} // namespace matchsave
