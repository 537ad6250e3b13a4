#pragma once
// One port of several that velotar-cli serves at once: its own module
// session (port, collector, transfer engine and runner, as with one port),
// its own output, and, between the modules of a batch, a watch on its
// adapter. Everything runs from the one event loop, so a port that waits
// for its module's answer holds up no other port.

#include "AdapterWatch.h"
#include "CliOutput.h"
#include "ModuleSession.h"
#include "ModuleTally.h"
#include "ProgramModule.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ProgressBoard;

// What a port does with each module, made by the command for that port:
// start the job on the port's session, and judge its end (said on the
// port's output, logged where asked). Each keeps what it needs itself.
struct ModuleJob {
    std::function<bool(ModuleSession& session, CliOutput& output)> Start;
    std::function<ModuleOutcome(ModuleSession& session, CliOutput& output,
                                const TRunResult& result)>
        Finish;
};

// "zweryfikowano", or "różnice: users[1].phone: „…” → brak; …": a module's
// outcome in one line.
QString OutcomeLine(const ModuleOutcome& outcome);

class PortStation final : public QObject {
    Q_OBJECT
public:
    // batch: the port serves one module after another and watches its
    // adapter between them.
    PortStation(const QString& port, ModuleJob job, bool batch, const CliOutput& command,
                ProgressBoard* board, QObject* parent = nullptr);

    const QString& Port() const { return m_port; }
    bool Busy() const { return m_busy; }
    bool Waiting() const { return m_waiting; }
    const ModuleTally& Tally() const { return m_tally; }
    const ModuleOutcome& LastOutcome() const { return m_last; }

    // Starts the next module's job; numbered in a batch.
    void StartModule();
    // Between the modules of a batch: the adapter unplugged and plugged
    // back in brings AdapterBack.
    void WaitForNext();
    void StopWaiting();

signals:
    void ModuleEnded(PortStation* station);
    void AdapterBack(PortStation* station);

private:
    void Ended(const TRunResult& result);
    void SayState(const QString& state);

    QString m_port;
    ModuleJob m_job;
    CliOutput m_output;
    ProgressBoard* m_board;
    ModuleSession m_session{m_output};
    std::unique_ptr<AdapterWatch> m_adapter; // in a batch
    ModuleTally m_tally;
    ModuleOutcome m_last;
    bool m_busy = false;
    bool m_waiting = false;
};
