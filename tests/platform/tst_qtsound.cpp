// The program's sound with the real sound module. The tests run with no
// sound server, as in CI or on a server: the game must then run silent. What
// the module sends to a server is read from a stand-in output in its place.
#include "platform/qtsound.h"
#include "tests/support/recordingshell.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {

// What a stand-in output was asked and whether it is still there.
struct OutputLog
{
    int starts = 0;
    int sampleRate = 0;
    bool open = true;
    bool destroyed = false;
    CueOutput::Fill fill;

    // The next `count` samples the player sends, as the stream would ask.
    std::vector<qint16> pull(qsizetype count) const
    {
        std::vector<qint16> samples(size_t(count), qint16(12345));
        fill(samples.data(), count);
        return samples;
    }
};

class StandInOutput final : public CueOutput
{
public:
    explicit StandInOutput(std::shared_ptr<OutputLog> log)
        : m_log(std::move(log))
    {
    }
    ~StandInOutput() override
    {
        m_log->destroyed = true;
        m_log->fill = {};
    }
    void start(int sampleRate, Fill fill) override
    {
        ++m_log->starts;
        m_log->sampleRate = sampleRate;
        m_log->fill = std::move(fill);
    }
    bool isOpen() const override { return m_log->open; }

private:
    std::shared_ptr<OutputLog> m_log;
};

// A QtSound whose every player plays to a stand-in; the logs in order.
struct StandInSound
{
    std::vector<std::shared_ptr<OutputLog>> logs;
    QtSound sound{{QStringLiteral(SOUND_MODULE_DIR)}, [this] {
                      logs.push_back(std::make_shared<OutputLog>());
                      return std::make_unique<StandInOutput>(logs.back());
                  }};
};

std::vector<qint16> silence(size_t count)
{
    return std::vector<qint16>(count, qint16(0));
}

} // namespace

class TestQtSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void load_givesTheOwnerTheFourSoundsReady();
    void load_againForTheSameOwnerKeepsItsSounds();
    void load_forTheNextWindowGivesItItsOwnSounds();
    void play_withoutAnAudioSystem_isSilentAndTellsNothing_data();
    void play_withoutAnAudioSystem_isSilentAndTellsNothing();
    void play_neverPlaysTheLoadedEffects();
    void play_overlappingCuesSoundTogether();
    void sounds_endInSilence_data();
    void sounds_endInSilence();
    void play_afterTheOwnerIsGone_isSilent();
    void withoutTheModule_theGameIsSilent_data();
    void withoutTheModule_theGameIsSilent();
    void programSound_isOneForTheWholeRun();

private:
    static void playEveryCue(Sound &sound)
    {
        for (const SoundCue cue : {SoundCue::Tick, SoundCue::End, SoundCue::Guessed, SoundCue::Passed})
            sound.play(cue);
    }
};

namespace {
struct WavLengths
{
    double seconds = -1;    // the whole file
    double silentEnd = -1;  // the silence it ends in
    int rate = 0;
    std::vector<qint16> samples; // of a mono file
};

// The lengths of a 16-bit PCM WAV file; -1 for what is not one.
WavLengths wavLengths(const QByteArray &wav)
{
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QByteArray samples;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const QByteArray body = wav.mid(at + 8, size);
        if (id == "fmt " && body.size() >= 16 && qFromLittleEndian<quint16>(body.constData()) == 1) {
            channels = qFromLittleEndian<quint16>(body.constData() + 2);
            rate = int(qFromLittleEndian<quint32>(body.constData() + 4));
            bits = qFromLittleEndian<quint16>(body.constData() + 14);
        } else if (id == "data") {
            samples = body;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (channels < 1 || rate < 1 || bits != 16)
        return {};
    qsizetype count = samples.size() / 2;
    const qsizetype all = count;
    while (count > 0 && qFromLittleEndian<qint16>(samples.constData() + 2 * (count - 1)) == 0)
        --count;
    const double perSecond = double(rate) * channels;
    std::vector<qint16> values;
    if (channels == 1) {
        for (qsizetype i = 0; i < all; ++i)
            values.push_back(qFromLittleEndian<qint16>(samples.constData() + 2 * i));
    }
    return {all / perSecond, (all - count) / perSecond, rate, values};
}

// The cue's sound as the file in the module holds it.
WavLengths soundFile(const char *name)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return wavLengths(file.readAll());
}
} // namespace

void TestQtSound::initTestCase()
{
    // No PulseAudio server answers there, also on a machine that has one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/caici-tests-are-silent");
}

