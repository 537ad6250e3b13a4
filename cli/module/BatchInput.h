#pragma once
// The installer's say during a batch of modules: Enter on the terminal (the
// next module is on the line), the end of input and Ctrl+C (the batch ends),
// all from the event loop (the system's side is a BatchInputSource). The
// first Ctrl+C is told; a second one ends the program at once, as
// everywhere else.

#include <QByteArray>
#include <QObject>

#include <memory>

class BatchInputSource;

class BatchInput final : public QObject {
    Q_OBJECT
public:
    // interrupts: Ctrl+C is told instead of ending the program.
    explicit BatchInput(bool interrupts = true, QObject* parent = nullptr);
    ~BatchInput() override;

    bool Interrupted() const { return m_interrupted; }
    bool InputEnded() const { return m_inputEnded; }

    // Whether an Enter counts now. An Enter typed on the terminal before
    // listening began (while the last module was being programmed) is
    // dropped. A terminal is read all the time, so that every line typed is
    // known (its echo moves the cursor); other input only while listening,
    // so that what a script wrote ahead waits for its turn.
    void Listen(bool on);

signals:
    void EnterPressed();
    void EndOfInput();
    void InterruptPressed();
    // A line was typed on the terminal, counted or not: the terminal's echo
    // moved the cursor down a line.
    void LineTyped();

private:
    // A terminal is read all the time, other input while listening.
    bool Reading() const { return !m_inputEnded && (m_terminal || m_listening); }
    void Received(const QByteArray& chunk);
    void Interrupt();

    std::unique_ptr<BatchInputSource> m_source;
    bool m_terminal = false; // stdin is a terminal
    bool m_listening = false;
    bool m_inputEnded = false;
    bool m_interrupted = false;
};
