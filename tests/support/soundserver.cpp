/*
 * Runs a private PulseAudio server as a child process and records what its null sink plays through
 * a parec child. It then finds where sounds begin, and how loud they are, on the monotonic clock.
 * The server must outlive every MonitorRecording built on it, because a recorder keeps a reference
 * to it and reads its address in start(). Use them in this order: construct the server and check
 * isRunning(), build a recorder, start() it, play sounds, recordUntil() a time past them, then
 * call onsets() or peakBetween(), and pass the onsets with the call times to lagsOf(). Both
 * children are sent SIGTERM when the test process dies.
 */
#include "tests/support/soundserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <sys/prctl.h>

namespace {
// The server and the recorder end with the test or benchmark, also when it
// is killed or crashes.
void endWithParent()
{
    // This runs in the child between fork and exec, because setChildProcessModifier arranges that,
    // so the death signal is tied to the test process.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}
} // namespace

double monotonicMilliseconds()
{
    using namespace std::chrono;
    // The steady clock's epoch is arbitrary. The value is a double so that fractions of a
    // millisecond are kept.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

PrivateSoundServer::PrivateSoundServer()
{
    // Each failure sets m_failure and returns early, so isRunning() reports false and the
    // destructor finds no server running.
    if (!m_folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    // parec is checked here as well because MonitorRecording needs it, so a missing recorder
    // already fails at server setup.
    if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        m_failure = QStringLiteral("pulseaudio or parec is not installed (scripts/bootstrap installs them)");
        return;
    }
    const QDir folder(m_folder.path());
    // The runtime, state, config and home folders must exist before the server starts; both the
    // server and becomeTheProcessServer point at them.
    for (const char *sub : {"pulse", "state", "config", "home"})
        folder.mkpath(QLatin1String(sub));
    // Everything the server reads or writes stays in the folder. -n loads no
    // default configuration: only the null sink, the idle suspension that
    // desktops have, and the socket below. As root the server warns and runs
    // on, as it does for a user.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These are removed so that neither an outer PulseAudio address nor the session bus reaches
    // the child.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder.filePath(QStringLiteral("pulse")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), folder.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("PULSE_CONFIG_PATH"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    m_server.setProcessEnvironment(environment);
    // The server's errors go to the test's stderr, and its ordinary output is thrown away.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.setProgram(program);
    m_server.setChildProcessModifier(endWithParent);
    // The sink runs at recordingRate, so parec records at the sink's own rate. The socket path is
    // the one address() returns and the one the readiness loop below waits for.
    m_server.setArguments({
        QStringLiteral("-n"),
        QStringLiteral("--daemonize=no"),
        QStringLiteral("--system=no"),
        QStringLiteral("--use-pid-file=no"),
        QStringLiteral("--exit-idle-time=60"), // should it outlive us after all
        QStringLiteral("--log-level=error"),
        QStringLiteral("--log-target=stderr"),
        QStringLiteral("-L"),
        QStringLiteral("module-null-sink sink_name=caici_test rate=%1").arg(recordingRate),
        QStringLiteral("-L"),
        QStringLiteral("module-suspend-on-idle"),
        QStringLiteral("-L"),
        QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1")
            .arg(folder.filePath(QStringLiteral("native"))),
    });
    m_server.start();
    if (!m_server.waitForStarted(5000)) {
        m_failure = QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
        return;
    }
    // Ready once its socket is there.
    const QDeadlineTimer deadline(10000);
    // Polls every 10 ms for up to 10 seconds. A server that exits, or that makes no socket in that
    // time, is killed and reported.
    while (!QFileInfo::exists(folder.filePath(QStringLiteral("native")))) {
        if (m_server.state() != QProcess::Running || deadline.hasExpired()) {
            m_failure = QStringLiteral("pulseaudio stopped or made no socket");
            m_server.kill();
            m_server.waitForFinished(5000);
            return;
        }
        QThread::msleep(10);
    }
}

PrivateSoundServer::~PrivateSoundServer()
{
    // There is nothing to stop if the server never started or the constructor already killed it.
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Sends SIGTERM first, and SIGKILL only if the server has not exited within 5 seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QString PrivateSoundServer::address() const
{
    // For example, a folder /tmp/x gives unix:/tmp/x/native.
    return QStringLiteral("unix:") + QDir(m_folder.path()).filePath(QStringLiteral("native"));
}

void PrivateSoundServer::becomeTheProcessServer() const
{
    const QDir folder(m_folder.path());
    // Changes this process's own environment to the same paths the server was started with, so
    // PulseAudio clients created in this process find the private server.
    qputenv("PULSE_SERVER", address().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", folder.filePath(QStringLiteral("pulse")).toLocal8Bit());
    qputenv("PULSE_STATE_PATH", folder.filePath(QStringLiteral("state")).toLocal8Bit());
    qputenv("PULSE_CONFIG_PATH", folder.filePath(QStringLiteral("config")).toLocal8Bit());
}

MonitorRecording::MonitorRecording(const PrivateSoundServer &server, int latencyMs)
    : m_server(server)
    , m_latencyMs(latencyMs)
{
    // read() appends each chunk of parec output whenever the event loop or a waitForReadyRead call
    // delivers the signal.
    QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, &m_parec, [this] { read(); });
}

MonitorRecording::~MonitorRecording()
{
    stop();
}

bool MonitorRecording::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only PULSE_SERVER is set; in everything else parec inherits this process's environment.
    environment.insert(QStringLiteral("PULSE_SERVER"), m_server.address());
    m_parec.setProcessEnvironment(environment);
    m_parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_parec.setChildProcessModifier(endWithParent);
    // The format is raw 16-bit little-endian mono at recordingRate, the layout that onsets() and
    // peakBetween() decode two bytes at a time.
    QStringList arguments = {QStringLiteral("--device=") + PrivateSoundServer::monitorName(),
                             QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                             QStringLiteral("--rate=%1").arg(PrivateSoundServer::recordingRate)};
    // With a latency of 0, no --latency-msec is passed, so the sink keeps its resting latency.
    if (m_latencyMs > 0)
        arguments.append(QStringLiteral("--latency-msec=%1").arg(m_latencyMs));
    m_parec.start(QStringLiteral("parec"), arguments);
    if (!m_parec.waitForStarted(5000)) {
        m_failure = QStringLiteral("parec did not start: ") + m_parec.errorString();
        return false;
    }
    // The longer wait without a latency allows for the large blocks the sink then hands over.
    const QDeadlineTimer deadline(m_latencyMs > 0 ? 5000 : 8000);
    // The limit is compared with the byte count. recordingRate / 5 is 8820 bytes, which is 4410
    // samples or 100 ms at 44100 Hz.
    while (m_samples.size() < PrivateSoundServer::recordingRate / 5 && !deadline.hasExpired()
           && m_parec.state() == QProcess::Running)
        m_parec.waitForReadyRead(100);
    // Any sample at all counts as success, even if the deadline or parec exiting cut the wait
    // short.
    if (m_samples.isEmpty()) {
        m_failure = QStringLiteral("parec recorded nothing");
        return false;
    }
    return true;
}

bool MonitorRecording::recordUntil(double at, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The recording reaches `at` once m_startedAt plus the length of the samples so far is at
    // least `at`. For example, 88200 bytes are 44100 samples, which reach 1000 ms after
    // m_startedAt.
    while (m_samples.isEmpty()
           || m_startedAt + double(m_samples.size() / 2) * 1000.0 / PrivateSoundServer::recordingRate < at) {
        if (deadline.hasExpired() || m_parec.state() != QProcess::Running)
            return false;
        // Events must run so that readyReadStandardOutput reaches read(); the short sleep keeps
        // the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void MonitorRecording::stop()
{
    if (m_parec.state() == QProcess::NotRunning)
        return;
    // Takes in whatever is still in the pipe before the process ends, so that the last samples are
    // kept.
    read();
    m_parec.terminate();
    if (!m_parec.waitForFinished(5000)) {
        m_parec.kill();
        m_parec.waitForFinished(5000);
    }
}

void MonitorRecording::read()
{
    const QByteArray bytes = m_parec.readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    // The arrival time is taken before the chunk is appended, so that only the samples already
    // held are subtracted.
    const double now = monotonicMilliseconds();
    // These bytes were not there before the sink played the first of them.
    const double recordedBeforeMs = double(m_samples.size() / 2) * 1000.0 / PrivateSoundServer::recordingRate;
    m_samples.append(bytes);
    // m_startedAt only ever moves earlier. The initial 1e300 makes the first chunk set it to its
    // own arrival time. With 44100 samples already held (1000 ms) and a chunk arriving at 5000,
    // the estimate becomes at most 4000.
    m_startedAt = std::min(m_startedAt, now - recordedBeforeMs);
}

std::vector<double> MonitorRecording::onsets(int level, double silenceMs) const
{
    std::vector<double> found;
    const qsizetype count = m_samples.size() / 2;
    // With the defaults, 50 ms at 44100 Hz means 2205 quiet samples are needed before a loud
    // sample counts as an onset.
    const auto silentNeeded = qsizetype(silenceMs * PrivateSoundServer::recordingRate / 1000.0);
    qsizetype quiet = silentNeeded; // the recording starts as after silence
    for (qsizetype i = 0; i < count; ++i) {
        // Decodes sample i from its two little-endian bytes.
        const int sample = qFromLittleEndian<qint16>(m_samples.constData() + 2 * i);
        if (std::abs(sample) <= level) {
            ++quiet;
            continue;
        }
        // Only the first loud sample after a long enough quiet run is reported. Later loud samples
        // reset the count and add no onset, so a sound that dips below `level` for less than
        // silenceMs gives no second onset.
        if (quiet >= silentNeeded)
            found.push_back(m_startedAt + double(i) * 1000.0 / PrivateSoundServer::recordingRate);
        quiet = 0;
    }
    return found;
}

int MonitorRecording::peakBetween(double from, double to) const
{
    const qsizetype count = m_samples.size() / 2;
    // Turns a monotonic time into a sample index clamped to [0, count]. For example, 10 ms after
    // m_startedAt is index 441, and times outside the recording are clamped to its ends.
    const auto at = [this, count](double time) {
        return std::clamp(qsizetype((time - m_startedAt) * PrivateSoundServer::recordingRate / 1000.0), qsizetype(0),
                          count);
    };
    int peak = 0;
    // The result is 0 when `to` falls at or before `from`, or when the range lies wholly outside
    // the recording.
    for (qsizetype i = at(from); i < at(to); ++i)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(m_samples.constData() + 2 * i))));
    return peak;
}

std::vector<double> lagsOf(const std::vector<double> &calls, const std::vector<double> &onsets, double early)
{
    std::vector<double> lags;
    size_t next = 0;
    for (const double call : calls) {
        // Skips onsets that lie more than `early` ms before the call. With a call at 100 and early
        // 5, an onset at 90 is skipped and one at 97 is taken with a lag of -3.
        while (next < onsets.size() && onsets[next] < call - early)
            ++next;
        if (next == onsets.size()) {
            // -1 marks a call with no onset left. Once the onsets run out, every later call gets
            // -1 too.
            lags.push_back(-1);
            continue;
        }
        lags.push_back(onsets[next] - call);
        // The matched onset is consumed, so a later call cannot take it.
        ++next;
    }
    return lags;
}
