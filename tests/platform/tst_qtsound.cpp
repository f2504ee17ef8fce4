// The program's sound with the real sound module. The tests run with no
// audio system, as in CI or on a server: the game must then run silent.
#include "platform/qtsound.h"
#include "tests/support/recordingshell.h"

#include <QApplication>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

class TestQtSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void load_givesTheOwnerTheFourSoundsReady();
    void load_againForTheSameOwnerKeepsItsSounds();
    void load_forTheNextWindowGivesItItsOwnSounds();
    void play_withoutAnAudioSystem_isSilentAndTellsNothing();
    void play_neverPlaysTheLoadedEffects();
    void sounds_endInSilence_data();
    void sounds_endInSilence();
    void play_afterTheOwnerIsGone_isSilent();
    void withoutTheModule_theGameIsSilent_data();
    void withoutTheModule_theGameIsSilent();
    void programSound_isOneForTheWholeRun();

private:
    static QList<QSoundEffect *> effectsOf(const QObject &owner)
    {
        return owner.findChildren<QSoundEffect *>();
    }
    static void playEveryCue(Sound &sound)
    {
        for (const SoundCue cue : {SoundCue::Tick, SoundCue::End, SoundCue::Guessed, SoundCue::Passed})
            sound.play(cue);
    }
};

void TestQtSound::initTestCase()
{
    // No PulseAudio server answers there, also on a machine that has one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/caici-tests-are-silent");
    // What the rest of the file relies on: there is nothing to play to.
    QVERIFY(QMediaDevices::audioOutputs().isEmpty());
}

void TestQtSound::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestQtSound::load_givesTheOwnerTheFourSoundsReady()
{
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    QObject window;
    sound.load(&window);
    QVERIFY(sound.hasModule());

    const QList<QSoundEffect *> effects = effectsOf(window);
    QStringList sources;
    for (const QSoundEffect *effect : effects)
        sources.append(effect->source().toString());
    QCOMPARE(sources, QStringList({"qrc:/sounds/tick.wav", "qrc:/sounds/end.wav", "qrc:/sounds/guessed.wav",
                                   "qrc:/sounds/passed.wav"}));
    // Every sound is in the module and decodes.
    for (const QSoundEffect *effect : effects)
        QTRY_COMPARE(effect->status(), QSoundEffect::Ready);
}

void TestQtSound::load_againForTheSameOwnerKeepsItsSounds()
{
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    QObject window;
    sound.load(&window);
    const QList<QSoundEffect *> first = effectsOf(window);
    sound.load(&window);
    QCOMPARE(effectsOf(window), first);
}

void TestQtSound::load_forTheNextWindowGivesItItsOwnSounds()
{
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    auto firstWindow = std::make_unique<QObject>();
    sound.load(firstWindow.get());
    QCOMPARE(effectsOf(*firstWindow).size(), 4);
    firstWindow.reset(); // its sounds go with it

    QObject nextWindow;
    sound.load(&nextWindow);
    QCOMPARE(effectsOf(nextWindow).size(), 4);
    sound.play(SoundCue::Tick);
}

void TestQtSound::play_withoutAnAudioSystem_isSilentAndTellsNothing()
{
    RecordingShell shell;
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    QObject window;
    sound.load(&window);
    for (QSoundEffect *effect : effectsOf(window))
        QTRY_COMPARE(effect->status(), QSoundEffect::Ready);

    for (int second = 0; second < 10; ++second)
        sound.play(SoundCue::Tick);
    playEveryCue(sound);
    QTest::qWait(50); // whatever the effects do with the cues, in the event loop
    QVERIFY(shell.messages.isEmpty());
    for (const QSoundEffect *effect : effectsOf(window))
        QVERIFY2(effect->status() != QSoundEffect::Error, qPrintable(effect->objectName()));
}

void TestQtSound::play_neverPlaysTheLoadedEffects()
{
    // Qt 6.4 on PulseAudio loses the cues of an effect played again and
    // again (its stream's buffer shrinks with every play until nothing is
    // written to it), so the loaded effects only hold the sounds and each cue
    // plays on a copy that goes when it is done. Without an audio output no
    // copy is made: it would wait to play for as long as the window lives.
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    QObject window;
    sound.load(&window);
    const QList<QSoundEffect *> loaded = effectsOf(window);
    for (QSoundEffect *effect : loaded)
        QTRY_COMPARE(effect->status(), QSoundEffect::Ready);

    for (int second = 0; second < 10; ++second)
        sound.play(SoundCue::Tick);
    playEveryCue(sound);
    QCOMPARE(effectsOf(window), loaded);
    for (const QSoundEffect *effect : loaded)
        QVERIFY2(!effect->isPlaying(), qPrintable(effect->objectName()));
}

namespace {
struct WavLengths
{
    double seconds = -1;    // the whole file
    double silentEnd = -1;  // the silence it ends in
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
    return {all / perSecond, (all - count) / perSecond};
}
} // namespace

void TestQtSound::sounds_endInSilence_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"tick", "end", "guessed", "passed"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestQtSound::sounds_endInSilence()
{
    // Qt 6.4 closes an effect's PulseAudio stream once it has handed over
    // the last sample, and what the server has not played by then is lost:
    // up to the stream's buffer, some 150 ms. Only silence may be lost.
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
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    {
        QObject window;
        sound.load(&window);
        sound.play(SoundCue::End);
    }
    playEveryCue(sound);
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
