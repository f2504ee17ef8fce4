// The sound module: the game's four sounds, compiled in as resources and
// played with QSoundEffect. Without an audio device QSoundEffect plays
// nothing and reports nothing, which is what the game wants.
#include "platform/soundmodule.h"

#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace {

class SoundEffectPlayer final : public CuePlayer
{
public:
    explicit SoundEffectPlayer(QObject *owner)
        : CuePlayer(owner)
    {
        setObjectName(QStringLiteral("soundeffects"));
        // In the order of SoundCue. Loading starts here and finishes in the
        // background, well before the first tick.
        const std::array<const char *, 4> names = {"tick", "end", "guessed", "passed"};
        for (size_t i = 0; i < names.size(); ++i) {
            auto *effect = new QSoundEffect(this);
            effect->setObjectName(QString::fromLatin1(names[i]));
            effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(QLatin1String(names[i]))));
            m_effects[i] = effect;
        }
    }

    void play(SoundCue cue) override
    {
        const auto index = static_cast<size_t>(cue);
        if (index < m_effects.size())
            m_effects[index]->play();
    }

private:
    std::array<QSoundEffect *, 4> m_effects{};
};

} // namespace

extern "C" Q_DECL_EXPORT CuePlayer *caici_create_cue_player(QObject *owner)
{
    return new SoundEffectPlayer(owner);
}
