// The sound module: the game's four sounds, compiled in as resources, read
// once for a game window and mixed into the one stream the window keeps open
// (see PulseOutput). A cue only adds a voice to the mix: it is heard as soon
// as the stream plays what is written next, overlapping cues sound together,
// and no stream is opened per cue. Without a sound server nothing is played
// and nothing reported, which is what the game wants.
#include "platform/pulseoutput.h"
#include "platform/soundmodule.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <mutex>

namespace {

constexpr std::array<const char *, 4> soundNames = {"tick", "end", "guessed", "passed"}; // in the order of SoundCue

// A 16-bit PCM mono WAV file's samples and rate; nothing for anything else.
bool readWav(const QByteArray &wav, std::vector<qint16> &samples, int &rate)
{
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    QByteArray data;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const QByteArray body = wav.mid(at + 8, qsizetype(size));
        if (id == "fmt " && body.size() >= 16) {
            format = qFromLittleEndian<quint16>(body.constData()) == 1 // PCM
                     && qFromLittleEndian<quint16>(body.constData() + 2) == 1 // mono
                     && qFromLittleEndian<quint16>(body.constData() + 14) == 16;
            rate = int(qFromLittleEndian<quint32>(body.constData() + 4));
        } else if (id == "data") {
            data = body;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (!format || rate <= 0 || data.size() < 2)
        return false;
    samples.resize(size_t(data.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(data.constData() + 2 * i);
    return true;
}

// The sounds being played, shared by the window's thread, which starts
// them, and the output's thread, which mixes them into the stream.
class Mixer
{
public:
    explicit Mixer(std::array<std::vector<qint16>, 4> sounds)
        : m_sounds(std::move(sounds))
    {
    }

    const std::vector<qint16> &sound(size_t index) const { return m_sounds[index]; }

    void start(size_t index)
    {
        if (m_sounds[index].empty())
            return;
        const std::lock_guard lock(m_mutex);
        // Far more than a game ever overlaps; the oldest gives way.
        if (m_voices.size() >= maxVoices)
            m_voices.erase(m_voices.begin());
        m_voices.push_back({&m_sounds[index], 0});
    }

    // The next `count` samples: every sounding cue added up, each at its own
    // loudness, clipped where they would overflow.
    void fill(qint16 *samples, qsizetype count)
    {
        std::fill_n(samples, count, qint16(0));
        const std::lock_guard lock(m_mutex);
        for (Voice &voice : m_voices) {
            const auto n = std::min<size_t>(size_t(count), voice.sound->size() - voice.at);
            for (size_t i = 0; i < n; ++i) {
                const int sum = int(samples[i]) + int((*voice.sound)[voice.at + i]);
                samples[i] = qint16(std::clamp(sum, int(std::numeric_limits<qint16>::min()),
                                               int(std::numeric_limits<qint16>::max())));
            }
            voice.at += n;
        }
        m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                      [](const Voice &voice) { return voice.at >= voice.sound->size(); }),
                       m_voices.end());
    }

    int sounding() const
    {
        const std::lock_guard lock(m_mutex);
        return int(m_voices.size());
    }

private:
    struct Voice
    {
        const std::vector<qint16> *sound;
        size_t at;
    };
    static constexpr size_t maxVoices = 16;

    const std::array<std::vector<qint16>, 4> m_sounds;
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
};

class MixingCuePlayer final : public CuePlayer
{
public:
    MixingCuePlayer(QObject *owner, CueOutput *output)
        : CuePlayer(owner)
        , m_output(output)
    {
        setObjectName(QStringLiteral("soundeffects"));
        // All four play at one rate, the first one's; a sound that cannot be
        // read, or differs from it, stays silent.
        std::array<std::vector<qint16>, 4> sounds;
        for (size_t i = 0; i < soundNames.size(); ++i) {
            QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(soundNames[i])));
            int rate = 0;
            if (!file.open(QIODevice::ReadOnly) || !readWav(file.readAll(), sounds[i], rate)
                || (m_sampleRate != 0 && rate != m_sampleRate)) {
                sounds[i].clear();
                continue;
            }
            m_sampleRate = rate;
        }
        m_mixer = std::make_shared<Mixer>(std::move(sounds));
        if (m_sampleRate == 0)
            return;
        // The output lives no longer than the player, but may still be
        // finishing a fill on its thread while the player goes.
        m_output->start(m_sampleRate, [mixer = m_mixer](qint16 *samples, qsizetype count) {
            mixer->fill(samples, count);
        });
    }

    ~MixingCuePlayer() override
    {
        m_output.reset(); // the stream closes before the sounds go
    }

    void play(SoundCue cue) override
    {
        const auto index = static_cast<size_t>(cue);
        // A cue that cannot be heard now is dropped: it would sound late.
        if (index < soundNames.size() && m_output->isOpen())
            m_mixer->start(index);
    }

    const std::vector<qint16> &samples(SoundCue cue) const override
    {
        static const std::vector<qint16> none;
        const auto index = static_cast<size_t>(cue);
        return index < soundNames.size() ? m_mixer->sound(index) : none;
    }
    int sampleRate() const override { return m_sampleRate; }
    int sounding() const override { return m_mixer->sounding(); }

private:
    int m_sampleRate = 0;
    std::shared_ptr<Mixer> m_mixer;
    std::unique_ptr<CueOutput> m_output;
};

} // namespace

extern "C" Q_DECL_EXPORT CuePlayer *caici_create_mixing_cue_player(QObject *owner, CueOutput *output)
{
    return new MixingCuePlayer(owner, output ? output : new PulseOutput);
}
