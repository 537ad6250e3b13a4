#pragma once
// Several ports at once, as a workshop bench with an adapter and a module on
// each: every port runs the command's job on its own session, all from one
// event loop. A port that fails (cannot be opened, a silent module, a line
// lost, a module that differs) ends its own module and nothing else. With a
// batch, a port waits after each module for Enter (which starts every port
// that waits) or for its own adapter unplugged and plugged back in (which
// starts that port alone); Ctrl+C or the end of input ends the batch once
// the running modules are done.
//
// Results on stdout: one line per port (in a batch, one per module as it
// ends, then each port's count and the whole batch's). The exit status is
// the worst of all modules'.

#include "PortStation.h"

#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class BatchInput;
class CliOutput;
class ProgressBoard;

class Workbench final : public QObject {
    Q_OBJECT
public:
    Workbench(const QStringList& ports, const std::function<ModuleJob(const QString&)>& jobFor,
              bool batch, CliOutput& output);
    ~Workbench() override;

    int Run();

private:
    void ModuleEnded(PortStation* station);
    void StartWaiting();
    void EnterPressed();
    void AdapterBack(PortStation* station);
    void EndBatch();
    void Interrupted();
    void EndWhenIdle();
    bool AnyBusy() const;
    bool AnyWaiting() const;
    // The results on stdout; the exit status.
    int Summary();

    CliOutput& m_output;
    bool m_batch = false;
    std::unique_ptr<ProgressBoard> m_board;
    std::vector<std::unique_ptr<PortStation>> m_stations;
    std::unique_ptr<BatchInput> m_input;
    bool m_ending = false;
    QEventLoop m_loop;
};
