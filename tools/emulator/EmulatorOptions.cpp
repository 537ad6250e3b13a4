// Parsing the emulator's command line.

#include "EmulatorOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// Succeeds only when the whole text is a non-negative decimal int: "12x" fails because parsing
// stops before the end, and an empty text fails outright. "-3" is rejected, but value has already
// been set to -3 by then.
bool ToInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0;
}

} // namespace

std::string EmulatorOptions::Usage() {
    return "usage: module-emulator [options]\n"
           "Opens a pseudo-terminal, prints its path on the first line and answers as\n"
           "the alarm module does until it is killed or its piped stdin closes.\n"
           "  --load FILE        start with this 2048-byte memory\n"
           "  --save FILE        write the memory to FILE after every frame\n"
           "  --silent           never answer\n"
           "  --late STEP:MS     answer STEP MS milliseconds late\n"
           "  --chunk N          send every answer in chunks of N bytes\n"
           "  --chunk-gap MS     pause between chunks (default 20)\n"
           "  --bare STEP        answer \"*1\" without \"OK\" at STEP\n"
           "  --stop-after N     answer frames up to N, then nothing\n"
           "  --garbage STEP     send noise instead of the answer at STEP\n"
           "  --short-read N     a read answer carries only N image bytes\n"
           "  --hangup STEP      send half of the answer at STEP, then close the line\n"
           "  --pace             every byte takes 10 bits at 115200 baud, both ways;\n"
           "                     an answer reaches the tool in groups of at most 1 ms\n"
           "  --flip OFFSET      after programming, flip every bit of memory byte OFFSET\n"
           "                     (0..2047): a memory that does not keep what it was sent\n"
           "  --hold STEP:N      at STEP send the first N bytes of the answer; the rest\n"
           "                     follows when a line comes on stdin (one line, one answer)\n"
           "STEP is start, frame1 .. frame27, resend or read.\n"
           "Printed as things happen: \"rx *2*1\", \"rx frame 3\", \"programmed\" (what the\n"
           "module took), \"received N\" (bytes read from the line so far), \"sent STEP\"\n"
           "(an answer is wholly on the line), \"held STEP\" (its first part is), \"hangup\".\n";
}

// Flags without a value are handled inline. Every other option maps to a Setter that writes one
// field of this struct and says whether the value is acceptable. Parsing stops at the first bad
// argument, and fields set before it stay set. A repeated option overwrites the earlier one.
bool EmulatorOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    // Goes through ToInt, so a negative value is refused. StopAfterFrame, ShortRead and FlipOffset
    // therefore keep -1 only while their option is absent.
    const auto number = [](int& target) {
        return Setter([&target](const std::string& v) { return ToInt(v, target); });
    };
    // Any non-empty value is taken as it is. Step names are not checked against the list in Usage,
    // so a misspelt step never matches.
    const auto text = [](std::string& target) {
        return Setter([&target](const std::string& v) { target = v; return !v.empty(); });
    };
    const auto millis = [](std::chrono::milliseconds& target) {
        return Setter([&target](const std::string& v) {
            int ms = 0;
            if (!ToInt(v, ms))
                return false;
            target = std::chrono::milliseconds(ms);
            return true;
        });
    };
    const std::map<std::string, Setter> withValue = {
        {"--load", text(LoadFile)},
        {"--save", text(SaveFile)},
        {"--late", [this](const std::string& v) {
             // The value splits at the first colon: "frame3:250" gives LateStep "frame3" and
             // LateBy 250 ms. A value without a colon fails, and so does ":250" because the step
             // is empty.
             const auto colon = v.find(':');
             int ms = 0;
             if (colon == std::string::npos || !ToInt(v.substr(colon + 1), ms))
                 return false;
             LateStep = v.substr(0, colon);
             LateBy = std::chrono::milliseconds(ms);
             return !LateStep.empty();
         }},
        {"--chunk", number(ChunkSize)},
        {"--chunk-gap", millis(ChunkGap)},
        {"--bare", text(BareStep)},
        {"--stop-after", number(StopAfterFrame)},
        {"--garbage", text(GarbageStep)},
        {"--short-read", number(ShortRead)},
        {"--hangup", text(HangupStep)},
        {"--flip", [this](const std::string& v) { return ToInt(v, FlipOffset) && FlipOffset < 2048; }},
        {"--hold", [this](const std::string& v) {
             // Same shape as --late: "read:100" sends the first 100 bytes of the read answer and
             // holds the rest.
             const auto colon = v.find(':');
             int first = 0;
             if (colon == std::string::npos || !ToInt(v.substr(colon + 1), first))
                 return false;
             HoldStep = v.substr(0, colon);
             HoldFirst = static_cast<std::size_t>(first);
             return !HoldStep.empty();
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--silent") {
            Silent = true;
        } else if (arg == "--pace") {
            Pace = true;
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            // The value is always the next argument, whatever it looks like. "--load --silent"
            // takes "--silent" as the file name, and a valued option in last place fails.
            if (i + 1 >= args.size() || !it->second(args[i + 1])) {
                error = "bad or missing value for " + arg;
                return false;
            }
            // Skips the value just consumed, so it is never parsed as an option.
            ++i;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}
