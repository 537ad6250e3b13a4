#pragma once
// Between the modules of a batch: waits until the installer has the next
// module on the line. Enter on the terminal says so, and so does the
// adapter unplugged and plugged back in (the port's device gone and back,
// or another device under the port's name). Ctrl+C or the end of input ends
// the batch. All of it from the event loop: stdin, a self-pipe for SIGINT
// and a watch on the port's folder.

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>
#include <sys/types.h>

class CliOutput;
class QEventLoop;

class NextModuleWait final : public QObject {
    Q_OBJECT
public:
    enum class Event { Next, EndOfInput, Interrupted };

    NextModuleWait(const QString& portPath, CliOutput& output, QObject* parent = nullptr);
    ~NextModuleWait() override;

    // True once Ctrl+C was pressed, also while a module was being
    // programmed: the batch ends after that module.
    bool Interrupted() const { return m_interrupted; }
    // Says prompt once the port is watched, then waits for the next module;
    // returns at once when interrupted or when the input has already ended.
    Event Wait(const QString& prompt);

private:
    void ReadInput();
    void Interrupt();
    void PortFolderChanged();
    void WatchFolders();
    void Finish(Event event);

    QString m_portPath;
    CliOutput& m_output;
    std::unique_ptr<QSocketNotifier> m_input;
    std::unique_ptr<QSocketNotifier> m_interrupt;
    QFileSystemWatcher m_watcher;
    bool m_inputEnded = false;
    bool m_interrupted = false;
    bool m_waiting = false;
    bool m_gone = false; // the port's device disappeared during this wait
    dev_t m_device = 0;  // the device that was on the port when the wait began
    ino_t m_inode = 0;
    bool m_settling = false;
    Event m_event = Event::Next;
    QEventLoop* m_loop = nullptr;
};
