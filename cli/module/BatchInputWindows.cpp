// stdin through a reader thread and Ctrl+C through the console's handler.
//
// A console hands its input over a line at a time only to a blocking read,
// so stdin is read on a thread of its own, once for the whole program (a
// blocked read cannot be taken back), and what it reads waits in the main
// thread until the batch is ready for it. Ctrl+C comes on a thread the
// system makes for it and is passed on to the event loop.

#include "BatchInputSource.h"

#include <QMetaObject>
#include <QObject>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <windows.h>

namespace {

// What the reader thread brought, kept in the main thread. Once the input
// has ended, every later reader is told so too, as a read of a closed
// stdin would tell it: with an empty chunk.
class StdinChunks final : public QObject {
    Q_OBJECT
public:
    static StdinChunks& Instance() {
        static StdinChunks* chunks = Start();
        return *chunks;
    }

    bool Empty() const { return m_chunks.empty() && !m_ended; }
    QByteArray Take() {
        if (m_chunks.empty())
            return {};
        QByteArray chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        return chunk;
    }

signals:
    void Arrived();

private:
    static StdinChunks* Start() {
        auto* chunks = new StdinChunks; // lives as long as the program: so does its thread
        std::thread([chunks] { chunks->ReadAll(); }).detach();
        return chunks;
    }

    // On the reader thread.
    void ReadAll() {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode = 0;
        const bool console = GetConsoleMode(input, &mode) != 0;
        char buffer[256];
        for (;;) {
            DWORD read = 0;
            const bool ok = ReadFile(input, buffer, sizeof buffer, &read, nullptr) != 0;
            // Ctrl+C ends a console's read with nothing: the input goes on.
            // A console's input ends with Ctrl+Z, a pipe's or file's at its end.
            if (console && ok && read == 0)
                continue;
            const bool ended = !ok || read == 0 || (console && buffer[0] == '\x1a');
            Pass(ended ? QByteArray() : QByteArray(buffer, qsizetype(read)));
            if (ended)
                return;
        }
    }

    void Pass(const QByteArray& chunk) {
        QMetaObject::invokeMethod(
            this,
            [this, chunk] {
                if (chunk.isEmpty())
                    m_ended = true;
                else
                    m_chunks.push_back(chunk);
                emit Arrived();
            },
            Qt::QueuedConnection);
    }

    std::deque<QByteArray> m_chunks;
    bool m_ended = false;
};

// The one source that Ctrl+C is told to; guarded, since the console's
// handler runs on a thread of its own.
std::mutex InterruptGuard;
QObject* InterruptContext = nullptr;
std::function<void()> InterruptHook;

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    const std::lock_guard<std::mutex> lock(InterruptGuard);
    if (!InterruptContext)
        return FALSE; // the system's default: the program ends
    QMetaObject::invokeMethod(
        InterruptContext,
        [] {
            std::function<void()> hook;
            {
                const std::lock_guard<std::mutex> again(InterruptGuard);
                hook = InterruptHook;
            }
            if (hook)
                hook();
        },
        Qt::QueuedConnection);
    return TRUE;
}

class WindowsSource final : public BatchInputSource {
public:
    explicit WindowsSource(Hooks hooks) : m_hooks(std::move(hooks)) {
        if (m_hooks.interrupted) {
            {
                const std::lock_guard<std::mutex> lock(InterruptGuard);
                InterruptContext = m_hooks.context;
                InterruptHook = m_hooks.interrupted;
            }
            m_handling = SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
        }
        StdinChunks& chunks = StdinChunks::Instance();
        m_arrived =
            QObject::connect(&chunks, &StdinChunks::Arrived, m_hooks.context, [this] { Pump(); });
        Update();
    }

    ~WindowsSource() override {
        QObject::disconnect(m_arrived);
        ForgetInterrupt();
    }

    // Chunks that waited are handed on from the event loop, never inside
    // the call that made them wanted.
    void Update() override {
        QMetaObject::invokeMethod(
            m_hooks.context, [this] { Pump(); }, Qt::QueuedConnection);
    }

    void AllowInterrupt() override { ForgetInterrupt(); }

private:
    // One chunk a turn of the event loop, as a notifier hands over one read:
    // what an Enter starts (Listen(false), a loop that ends) happens before
    // the next chunk, the end of input included, is looked at.
    void Pump() {
        StdinChunks& chunks = StdinChunks::Instance();
        if (chunks.Empty() || !m_hooks.reading())
            return;
        m_hooks.received(chunks.Take());
        if (!chunks.Empty())
            Update();
    }

    void ForgetInterrupt() {
        if (!m_handling)
            return;
        SetConsoleCtrlHandler(OnConsoleControl, FALSE);
        m_handling = false;
        const std::lock_guard<std::mutex> lock(InterruptGuard);
        InterruptContext = nullptr;
        InterruptHook = nullptr;
    }

    Hooks m_hooks;
    QMetaObject::Connection m_arrived;
    bool m_handling = false;
};

} // namespace

std::unique_ptr<BatchInputSource> MakeBatchInputSource(BatchInputSource::Hooks hooks) {
    return std::make_unique<WindowsSource>(std::move(hooks));
}

#include "BatchInputWindows.moc"
