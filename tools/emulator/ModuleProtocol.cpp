// The module's side of the line protocol.

#include "ModuleProtocol.h"

#include <algorithm>

namespace {
// Ok is the module's acknowledgement; Stop is the two-byte terminator that ends every command,
// frame and read answer.
const std::string Ok = "OK*1";
const std::string Stop = "*1";
} // namespace

std::vector<ModuleProtocol::Answer> ModuleProtocol::Feed(const std::string& bytes) {
    m_pending += bytes;
    std::vector<Answer> answers;
    // The loop ends when TakeOne needs more bytes or nothing is pending. Every true return has
    // erased at least one byte, so the loop always ends.
    while (!m_pending.empty() && TakeOne(answers)) {
    }
    return answers;
}

bool ModuleProtocol::TakeOne(std::vector<Answer>& answers) {
    // Only in Frames mode does a leading "*0" mean a frame. Commands such as "*3*1" are still
    // recognised between frames.
    if (m_mode == Mode::Frames && m_pending.size() >= 2 && m_pending.compare(0, 2, "*0") == 0)
        return TakeFrame(answers);
    return TakeCommand(answers);
}

bool ModuleProtocol::TakeFrame(std::vector<Answer>& answers) {
    // The first frame carries 25 image bytes and each later frame carries 45, plus "*0" and "*1".
    // That gives 29 or 49 bytes, and 25 + 26*45 = 1195 image bytes over 27 frames.
    const std::size_t size = m_frame == 0 ? FirstFrameBytes : FrameBytes;
    const std::size_t total = size + 4;
    if (m_pending.size() < total)
        return false;
    // When the terminator is not where the length says, only one byte is dropped. The next call
    // then tries again from the following byte.
    if (m_pending.compare(total - 2, 2, Stop) != 0) {
        Event("rx bad frame");
        m_pending.erase(0, 1); // resynchronise on the next byte
        return true;
    }
    // room limits the copy at the end of Memory, while m_offset still grows by the full size.
    const std::size_t room = m_offset < MemorySize ? MemorySize - m_offset : 0;
    std::copy_n(m_pending.begin() + 2, std::min(size, room), Memory.begin() + m_offset);
    m_offset += size;
    m_pending.erase(0, total);
    ++m_frame;
    Event("rx frame " + std::to_string(m_frame));
    const bool last = m_frame >= FramesPerProgramming;
    // The flip happens before OnMemoryChanged, so a saved memory already shows it.
    if (last && FlipOffset >= 0 && static_cast<std::size_t>(FlipOffset) < MemorySize) {
        Memory[FlipOffset] ^= 0xFF;
        Event("flipped " + std::to_string(FlipOffset));
    }
    if (OnMemoryChanged)
        OnMemoryChanged();
    if (last) {
        m_mode = Mode::Commands;
        Event("programmed");
    }
    answers.push_back({"frame" + std::to_string(m_frame), Ok});
    return true;
}

bool ModuleProtocol::TakeCommand(std::vector<Answer>& answers) {
    // Noise before a '*' is dropped one byte at a time.
    if (m_pending[0] != '*') {
        m_pending.erase(0, 1);
        return true;
    }
    if (m_pending.size() < 4)
        return false;
    const char digit = m_pending[1];
    // "*7*1" is consumed but gets no answer. "*a*1" or "*2x1" loses only its '*'.
    if (m_pending.compare(2, 2, Stop) != 0 || digit < '0' || digit > '9') {
        m_pending.erase(0, 1);
        return true;
    }
    m_pending.erase(0, 4);
    Event(std::string("rx *") + digit + "*1");
    switch (digit) {
    case '2':
        m_mode = Mode::Frames;
        // A "*2*1" received mid-programming restarts counting and writing from offset 0.
        m_frame = 0;
        m_offset = 0;
        answers.push_back({"start", Ok});
        break;
    case '3':
        answers.push_back({"read", ReadAnswer()});
        break;
    case '5':
        answers.push_back({"resend", Ok});
        break;
    default:
        break; // unknown commands go unanswered, as on the real module
    }
    return true;
}

std::string ModuleProtocol::ReadAnswer() const {
    const std::size_t count =
        ShortReadBytes >= 0 ? std::min<std::size_t>(ShortReadBytes, ReadImageBytes) : ReadImageBytes;
    std::string answer(1, static_cast<char>(ReadLeadByte));
    answer.append(reinterpret_cast<const char*>(Memory.data()), count);
    answer += Stop;
    return answer;
}

void ModuleProtocol::Event(const std::string& text) const {
    if (OnEvent)
        OnEvent(text);
}
