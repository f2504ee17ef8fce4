#pragma once

#include "platform/soundmodule.h"

#include <atomic>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// One playback stream to the PulseAudio server (or PipeWire's PulseAudio
// server), opened when the output starts and kept open until it is
// destroyed. It asks for a small latency and is fed without a break (silence
// while no cue sounds), so that a cue written into it is heard some 30 ms
// later, whatever else the server plays. The stream runs on the client
// library's own thread: a busy window does not delay it.
//
// Without a server, or when the server goes away, it is closed for good and
// says nothing; it never starts a server.
class PulseOutput final : public CueOutput
{
public:
    PulseOutput() = default;
    ~PulseOutput() override;
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    void start(int sampleRate, Fill fill) override;
    bool isOpen() const override { return m_open.load(std::memory_order_acquire); }

    // What the stream asks of the server: the whole latency, and how much
    // it is sent at a time at most.
    static constexpr int latencyMs = 30;
    static constexpr int requestMs = 10;

private:
    static void contextChanged(pa_context *context, void *self);
    static void streamChanged(pa_stream *stream, void *self);
    static void streamWants(pa_stream *stream, size_t bytes, void *self);
    void openStream();
    void close();

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    Fill m_fill;
    int m_sampleRate = 0;
    std::atomic<bool> m_open{false};
};
