// stdin through a notifier and SIGINT through a self-pipe.

#include "BatchInputSource.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler can reach only static storage, so the pipe lives here, shared by the handler and the
// source that opened it.
int InterruptPipe[2] = {-1, -1};

// write is async-signal-safe; the pipe is non-blocking, so a full pipe drops the byte instead of
// stalling the handler, and the result is ignored.
void OnInterrupt(int) {
    const char byte = 'i';
    [[maybe_unused]] const ssize_t n = ::write(InterruptPipe[1], &byte, 1);
}

class PosixSource final : public BatchInputSource {
public:
    explicit PosixSource(Hooks hooks) : m_hooks(std::move(hooks)) {
        // The pipe and handler are set up only when an interrupted hook is given; if pipe2 fails,
        // SIGINT keeps its default.
        if (m_hooks.interrupted && ::pipe2(InterruptPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
            m_interrupt =
                std::make_unique<QSocketNotifier>(InterruptPipe[0], QSocketNotifier::Read);
            // The context object owns the connection, so the lambda is dropped when that object is
            // destroyed.
            QObject::connect(m_interrupt.get(), &QSocketNotifier::activated, m_hooks.context,
                             [this] { Interrupt(); });
            struct sigaction action {};
            action.sa_handler = OnInterrupt;
            sigemptyset(&action.sa_mask);
            // System calls cut short by the signal are restarted instead of failing with EINTR.
            action.sa_flags = SA_RESTART;
            ::sigaction(SIGINT, &action, nullptr);
        }
        m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        m_input->setEnabled(m_hooks.reading());
        QObject::connect(m_input.get(), &QSocketNotifier::activated, m_hooks.context,
                         [this] { ReadInput(); });
    }

    ~PosixSource() override {
        // The default is restored only if this source installed its handler.
        if (m_interrupt)
            ::signal(SIGINT, SIG_DFL);
        // The notifier goes before the pipe is closed, so it never watches a closed descriptor.
        m_interrupt.reset();
        for (int& fd : InterruptPipe)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
    }

    void Update() override { m_input->setEnabled(m_hooks.reading()); }

    // With the default disposition back, the next SIGINT ends the process.
    void AllowInterrupt() override { ::signal(SIGINT, SIG_DFL); }

private:
    void ReadInput() {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // EAGAIN and EINTR are spurious wakeups; zero bytes or any other error is passed on as an
        // empty chunk, which BatchInput takes as end of input.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        m_hooks.received(n > 0 ? QByteArray(buffer, n) : QByteArray());
    }

    void Interrupt() {
        char buffer[16];
        // Drains every byte until the non-blocking read comes back empty, so several quick Ctrl+C
        // presses become one call.
        while (::read(InterruptPipe[0], buffer, sizeof buffer) > 0) {
        }
        m_hooks.interrupted();
    }

    Hooks m_hooks;
    std::unique_ptr<QSocketNotifier> m_input;
    std::unique_ptr<QSocketNotifier> m_interrupt;
};

} // namespace

std::unique_ptr<BatchInputSource> MakeBatchInputSource(BatchInputSource::Hooks hooks) {
    return std::make_unique<PosixSource>(std::move(hooks));
}
