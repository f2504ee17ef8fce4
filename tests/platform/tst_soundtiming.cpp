// What the players hear, and when: the real sound module plays a scripted
// last ten seconds with answers in between to a PulseAudio server of the
// test's own, whose null sink is recorded, and every sound must start
// within 50 ms of the call that caused it. Skipped, saying why, where no
// server can be started (scripts/bootstrap installs pulseaudio and parec).
#include "platform/qtsound.h"
#include "tests/support/soundserver.h"

#include <QApplication>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

struct Call
{
    SoundCue cue;
    double at; // ms from the start of the script
};

// Ticks every second, an answer 0.35 s after some, two answers 0.3 s apart
// after others, and the end sound a second after the last tick.
std::vector<Call> lastTenSeconds()
{
    std::vector<Call> calls;
    for (int second = 0; second < 10; ++second) {
        calls.push_back({SoundCue::Tick, 1000.0 * second});
        if (second % 2 == 0) {
            calls.push_back({SoundCue::Guessed, 1000.0 * second + 350});
        } else if (second < 9) {
            calls.push_back({SoundCue::Passed, 1000.0 * second + 350});
            calls.push_back({SoundCue::Passed, 1000.0 * second + 650});
        }
    }
    calls.push_back({SoundCue::End, 10000});
    return calls;
}

QString describe(const std::vector<double> &values)
{
    QStringList texts;
    for (const double value : values)
        texts.append(QString::number(value, 'f', 1));
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TestSoundTiming : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void cues_startWithinFiftyMillisecondsOfTheirCause_data();
    void cues_startWithinFiftyMillisecondsOfTheirCause();

private:
    QString hearTheScript(int recorderLatencyMs);

    std::unique_ptr<PrivateSoundServer> m_server;
};

void TestSoundTiming::initTestCase()
{
    m_server = std::make_unique<PrivateSoundServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(QStringLiteral("no sound server could be started: ") + m_server->failure()));
    // The tests' usual dead address gives way to this server, for this
    // program alone.
    m_server->becomeTheProcessServer();
}

void TestSoundTiming::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestSoundTiming::cues_startWithinFiftyMillisecondsOfTheirCause_data()
{
    QTest::addColumn<int>("recorderLatencyMs");
    // No program asks the sink for a small latency: it plays with the large
    // one it rests at, as a sound card does on a quiet desktop. The bytes
    // come in blocks, so the lags are measured from the common one.
    QTest::newRow("sink at rest") << 0;
    // The recorder asks for 5 ms: its bytes arrive as they are played, and
    // every lag is measured from the call itself.
    QTest::newRow("sink at a small latency") << 5;
}

// Plays the script to the server while recording it; what was wrong with
// what was heard, or nothing.
QString TestSoundTiming::hearTheScript(int recorderLatencyMs)
{
    QtSound sound({QStringLiteral(SOUND_MODULE_DIR)});
    QObject window;
    sound.load(&window); // as a game window does when the game starts
    if (!sound.hasModule())
        return QStringLiteral("no sound module");
    // The stream opens long before the last ten seconds: once it is open a
    // cue sounds (this one before the recording starts).
    const bool open = QTest::qWaitFor(
        [&] {
            sound.play(SoundCue::Tick);
            return sound.player()->sounding() > 0;
        },
        5000);
    if (!open)
        return QStringLiteral("the stream to the server did not open");
    QTest::qWait(500);
    MonitorRecording recording(*m_server, recorderLatencyMs);
    if (!recording.start())
        return recording.failure();

    const std::vector<Call> script = lastTenSeconds();
    std::vector<double> calls;
    const double start = monotonicMilliseconds() + 100;
    for (const Call &call : script) {
        while (monotonicMilliseconds() < start + call.at) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(200);
        }
        calls.push_back(monotonicMilliseconds());
        sound.play(call.cue);
    }
    if (!recording.recordUntil(calls.back() + 2500, 15000))
        return QStringLiteral("the recording stopped");
    recording.stop();

    // One sound per cue: the parts of one sound (the end's beeps, the
    // answer's two notes) are less than 150 ms apart, two cues more.
    // What the sink played before the script (it may hand a new recorder a
    // moment of what it played just before) is not part of it.
    std::vector<double> onsets = recording.onsets(300, 150);
    onsets.erase(onsets.begin(), std::lower_bound(onsets.begin(), onsets.end(), start - 50));
    std::vector<double> heard;
    for (const double onset : onsets)
        heard.push_back(onset - start);
    if (onsets.size() != calls.size()) {
        return QStringLiteral("%1 cues, %2 sounds heard at (ms) %3")
            .arg(calls.size())
            .arg(onsets.size())
            .arg(describe(heard));
    }
    std::vector<double> lags;
    for (size_t i = 0; i < calls.size(); ++i)
        lags.push_back(onsets[i] - calls[i]);
    const auto [fastest, slowest] = std::minmax_element(lags.begin(), lags.end());
    const bool inTime = recorderLatencyMs > 0 ? *fastest >= -5 && *slowest <= 50 : *slowest - *fastest <= 50;
    if (!inTime)
        return QStringLiteral("lags in ms: ") + describe(lags);

    std::vector<double> tickGaps;
    double lastTick = -1;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i].cue != SoundCue::Tick)
            continue;
        if (lastTick >= 0)
            tickGaps.push_back(onsets[i] - lastTick);
        lastTick = onsets[i];
    }
    const auto [closest, farthest] = std::minmax_element(tickGaps.begin(), tickGaps.end());
    if (tickGaps.size() != 9 || *closest < 950 || *farthest > 1050)
        return QStringLiteral("ticks apart in ms: ") + describe(tickGaps);
    return {};
}

void TestSoundTiming::cues_startWithinFiftyMillisecondsOfTheirCause()
{
    QFETCH(int, recorderLatencyMs);
    // A second try when the first fails: on a machine shared with builds a
    // moment without the processor can delay one sound once, whereas sound
    // out of time, as it was with a stream per cue, is so every time.
    const QString first = hearTheScript(recorderLatencyMs);
    if (first.isEmpty())
        return;
    qWarning("first try: %s", qPrintable(first));
    const QString second = hearTheScript(recorderLatencyMs);
    QVERIFY2(second.isEmpty(), qPrintable(QStringLiteral("twice out of time; first try: ") + first
                                          + QStringLiteral("; second try: ") + second));
}

QTEST_MAIN(TestSoundTiming)
#include "tst_soundtiming.moc"
