/*
 * Plays the game's cues through one PulseAudio playback stream run by the client library's
 * threaded main loop. start builds the loop and a context, connects without starting a server and
 * runs the loop's thread; the context turning ready opens the stream, the stream turning ready
 * sets m_open, and the write callback then asks m_fill for as many 16-bit mono samples as the
 * server wants. The callbacks run on the loop's thread, which is why m_open is atomic. The
 * destructor holds the loop's lock while it drops the stream and the context, then stops the loop.
 */
#include "platform/pulseoutput.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>

void PulseOutput::start(int sampleRate, Fill fill)
{
    // A second start, or one with no usable rate, does nothing.
    if (m_loop || sampleRate <= 0)
        return;
    m_sampleRate = sampleRate;
    m_fill = std::move(fill);
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return;
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "猜词");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "caici");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "猜词", properties);
    pa_proplist_free(properties);
    if (!m_context)
        return;
    // Set before connecting, so every state the connection passes through, ready included, reaches
    // contextChanged.
    pa_context_set_state_callback(m_context, &PulseOutput::contextChanged, this);
    // Never a server started for us: without one the game is silent.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return;
    // If any step fails, m_open stays false and the output stays silent.
    if (pa_threaded_mainloop_start(m_loop) < 0)
        return;
}

PulseOutput::~PulseOutput()
{
    if (!m_loop)
        return;
    // The lock keeps callbacks off the loop's thread while close unhooks and drops the stream and
    // context. Stopping comes after the unlock, because it waits for that thread.
    pa_threaded_mainloop_lock(m_loop);
    close();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::close()
{
    // Cleared first, so isOpen already says closed while the stream is being torn down.
    m_open.store(false, std::memory_order_release);
    if (m_stream) {
        // The callbacks are unhooked before disconnecting, so no late event reaches an output that
        // is going away.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

void PulseOutput::contextChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->openStream();
        return;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->m_open.store(false, std::memory_order_release);
        return;
    default:
        return;
    }
}

void PulseOutput::openStream()
{
    // Signed 16-bit little-endian mono at the started rate: the qint16 samples that m_fill writes.
    const pa_sample_spec format = {PA_SAMPLE_S16LE, uint32_t(m_sampleRate), 1};
    m_stream = pa_stream_new(m_context, "猜词", &format, nullptr);
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream, &PulseOutput::streamChanged, this);
    pa_stream_set_write_callback(m_stream, &PulseOutput::streamWants, this);
    // With ADJUST_LATENCY the server sets its own buffers so that the whole
    // way from the stream to the speaker takes about `latencyMs`.
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    // At 48000 Hz, 30 ms is 1440 samples, which is 2880 bytes; minreq's 10 ms is 960 bytes. The
    // fields set to -1 are left to the server.
    buffer.tlength = uint32_t(pa_usec_to_bytes(latencyMs * PA_USEC_PER_MSEC, &format));
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(pa_usec_to_bytes(requestMs * PA_USEC_PER_MSEC, &format));
    buffer.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY);
    // Here m_open stays false, so the output is silent.
    if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
}

void PulseOutput::streamChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        output->m_open.store(true, std::memory_order_release);
        return;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        output->m_open.store(false, std::memory_order_release);
        return;
    default:
        return;
    }
}

void PulseOutput::streamWants(pa_stream *stream, size_t bytes, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    // The server may offer less room than it asked for, so each pass fills what begin_write gives
    // until the request is met.
    while (bytes >= sizeof(qint16)) {
        void *data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data || size < sizeof(qint16))
            return;
        // For example, 7 bytes wanted become 6, which is 3 samples; the 1 byte left ends the loop,
        // since half a sample is never written.
        size -= size % sizeof(qint16);
        size = std::min(size, bytes - bytes % sizeof(qint16));
        output->m_fill(static_cast<qint16 *>(data), qsizetype(size / sizeof(qint16)));
        if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= size;
    }
}
