#include "audience/audiencemode.h"

#include "platform/settings.h"

#include <QSettings>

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
    return QStringLiteral("off");
}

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

AudienceMode rememberedAudienceMode()
{
    return rememberedAudienceMode(*programSettings());
}

void rememberAudienceMode(QSettings &settings, AudienceMode mode)
{
    settings.setValue(modeKey, storedName(mode));
    if (mode != AudienceMode::Off)
        settings.setValue(shownModeKey, storedName(mode));
}

void rememberAudienceMode(AudienceMode mode)
{
    rememberAudienceMode(*programSettings(), mode);
}

AudienceMode audienceModeToShow(const QSettings &settings)
{
    const AudienceMode remembered = rememberedAudienceMode(settings);
    if (remembered != AudienceMode::Off)
        return remembered;
    const auto shown = fromStoredName(settings.value(shownModeKey).toString());
    return shown && *shown != AudienceMode::Off ? *shown : AudienceMode::HideWord;
}

AudienceMode audienceModeToShow()
{
    return audienceModeToShow(*programSettings());
}

AudienceMode otherShownMode(AudienceMode mode)
{
    return mode == AudienceMode::HideWord ? AudienceMode::ShowWord : AudienceMode::HideWord;
}
