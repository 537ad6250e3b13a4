#pragma once
// Between the modules of a batch on one port: waits until the installer has
// the next module on the line. Enter on the terminal says so, and so does the
// adapter unplugged and plugged back in. Ctrl+C or the end of input ends
// the batch.

#include "AdapterWatch.h"
#include "BatchInput.h"

#include <QObject>
#include <QString>

class CliOutput;
class QEventLoop;

class NextModuleWait final : public QObject {
    Q_OBJECT
public:
    enum class Event { Next, EndOfInput, Interrupted };

    NextModuleWait(const QString& portPath, CliOutput& output, QObject* parent = nullptr);

    // True once Ctrl+C was pressed, also while a module was being
    // programmed: the batch ends after that module.
    bool Interrupted() const { return m_input.Interrupted(); }
    // Says prompt once the port is watched, then waits for the next module;
    // returns at once when interrupted or when the input has already ended.
    Event Wait(const QString& prompt);

private:
    void Interrupt();
    void Finish(Event event);

    CliOutput& m_output;
    BatchInput m_input;
    AdapterWatch m_adapter;
    Event m_event = Event::Next;
    QEventLoop* m_loop = nullptr;
};