void TestQtSound::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestQtSound::load_givesTheOwnerTheFourSoundsReady()
{
    StandInSound standIn;
    QObject window;
    standIn.sound.load(&window);
    QVERIFY(standIn.sound.hasModule());
    CuePlayer *player = standIn.sound.player();
    QVERIFY(player);
    QCOMPARE(player->parent(), &window);

    // Every sound is in the module and read whole, at the files' rate, and
    // the output was opened once, at that rate, for the whole game.
    const std::pair<SoundCue, const char *> cues[] = {
        {SoundCue::Tick, "tick"}, {SoundCue::End, "end"}, {SoundCue::Guessed, "guessed"}, {SoundCue::Passed, "passed"}};
    for (const auto &[cue, name] : cues) {
        const WavLengths file = soundFile(name);
        QVERIFY2(!file.samples.empty(), name);
        QVERIFY2(player->samples(cue) == file.samples, name);
        QCOMPARE(player->sampleRate(), file.rate);
    }
    QCOMPARE(standIn.logs.size(), size_t(1));
    QCOMPARE(standIn.logs[0]->starts, 1);
    QCOMPARE(standIn.logs[0]->sampleRate, player->sampleRate());
}

void TestQtSound::load_againForTheSameOwnerKeepsItsSounds()
{
    StandInSound standIn;
    QObject window;
    standIn.sound.load(&window);
    CuePlayer *first = standIn.sound.player();
    standIn.sound.load(&window);
    QCOMPARE(standIn.sound.player(), first);
    QCOMPARE(window.children().size(), 1);
    // The one stream stays open: no second output.
    QCOMPARE(standIn.logs.size(), size_t(1));
    QVERIFY(!standIn.logs[0]->destroyed);
}

void TestQtSound::load_forTheNextWindowGivesItItsOwnSounds()
{
    StandInSound standIn;
    auto firstWindow = std::make_unique<QObject>();
    standIn.sound.load(firstWindow.get());
    QVERIFY(standIn.sound.player());
    firstWindow.reset(); // its sounds and its stream go with it
    QVERIFY(!standIn.sound.player());
    QVERIFY(standIn.logs[0]->destroyed);

    QObject nextWindow;
    standIn.sound.load(&nextWindow);
    QCOMPARE(standIn.sound.player()->parent(), &nextWindow);
    QCOMPARE(standIn.logs.size(), size_t(2));
    standIn.sound.play(SoundCue::Tick);
    const std::vector<qint16> &tick = standIn.sound.player()->samples(SoundCue::Tick);
    QVERIFY(standIn.logs[1]->pull(qsizetype(tick.size())) == tick);
}

void TestQtSound::play_withoutAnAudioSystem_isSilentAndTellsNothing_data()
{
    QTest::addColumn<bool>("standIn");
    // The tests' sound server address answers nothing.
    QTest::newRow("no sound server") << false;
    QTest::newRow("output closed") << true;
}

void TestQtSound::play_withoutAnAudioSystem_isSilentAndTellsNothing()
{
    QFETCH(bool, standIn);
    RecordingShell shell;
    std::shared_ptr<OutputLog> log;
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)}, [&]() -> std::unique_ptr<CueOutput> {
        if (!standIn)
            return nullptr; // the module's own: the sound server
        log = std::make_shared<OutputLog>();
        log->open = false;
        return std::make_unique<StandInOutput>(log);
    });
    QObject window;
    sound.load(&window);
    QVERIFY(sound.player());
    QTest::qWait(200); // the connection to the server fails meanwhile

    for (int second = 0; second < 10; ++second)
        sound.play(SoundCue::Tick);
    playEveryCue(sound);
    // The cues are dropped, not kept to burst out late should a server come.
    QCOMPARE(sound.player()->sounding(), 0);
    if (log)
        QVERIFY(log->pull(50000) == silence(50000));
    QTest::qWait(50);
    QVERIFY(shell.messages.isEmpty());
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestQtSound::play_neverPlaysTheLoadedEffects()
{
    // Each cue is a new voice reading the loaded sound from its start; the
    // loaded sound is never used up or changed, so the tenth tick of a round
    // sounds exactly like the first (a stream per cue once lost them).
    StandInSound standIn;
    QObject window;
    standIn.sound.load(&window);
    CuePlayer *player = standIn.sound.player();
    const OutputLog &output = *standIn.logs[0];
    QVERIFY(output.pull(1000) == silence(1000)); // nothing plays before a cue

    const std::vector<qint16> tick = player->samples(SoundCue::Tick);
    for (int second = 0; second < 10; ++second) {
        standIn.sound.play(SoundCue::Tick);
        QCOMPARE(player->sounding(), 1);
        QVERIFY2(output.pull(qsizetype(tick.size())) == tick, qPrintable(QString::number(second)));
        QCOMPARE(player->sounding(), 0); // done: nothing left playing
        QVERIFY(output.pull(500) == silence(500));
    }
    QVERIFY(player->samples(SoundCue::Tick) == tick);
    for (const SoundCue cue : {SoundCue::End, SoundCue::Guessed, SoundCue::Passed}) {
        const std::vector<qint16> sound = player->samples(cue);
        standIn.sound.play(cue);
        QVERIFY(output.pull(qsizetype(sound.size())) == sound);
    }
}

