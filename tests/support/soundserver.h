#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// Milliseconds on the monotonic clock that the recordings below are placed
// on; only differences mean anything.
double monotonicMilliseconds();

// A PulseAudio server of its own, with one null sink, in a temporary runtime
// folder: it touches no other sound server or setting on the machine, and
// plays to no speaker. Also works as root (CI). Stopped when destroyed.
class PrivateSoundServer
{
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    // Whether the server answers; if not, failure() says why.
    bool isRunning() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    // Its address, for PULSE_SERVER.
    QString address() const;
    // Points this process's PulseAudio clients at the server (PULSE_SERVER
    // and the runtime folders).
    void becomeTheProcessServer() const;

    // The null sink's monitor, for recording what the sink plays.
    static QString monitorName() { return QStringLiteral("caici_test.monitor"); }
    static constexpr int recordingRate = 44100;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_failure;
};

// Records the null sink's monitor with parec (16-bit mono) and places every
// sample on monotonicMilliseconds(). The recording's start is estimated from
// when its bytes arrive (the earliest arrival less the sound recorded before
// it): a late arrival only makes the sounds seem later, and as the sink
// hands its sound to the monitor at most its latency before playing it, they
// seem earlier by no more than that (5 ms with this recorder's default).
//
// A recorder that asks for a latency makes the sink play with no more than
// that, as any client asking for one does. With `latencyMs` 0 it asks for
// none and the sink keeps its resting latency (two seconds for a null sink,
// as for a sound card when no program asks for less); the bytes then come in
// large blocks, so only the distances between sounds are exact.
class MonitorRecording
{
public:
    explicit MonitorRecording(const PrivateSoundServer &server, int latencyMs = 5);
    ~MonitorRecording();

    // Starts parec and waits for its first samples; false with failure() set.
    bool start();
    // Lets the event loop run until the recording reaches `at` (monotonic
    // milliseconds) or `timeoutMs` passed; whether it did.
    bool recordUntil(double at, int timeoutMs);
    // Stops it and keeps what was recorded.
    void stop();
    QString failure() const { return m_failure; }

    // Where each sound begins, in monotonic milliseconds: the first sample
    // above `level` after at least `silenceMs` of samples at or below it.
    std::vector<double> onsets(int level = 300, double silenceMs = 50) const;
    // The loudest sample from `from` to `to` (monotonic milliseconds).
    int peakBetween(double from, double to) const;
    // The samples recorded so far.
    const QByteArray &samples() const { return m_samples; }
    // The monotonic time of the first sample.
    double startedAt() const { return m_startedAt; }

private:
    void read();

    const PrivateSoundServer &m_server;
    QProcess m_parec;
    QByteArray m_samples;
    double m_startedAt = 1e300;
    QString m_failure;
    int m_latencyMs;
};

// Matches each call (monotonic milliseconds, ascending) with the first onset
// at or after it less `early` milliseconds that no earlier call took; the lag
// from call to onset in milliseconds, or a negative number for a call whose
// sound never came.
std::vector<double> lagsOf(const std::vector<double> &calls, const std::vector<double> &onsets, double early = 5);
