#pragma once

#include <QString>

#include <functional>

class WordBankConnection;

// The word bank file every open uses (platform/locations.h): beside the
// program, the current directory, the separator and caici.mdb, built anew at
// every use; for an installed program, the player's own bank.
QString wordBankPath();

enum class OpenOutcome {
    Opened,       // the connection now stands on the file
    Failed,       // the file is there but is no usable word bank: see lastError()
    ProgramEnded, // the file is missing: the player was told and the program ends
};

// Opens the word bank on `connection` after checking that the file exists
// (for an installed program: that the player's bank is there or could be
// copied from the shipped one). A missing file shows "数据库不存在" and ends
// the program; the caller must then do nothing more. `beforeTelling`, when
// given, runs just before that message shows, for a caller that must stop its
// own work first.
OpenOutcome openWithCheck(WordBankConnection &connection, const std::function<void()> &beforeTelling = {});

// Opens the word bank again without the check.
OpenOutcome reopen(WordBankConnection &connection);

// What the player is told when the file is there but cannot be used.
QString openFailureMessage(const WordBankConnection &connection);
