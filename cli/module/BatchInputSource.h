#pragma once
// The system's side of BatchInput: stdin and Ctrl+C brought to the event
// loop. On Linux stdin through a notifier and SIGINT through a self-pipe
// (BatchInputPosix.cpp); on Windows a reader thread for stdin, which a
// console cannot hand to a notifier line by line, and the console's
// Ctrl+C handler (BatchInputWindows.cpp).

#include <QByteArray>

#include <functional>
#include <memory>

class QObject;

class BatchInputSource {
public:
    virtual ~BatchInputSource() = default;
    // Whether stdin is to be read may have changed: see Hooks::reading.
    virtual void Update() = 0;
    // From now on Ctrl+C ends the program at once, as everywhere else.
    virtual void AllowInterrupt() = 0;

    struct Hooks {
        QObject* context = nullptr;               // where the hooks are called, from its event loop
        std::function<bool()> reading;            // stdin is to be read now
        std::function<void(QByteArray)> received; // a chunk read; empty: the end of input
        std::function<void()> interrupted;        // Ctrl+C (null: Ctrl+C is left alone)
    };
};

std::unique_ptr<BatchInputSource> MakeBatchInputSource(BatchInputSource::Hooks hooks);
