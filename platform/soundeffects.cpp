// The sound module: the game's four sounds, compiled in as resources and
// played with QSoundEffect. Without an audio device nothing is played and
// nothing reported, which is what the game wants.
#include "platform/soundmodule.h"

#include <QAudioDevice>
#include <QMediaDevices>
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
        // background, well before the first tick. These effects only hold the
        // decoded sounds; the cues are played by copies of them.
        const std::array<const char *, 4> names = {"tick", "end", "guessed", "passed"};
        for (size_t i = 0; i < names.size(); ++i) {
            auto *effect = new QSoundEffect(this);
            effect->setObjectName(QString::fromLatin1(names[i]));
            effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(QLatin1String(names[i]))));
            m_effects[i] = effect;
        }
    }

    // Every cue plays on an effect of its own, made from the loaded one's
    // sound (Qt keeps it decoded while the loaded effect lives, so the copy
    // is ready at once) and deleted when it has played. Qt 6.4 on PulseAudio
    // cannot replay an effect: each play opens a new stream asking for the
    // buffer the last one got, and is given about a quarter less. After half
    // a dozen plays the buffer is smaller than what Qt writes at a time, and
    // the effect falls silent: the last ticks of a round went unheard.
    void play(SoundCue cue) override
    {
        const auto index = static_cast<size_t>(cue);
        // With no output an effect would wait to play for good.
        if (index >= m_effects.size() || QMediaDevices::defaultAudioOutput().isNull())
            return;
        auto *effect = new QSoundEffect(this);
        effect->setSource(m_effects[index]->source());
        const auto deleteWhenDone = [effect] {
            if (!effect->isPlaying())
                effect->deleteLater();
        };
        // Done: played out, or failed (the sound server gone, a broken sound).
        connect(effect, &QSoundEffect::playingChanged, effect, deleteWhenDone);
        connect(effect, &QSoundEffect::statusChanged, effect, deleteWhenDone);
        effect->play();
        deleteWhenDone();
    }

private:
    std::array<QSoundEffect *, 4> m_effects{};
};

} // namespace

extern "C" Q_DECL_EXPORT CuePlayer *caici_create_cue_player(QObject *owner)
{
    return new SoundEffectPlayer(owner);
}
