#pragma once

#include <QList>
#include <QString>

class QSettings;

// What the audience view on a second screen shows the room.
enum class AudienceMode {
    Off,      // "关闭": no audience view
    ShowWord, // "显示词语": the word, as the game's full-screen view shows it
    HideWord, // "隐藏词语": the countdown, the word's length and each answer, never the word before it
};

// "关闭", "显示词语" or "隐藏词语".
QString audienceModeText(AudienceMode mode);
// The three modes in the order a choice lists them.
QList<AudienceMode> audienceModes();

// The choice "观众屏幕" is remembered in the program's settings: the mode a
// game starts its audience view in (none when Off), and apart from it the
// mode the view was last shown in, for F7 to show it in again once it was
// switched off. A value that cannot be read counts as nothing remembered.
// Every function has a form on the program's settings (programSettings()),
// which reads them once a run and writes every change through.
AudienceMode rememberedAudienceMode(const QSettings &settings);
AudienceMode rememberedAudienceMode();
void rememberAudienceMode(QSettings &settings, AudienceMode mode);
void rememberAudienceMode(AudienceMode mode);

// The mode F7 shows the view in: the remembered one, or when that is Off the
// one it was last shown in; 隐藏词语 when it was never shown, since it never
// gives a word away.
AudienceMode audienceModeToShow(const QSettings &settings);
AudienceMode audienceModeToShow();

// Makes the next call on the program's settings read them again, as a new
// run would.
void rereadAudienceModes();

// The other of 显示词语 and 隐藏词语; 隐藏词语 for Off.
AudienceMode otherShownMode(AudienceMode mode);