void TestQtSound::play_overlappingCuesSoundTogether()
{
    // An answer during the end sound: both are heard, added up, each from
    // its own start, and the loudest moments are clipped, never wrapped.
    StandInSound standIn;
    QObject window;
    standIn.sound.load(&window);
    CuePlayer *player = standIn.sound.player();
    const OutputLog &output = *standIn.logs[0];
    const std::vector<qint16> &end = player->samples(SoundCue::End);
    const std::vector<qint16> &guessed = player->samples(SoundCue::Guessed);
    QVERIFY(end.size() > guessed.size() + 3000);

    standIn.sound.play(SoundCue::End);
    const std::vector<qint16> first = output.pull(3000);
    QVERIFY(std::equal(first.begin(), first.end(), end.begin()));
    standIn.sound.play(SoundCue::Guessed);
    standIn.sound.play(SoundCue::Guessed); // two presses at once: twice as loud
    QCOMPARE(player->sounding(), 3);
    const std::vector<qint16> mixed = output.pull(qsizetype(guessed.size()));
    for (size_t i = 0; i < mixed.size(); ++i) {
        const int sum = std::clamp(int(end[3000 + i]) + 2 * int(guessed[i]), -32768, 32767);
        if (mixed[i] != sum)
            QFAIL(qPrintable(QStringLiteral("sample %1: %2, not %3").arg(i).arg(mixed[i]).arg(sum)));
    }
    QCOMPARE(player->sounding(), 1); // the end sound goes on alone
    const size_t rest = end.size() - 3000 - guessed.size();
    const std::vector<qint16> last = output.pull(qsizetype(rest));
    QVERIFY(std::equal(last.begin(), last.end(), end.end() - qsizetype(rest)));
    QCOMPARE(player->sounding(), 0);
}

void TestQtSound::sounds_endInSilence_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"tick", "end", "guessed", "passed"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestQtSound::sounds_endInSilence()
{
    // Every sound is a short sound and then silence (which a stream per cue
    // once needed, since its end could be cut off): the sound itself comes
    // first, whole.
    QFETCH(QString, name);
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    QObject window;
    sound.load(&window); // the sounds are the module's resources
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const WavLengths lengths = wavLengths(file.readAll());
    QVERIFY2(lengths.seconds > 0, "not a 16-bit PCM WAV file");
    QVERIFY2(lengths.silentEnd >= 0.3, qPrintable(QString::number(lengths.silentEnd)));
    QVERIFY2(lengths.seconds - lengths.silentEnd >= 0.04, "no sound before the silence");
}

void TestQtSound::play_afterTheOwnerIsGone_isSilent()
{
    StandInSound standIn;
    {
        QObject window;
        standIn.sound.load(&window);
        standIn.sound.play(SoundCue::End);
        QCOMPARE(standIn.sound.player()->sounding(), 1);
        QVERIFY(!standIn.logs[0]->destroyed);
    }
    // The window's stream closed with it, in the middle of the end sound,
    // and later cues reach no player and open no stream.
    QVERIFY(standIn.logs[0]->destroyed);
    QVERIFY(!standIn.logs[0]->fill);
    QVERIFY(!standIn.sound.player());
    playEveryCue(standIn.sound);
    QCOMPARE(standIn.logs.size(), size_t(1));
    QCOMPARE(standIn.logs[0]->starts, 1);
}

void TestQtSound::withoutTheModule_theGameIsSilent_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("no module") << QString();
    QTest::newRow("not a library") << QStringLiteral("this is not a shared library");
    QTest::newRow("library without the entry") << QStringLiteral(LIBRARY_WITHOUT_ENTRY);
}

void TestQtSound::withoutTheModule_theGameIsSilent()
{
    QFETCH(QString, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString modulePath = folder.filePath(QLatin1String(soundModuleName) + QStringLiteral(".so"));
    if (content == QStringLiteral(LIBRARY_WITHOUT_ENTRY))
        QVERIFY(QFile::copy(content, modulePath));
    else if (!content.isEmpty()) {
        QFile junk(modulePath);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(content.toUtf8());
    }

    RecordingShell shell;
    QtSound sound({folder.path(), folder.filePath(QStringLiteral("missing"))});
    QObject window;
    sound.load(&window);
    QVERIFY(!sound.hasModule());
    QVERIFY(window.children().isEmpty());
    playEveryCue(sound);
    sound.load(&window); // the next game window: still silent, no second search
    QVERIFY(!sound.hasModule());
    QVERIFY(shell.messages.isEmpty());
}

void TestQtSound::programSound_isOneForTheWholeRun()
{
    Sound &sound = programSound();
    QVERIFY(!sound.muted()); // on at every start
    sound.setMuted(true);
    QCOMPARE(&programSound(), &sound);
    QVERIFY(programSound().muted());
    sound.setMuted(false);
    QVERIFY(soundModuleFolders().contains(QCoreApplication::applicationDirPath()));
}

QTEST_MAIN(TestQtSound)
#include "tst_qtsound.moc"
