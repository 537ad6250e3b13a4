#pragma once
// Puts the module's answers on the line as a real line would: with the
// chosen faults (late, chunked, bare, garbage, silent, cut short, hung up,
// held back until a test says go) and, when pacing, at 10 bits a byte and
// 115200 baud in both directions. Pure logic over a clock handed in, so the
// pty loop only moves bytes. It tells through the protocol's event line
// when an answer, or the first part of a held one, is wholly on the line.

#include "EmulatorOptions.h"
#include "ModuleProtocol.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>

class LineScheduler final {
public:
    using Clock = std::chrono::steady_clock;
    // One byte of 8N1 at 115200 baud: start bit, 8 data bits, stop bit.
    static constexpr std::chrono::nanoseconds ByteTime{10'000'000'000LL / 115200};
    // Paced bytes reach the tool in groups of at most this span, as a USB
    // serial adapter hands them over in its 1 ms frames.
    static constexpr std::chrono::nanoseconds UsbFrame{1'000'000};

    LineScheduler(ModuleProtocol& protocol, const EmulatorOptions& options);

    // Bytes the tool wrote, read from the line at now.
    void Received(const std::string& bytes, Clock::time_point now);
    // Hands the module every received byte that has fully arrived by now.
    void Advance(Clock::time_point now);
    // The bytes due on the line by now, in order; they stay queued until
    // Sent says how many of them the line took.
    std::string Due(Clock::time_point now) const;
    // The first count bytes of Due are on the line: drops them and announces
    // every answer (or first part of a held answer) now wholly sent.
    void Sent(std::size_t count);
    // The rest of the oldest held answer goes out from now on; nothing when
    // no answer is held.
    void Release(Clock::time_point now);
    // True once a hang-up fault is due and everything before it was sent.
    bool HangupDue(Clock::time_point now) const;
    // When something is next due, if anything is waiting.
    std::optional<Clock::time_point> NextDue() const;

private:
    struct Timed {
        Clock::time_point Due;
        char Byte;
        std::string Done; // announced once this byte is on the line
    };
    struct Held {
        std::string Step;
        std::string Rest;
    };

    void Schedule(ModuleProtocol::Answer answer, Clock::time_point now);
    // Queues bytes from start on, cut into chunks as the options say;
    // done is announced when the last of them is on the line.
    void Queue(const std::string& bytes, Clock::time_point start, const std::string& done);
    bool Answers(const ModuleProtocol::Answer& answer) const;
    void Announce(const std::string& event) const;

    ModuleProtocol& m_protocol;
    const EmulatorOptions& m_options;
    std::deque<Timed> m_incoming;
    std::deque<Timed> m_outgoing;
    std::deque<Held> m_held;
    Clock::time_point m_incomingEnd{};
    Clock::time_point m_outgoingEnd{};
    std::optional<Clock::time_point> m_hangupAt;
};
