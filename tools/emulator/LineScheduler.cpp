// Timing and faults of the emulated line.

#include "LineScheduler.h"

#include <algorithm>

namespace {
using namespace std::string_literals;
// Noise as a disturbed line brings it: never a "*1", so it ends nothing.
const std::string Garbage = "\x00\xff#?!\x13\x11garbage\x7f"s;
} // namespace

LineScheduler::LineScheduler(ModuleProtocol& protocol, const EmulatorOptions& options)
    : m_protocol(protocol), m_options(options) {}

void LineScheduler::Received(const std::string& bytes, Clock::time_point now) {
    for (char b : bytes) {
        // Paced, a byte is complete only when its 10 bits have passed.
        Clock::time_point due = now;
        if (m_options.Pace)
            due = std::max(now, m_incomingEnd) + ByteTime;
        m_incomingEnd = due;
        m_incoming.push_back({due, b, {}});
    }
}

void LineScheduler::Advance(Clock::time_point now) {
    // Byte by byte, so that an answer starts when the byte that completed
    // its command has arrived, however late the emulator looked.
    while (!m_incoming.empty() && m_incoming.front().Due <= now) {
        const Timed arrived = m_incoming.front();
        m_incoming.pop_front();
        for (auto& answer : m_protocol.Feed(std::string(1, arrived.Byte)))
            Schedule(std::move(answer), m_options.Pace ? arrived.Due : now);
    }
}

bool LineScheduler::Answers(const ModuleProtocol::Answer& answer) const {
    if (m_options.Silent)
        return false;
    if (m_options.StopAfterFrame >= 0 && answer.Step.rfind("frame", 0) == 0)
        return std::stoi(answer.Step.substr(5)) <= m_options.StopAfterFrame;
    return true;
}

void LineScheduler::Schedule(ModuleProtocol::Answer answer, Clock::time_point now) {
    if (!Answers(answer) || m_hangupAt)
        return;
    std::string bytes = std::move(answer.Bytes);
    if (answer.Step == m_options.GarbageStep)
        bytes = Garbage;
    if (answer.Step == m_options.BareStep && bytes.rfind("OK", 0) == 0)
        bytes.erase(0, 2);
    const bool hangup = answer.Step == m_options.HangupStep;
    if (hangup)
        bytes.resize(bytes.size() / 2);

    Clock::time_point start = now;
    if (answer.Step == m_options.LateStep)
        start += m_options.LateBy;
    if (answer.Step == m_options.HoldStep && m_options.HoldFirst < bytes.size()) {
        m_held.push_back({answer.Step, bytes.substr(m_options.HoldFirst)});
        Queue(bytes.substr(0, m_options.HoldFirst), start, "held " + answer.Step);
    } else {
        Queue(bytes, start, "sent " + answer.Step);
    }
    if (hangup)
        m_hangupAt = std::max(start, m_outgoingEnd);
}

void LineScheduler::Queue(const std::string& bytes, Clock::time_point start,
                          const std::string& done) {
    if (bytes.empty()) {
        Announce(done);
        return;
    }
    const std::size_t chunk = m_options.ChunkSize > 0 ? m_options.ChunkSize : bytes.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const Clock::time_point chunkStart = start + (i / chunk) * m_options.ChunkGap;
        Clock::time_point due = std::max(chunkStart, m_outgoingEnd);
        if (m_options.Pace)
            due += ByteTime;
        m_outgoingEnd = due;
        m_outgoing.push_back({due, bytes[i], i + 1 == bytes.size() ? done : std::string()});
    }
}

void LineScheduler::Release(Clock::time_point now) {
    if (m_held.empty())
        return;
    const Held held = std::move(m_held.front());
    m_held.pop_front();
    Queue(held.Rest, now, "sent " + held.Step);
}

std::string LineScheduler::Due(Clock::time_point now) const {
    std::string due;
    for (const Timed& t : m_outgoing) {
        if (t.Due > now)
            break;
        due += t.Byte;
    }
    return due;
}

void LineScheduler::Sent(std::size_t count) {
    for (; count > 0 && !m_outgoing.empty(); --count) {
        const std::string done = std::move(m_outgoing.front().Done);
        m_outgoing.pop_front();
        if (!done.empty())
            Announce(done);
    }
}

void LineScheduler::Announce(const std::string& event) const {
    if (m_protocol.OnEvent)
        m_protocol.OnEvent(event);
}

bool LineScheduler::HangupDue(Clock::time_point now) const {
    return m_hangupAt && *m_hangupAt <= now && m_outgoing.empty();
}

std::optional<LineScheduler::Clock::time_point> LineScheduler::NextDue() const {
    std::optional<Clock::time_point> next = m_hangupAt;
    const auto earlier = [&next](Clock::time_point due) {
        if (!next || due < *next)
            next = due;
    };
    if (!m_options.Pace) {
        for (const auto* queue : {&m_incoming, &m_outgoing})
            if (!queue->empty())
                earlier(queue->front().Due);
        return next;
    }
    // Paced, waking for every byte would keep a core busy with a few
    // emulators at once. The tool sends a command or a frame whole: it is
    // looked at once its last byte has arrived. An answer goes out in
    // groups of at most a USB frame's worth, as an adapter hands bytes
    // over, and its last byte exactly when due.
    if (!m_incoming.empty())
        earlier(m_incoming.back().Due);
    if (!m_outgoing.empty()) {
        earlier(m_outgoing.front().Due + UsbFrame);
        for (const Timed& t : m_outgoing)
            if (!t.Done.empty() || t.Due > m_outgoing.front().Due + UsbFrame) {
                earlier(t.Due);
                break;
            }
    }
    return next;
}
