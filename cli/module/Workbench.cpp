// Serving several ports at once.

#include "Workbench.h"

#include "BatchInput.h"
#include "CliOutput.h"
#include "ModuleTally.h"
#include "ProgressBoard.h"
#include "Terminal.h"

#include <algorithm>

Workbench::Workbench(const QStringList& ports,
                     const std::function<ModuleJob(const QString&)>& jobFor, bool batch,
                     CliOutput& output)
    : m_output(output), m_batch(batch) {
    // The board is drawn only on a terminal and when output is not quiet; otherwise m_board stays
    // null and the stations get a null board.
    if (m_output.Terminal() && !m_output.Quiet()) {
        m_board = std::make_unique<ProgressBoard>(ports, TerminalWidth());
        // CliOutput keeps this raw pointer; the destructor and Run clear it because the board is
        // destroyed with the Workbench.
        m_output.SetBoard(m_board.get());
    }
    for (const QString& port : ports) {
        auto station =
            std::make_unique<PortStation>(port, jobFor(port), m_batch, m_output, m_board.get());
        // Both signals carry the station, so one slot serves every port.
        connect(station.get(), &PortStation::ModuleEnded, this, &Workbench::ModuleEnded);
        connect(station.get(), &PortStation::AdapterBack, this, &Workbench::AdapterBack);
        m_stations.push_back(std::move(station));
    }
    // Without a batch only a terminal is read, for the sake of the board:
    // Ctrl+C and the end of input then end the program as ever.
    if (m_batch || (m_board && IsTerminal(stdin)))
        m_input = std::make_unique<BatchInput>(m_batch);
    if (m_board && m_input)
        // The terminal's echo of a line typed moved the cursor below the board.
        connect(m_input.get(), &BatchInput::LineTyped, this, [this] { m_board->LineEchoed(); });
    // Only a batch reacts to Enter, end of input and Ctrl+C; m_input is always created when
    // m_batch is set, so these connects have a sender.
    if (m_batch) {
        connect(m_input.get(), &BatchInput::EnterPressed, this, &Workbench::EnterPressed);
        connect(m_input.get(), &BatchInput::EndOfInput, this, &Workbench::EndBatch);
        connect(m_input.get(), &BatchInput::InterruptPressed, this, &Workbench::Interrupted);
    }
}

Workbench::~Workbench() {
    m_output.SetBoard(nullptr);
}

int Workbench::Run() {
    // All ports start together, and the loop runs until EndWhenIdle finds no station busy.
    for (const auto& station : m_stations)
        station->StartModule();
    m_loop.exec();
    // The last board stays as it is; the results follow below it.
    m_output.SetBoard(nullptr);
    return Summary();
}

void Workbench::ModuleEnded(PortStation* station) {
    if (!m_batch) {
        EndWhenIdle();
        return;
    }
    // The port's module count from its tally numbers the module in this line.
    m_output.Result(QStringLiteral("%1: Moduł %2: %3")
                        .arg(station->Port())
                        .arg(station->Tally().Modules)
                        .arg(OutcomeLine(station->LastOutcome())));
    if (m_ending) {
        EndWhenIdle();
        return;
    }
    // The station waits and input is heard again. The prompt appears only once the last busy port
    // has ended, so it is not repeated for every port.
    station->WaitForNext();
    m_input->Listen(true);
    if (!AnyBusy())
        m_output.Step(QStringLiteral(
            "Podłącz następne moduły i naciśnij Enter albo odłącz i podłącz adapter; "
            "Ctrl+C lub koniec wejścia kończy."));
}

void Workbench::EnterPressed() {
    // Only waiting stations start; a station that is still busy keeps its module and will wait
    // again when it ends.
    for (const auto& station : m_stations)
        if (station->Waiting())
            station->StartModule();
    m_input->Listen(false);
}

void Workbench::AdapterBack(PortStation* station) {
    station->StartModule();
    // Input keeps listening while another port still waits for Enter.
    if (!AnyWaiting())
        m_input->Listen(false);
}

void Workbench::EndBatch() {
    // m_ending makes every later ModuleEnded end the run instead of waiting. If a module is still
    // running, the loop quits when the last one ends.
    m_ending = true;
    for (const auto& station : m_stations)
        station->StopWaiting();
    EndWhenIdle();
}

void Workbench::Interrupted() {
    m_output.Interrupted();
    if (AnyBusy())
        m_output.Error(QStringLiteral(
            "Przerwano: koniec po modułach w toku (Ctrl+C jeszcze raz przerywa od razu)."));
    EndBatch();
}

void Workbench::EndWhenIdle() {
    // Called after each end in a non-batch run, so the loop quits with the last module.
    if (!AnyBusy())
        m_loop.quit();
}

bool Workbench::AnyBusy() const {
    return std::any_of(m_stations.begin(), m_stations.end(),
                       [](const auto& station) { return station->Busy(); });
}

bool Workbench::AnyWaiting() const {
    return std::any_of(m_stations.begin(), m_stations.end(),
                       [](const auto& station) { return station->Waiting(); });
}

int Workbench::Summary() {
    ModuleTally all;
    for (const auto& station : m_stations) {
        const ModuleTally& tally = station->Tally();
        all.Add(tally);
        // Without a batch, each port shows its single outcome; in a batch, it shows its tally,
        // followed by the total.
        m_output.Result(station->Port() + QStringLiteral(": ") +
                        (m_batch ? tally.Text() + u'.' : OutcomeLine(station->LastOutcome())));
    }
    if (m_batch)
        m_output.Result(QStringLiteral("Podsumowanie: %1.").arg(all.Text()));
    // The exit status is whatever the combined tally holds after every port's tally has been
    // added.
    return all.Exit;
}
