// Waiting for the next module of a batch on one port.

#include "NextModuleWait.h"

#include "CliOutput.h"

#include <QEventLoop>

// Enter and the adapter back both end a wait as Next; the adapter gone or plugged only says its
// line.
NextModuleWait::NextModuleWait(const QString& portPath, CliOutput& output, QObject* parent)
    : QObject(parent), m_output(output), m_adapter(portPath) {
    connect(&m_input, &BatchInput::EnterPressed, this, [this] { Finish(Event::Next); });
    connect(&m_input, &BatchInput::EndOfInput, this, [this] { Finish(Event::EndOfInput); });
    connect(&m_input, &BatchInput::InterruptPressed, this, &NextModuleWait::Interrupt);
    connect(&m_adapter, &AdapterWatch::Gone, this,
            [this] { m_output.Step(AdapterWatch::GoneLine()); });
    connect(&m_adapter, &AdapterWatch::Plugged, this,
            [this] { m_output.Step(AdapterWatch::PluggedLine()); });
    connect(&m_adapter, &AdapterWatch::Back, this, [this] { Finish(Event::Next); });
}

NextModuleWait::Event NextModuleWait::Wait(const QString& prompt) {
    // Ctrl+C pressed while a module was programmed, or input that already ended, returns before
    // the port is watched or the prompt said.
    if (m_input.Interrupted())
        return Event::Interrupted;
    if (m_input.InputEnded())
        return Event::EndOfInput;
    const bool present = m_adapter.Begin();
    m_output.Step(prompt);
    if (!present)
        m_output.Step(AdapterWatch::GoneLine());

    QEventLoop loop;
    m_loop = &loop;
    // Stdin is listened to only for the span of this loop, and the adapter watched only until the
    // loop ends.
    m_input.Listen(true);
    loop.exec();
    m_input.Listen(false);
    m_adapter.End();
    m_loop = nullptr;
    return m_event;
}

void NextModuleWait::Finish(Event event) {
    m_event = event;
    if (m_loop)
        m_loop->quit();
}

// Outside a wait, while a module runs, Ctrl+C is only reported; Interrupted() then makes the next
// Wait return at once.
void NextModuleWait::Interrupt() {
    m_output.Interrupted();
    if (m_loop) {
        Finish(Event::Interrupted);
    } else {
        m_output.Error(QStringLiteral(
            "Przerwano: koniec po tym module (Ctrl+C jeszcze raz przerywa od razu)."));
    }
}
