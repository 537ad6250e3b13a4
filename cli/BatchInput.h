#pragma once
// The installer's say during a batch of modules: Enter on the terminal (the
// next module is on the line), the end of input and Ctrl+C (the batch ends),
// all from the event loop: stdin through a notifier, SIGINT through a
// self-pipe. The first Ctrl+C is told; a second one ends the program at
// once, as everywhere else.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

class BatchInput final : public QObject {
    Q_OBJECT
public:
    explicit BatchInput(QObject* parent = nullptr);
    ~BatchInput() override;

    bool Interrupted() const { return m_interrupted; }
    bool InputEnded() const { return m_inputEnded; }

    // Whether an Enter counts now. An Enter typed on the terminal before
    // listening began (while the last module was being programmed) is
    // dropped; the end of input is noticed only while listening.
    void Listen(bool on);

signals:
    void EnterPressed();
    void EndOfInput();
    void InterruptPressed();

private:
    void ReadInput();
    void Interrupt();

    std::unique_ptr<QSocketNotifier> m_input;
    std::unique_ptr<QSocketNotifier> m_interrupt;
    bool m_listening = false;
    bool m_inputEnded = false;
    bool m_interrupted = false;
};
