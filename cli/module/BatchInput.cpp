// Enter, the end of input and Ctrl+C during a batch.

#include "BatchInput.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int InterruptPipe[2] = {-1, -1};

void OnInterrupt(int) {
    const char byte = 'i';
    [[maybe_unused]] const ssize_t n = ::write(InterruptPipe[1], &byte, 1);
}

} // namespace

BatchInput::BatchInput(bool interrupts, QObject* parent)
    : QObject(parent), m_terminal(::isatty(STDIN_FILENO) == 1) {
    if (interrupts && ::pipe2(InterruptPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_interrupt = std::make_unique<QSocketNotifier>(InterruptPipe[0], QSocketNotifier::Read);
        connect(m_interrupt.get(), &QSocketNotifier::activated, this, &BatchInput::Interrupt);
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, nullptr);
    }
    m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    m_input->setEnabled(m_terminal);
    connect(m_input.get(), &QSocketNotifier::activated, this, &BatchInput::ReadInput);
}

BatchInput::~BatchInput() {
    if (m_interrupt)
        ::signal(SIGINT, SIG_DFL);
    m_interrupt.reset();
    for (int& fd : InterruptPipe)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

void BatchInput::Listen(bool on) {
    if (on == m_listening || m_inputEnded)
        return;
    m_listening = on;
    if (!m_terminal)
        m_input->setEnabled(on);
}

void BatchInput::ReadInput() {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        m_inputEnded = true;
        m_listening = false;
        m_input->setEnabled(false);
        emit EndOfInput();
        return;
    }
    if (std::find(buffer, buffer + n, '\n') == buffer + n)
        return;
    if (m_terminal)
        emit LineTyped();
    if (m_listening)
        emit EnterPressed();
}

void BatchInput::Interrupt() {
    char buffer[16];
    while (::read(InterruptPipe[0], buffer, sizeof buffer) > 0) {
    }
    if (m_interrupted)
        return;
    m_interrupted = true;
    // A second Ctrl+C ends the program at once, as everywhere else.
    ::signal(SIGINT, SIG_DFL);
    emit InterruptPressed();
}
