/*
 * Installs itself as the shell for its lifetime, records every call instead of acting on it, and
 * gives the shell it replaced back when destroyed.
 */
#include "tests/support/recordingshell.h"

RecordingShell::RecordingShell()
    : m_previous(setShell(this))
{
}

RecordingShell::~RecordingShell()
{
    setShell(m_previous);
}

int RecordingShell::messageBox(const QString &text, int flags, const QString &caption)
{
    messages.append({text, flags, caption});
    // Queued answers are used in the order given; once the queue is empty, every box answers Ok.
    return m_answers.isEmpty() ? Ok : m_answers.dequeue();
}

bool RecordingShell::openAddress(const QUrl &address)
{
    openedAddresses.append(address);
    return opensAddresses;
}

void RecordingShell::endProgram()
{
    ++endRequests;
}
