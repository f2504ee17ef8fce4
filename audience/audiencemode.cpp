/*
 * Maps each audience mode to its shown Chinese label and to a stored name, and keeps the choice in
 * settings under two keys: the remembered mode, and the last mode other than Off. The QSettings
 * overloads read and write those keys directly. The overloads without arguments go through a cache
 * for the run. The cache is filled on first read, rebuilt by every rememberAudienceMode call and
 * dropped by rereadAudienceModes.
 */
#include "audience/audiencemode.h"

#include "platform/settings.h"

#include <QSettings>

#include <memory>
#include <optional>

namespace {

const QString modeKey = QStringLiteral("audience/mode");
const QString shownModeKey = QStringLiteral("audience/shownMode");

QString storedName(AudienceMode mode)
{
    switch (mode) {
    case AudienceMode::Off:
        return QStringLiteral("off");
    case AudienceMode::ShowWord:
        return QStringLiteral("show-word");
    case AudienceMode::HideWord:
        return QStringLiteral("hide-word");
    }
    // Reached only for a value outside the enum, which falls back to the Off name.
    return QStringLiteral("off");
}

// An unknown or empty name gives nullopt, and each caller turns that into its own default.
std::optional<AudienceMode> fromStoredName(const QString &name)
{
    for (AudienceMode mode : audienceModes()) {
        if (storedName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

} // namespace

QString audienceModeText(AudienceMode mode)
{
    switch (mode) {
    case AudienceMode::Off:
        return QStringLiteral("关闭");
    case AudienceMode::ShowWord:
        return QStringLiteral("显示词语");
    case AudienceMode::HideWord:
        return QStringLiteral("隐藏词语");
    }
    return QStringLiteral("关闭");
}

QList<AudienceMode> audienceModes()
{
    return {AudienceMode::Off, AudienceMode::ShowWord, AudienceMode::HideWord};
}

AudienceMode rememberedAudienceMode(const QSettings &settings)
{
    return fromStoredName(settings.value(modeKey).toString()).value_or(AudienceMode::Off);
}

void rememberAudienceMode(QSettings &settings, AudienceMode mode)
{
    settings.setValue(modeKey, storedName(mode));
    // Off is never written to the shown key, so that key keeps the last mode actually shown for F7
    // to bring back.
    if (mode != AudienceMode::Off)
        settings.setValue(shownModeKey, storedName(mode));
}

AudienceMode audienceModeToShow(const QSettings &settings)
{
    const AudienceMode remembered = rememberedAudienceMode(settings);
    if (remembered != AudienceMode::Off)
        return remembered;
    const auto shown = fromStoredName(settings.value(shownModeKey).toString());
    // Example: mode key "off" and shown key "show-word" give ShowWord; with both keys missing the
    // result is HideWord.
    return shown && *shown != AudienceMode::Off ? *shown : AudienceMode::HideWord;
}

namespace {

// The program's settings as far as the audience view goes, read once a run:
// every game asks for the mode as it starts, and only a change of the
// player's writes the file again.
struct RunModes
{
    AudienceMode remembered = AudienceMode::Off;
    AudienceMode toShow = AudienceMode::HideWord;
};

std::optional<RunModes> &runModes()
{
    static std::optional<RunModes> modes;
    return modes;
}

const RunModes &modesOfTheRun()
{
    std::optional<RunModes> &modes = runModes();
    // The settings file is opened only on the first read of a run or after a reset.
    if (!modes) {
        const std::unique_ptr<QSettings> settings = programSettings();
        modes = RunModes{rememberedAudienceMode(*settings), audienceModeToShow(*settings)};
    }
    return *modes;
}

} // namespace

AudienceMode rememberedAudienceMode()
{
    return modesOfTheRun().remembered;
}

void rememberAudienceMode(AudienceMode mode)
{
    const std::unique_ptr<QSettings> settings = programSettings();
    rememberAudienceMode(*settings, mode);
    // The cache is rebuilt from the settings just written, so both fields match the file without
    // another read.
    runModes() = RunModes{rememberedAudienceMode(*settings), audienceModeToShow(*settings)};
}

AudienceMode audienceModeToShow()
{
    return modesOfTheRun().toShow;
}

void rereadAudienceModes()
{
    runModes().reset();
}

AudienceMode otherShownMode(AudienceMode mode)
{
    return mode == AudienceMode::HideWord ? AudienceMode::ShowWord : AudienceMode::HideWord;
}
