// Enter, the end of input and Ctrl+C during a batch.

#include "BatchInput.h"

#include "BatchInputSource.h"
#include "Terminal.h"

#include <cstdio>

BatchInput::BatchInput(bool interrupts, QObject* parent)
    : QObject(parent), m_terminal(IsTerminal(stdin)) {
    BatchInputSource::Hooks hooks;
    hooks.context = this;
    hooks.reading = [this] { return Reading(); };
    hooks.received = [this](const QByteArray& chunk) { Received(chunk); };
    // Without interrupts the hook stays empty, so the POSIX source installs no SIGINT handler and
    // Ctrl+C keeps its default.
    if (interrupts)
        hooks.interrupted = [this] { Interrupt(); };
    m_source = MakeBatchInputSource(std::move(hooks));
}

BatchInput::~BatchInput() = default;

void BatchInput::Listen(bool on) {
    // Repeated calls and calls after the input has ended change nothing.
    if (on == m_listening || m_inputEnded)
        return;
    m_listening = on;
    m_source->Update();
}

void BatchInput::Received(const QByteArray& chunk) {
    // An empty chunk means end of input; listening stops for good, because Reading stays false
    // once m_inputEnded is set.
    if (chunk.isEmpty()) {
        m_inputEnded = true;
        m_listening = false;
        m_source->Update();
        emit EndOfInput();
        return;
    }
    // A chunk with no newline is ignored, and a chunk holding several lines counts as one.
    if (!chunk.contains('\n'))
        return;
    // LineTyped comes for every line on a terminal, listening or not; EnterPressed comes only
    // while listening.
    if (m_terminal)
        emit LineTyped();
    if (m_listening)
        emit EnterPressed();
}

void BatchInput::Interrupt() {
    // Only the first Ctrl+C is reported; the second reaches the default handler restored below.
    if (m_interrupted)
        return;
    m_interrupted = true;
    // A second Ctrl+C ends the program at once, as everywhere else.
    m_source->AllowInterrupt();
    emit InterruptPressed();
}
