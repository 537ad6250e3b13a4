#pragma once
// When the configuration on screen is next written to the recovery file
// while the installer edits: 30 s after the last change, so a number being
// typed is not caught half-way, yet a crash or a laptop losing power costs
// at most half a minute of work once the installer pauses. A run of edits
// without such a pause is written at the latest MaxWaitMs after its first
// change, and writes never follow each other closer than MinGapMs. Plain
// arithmetic on milliseconds of a monotonic clock, so the rules are tested
// with a clock the test sets.

#include <cstdint>
#include <optional>

class TAutosaveSchedule final {
public:
    static constexpr std::int64_t QuietMs = 30'000;
    static constexpr std::int64_t MinGapMs = 5'000;
    static constexpr std::int64_t MaxWaitMs = 120'000;

    explicit TAutosaveSchedule(std::int64_t quietMs = QuietMs, std::int64_t minGapMs = MinGapMs,
                               std::int64_t maxWaitMs = MaxWaitMs);

    // Something on screen changed at now.
    void Changed(std::int64_t now);
    // The screen was written at now (by this schedule or on close).
    void Written(std::int64_t now);
    // When the next write is due; none while nothing changed since the last.
    std::optional<std::int64_t> Due() const;

private:
    std::int64_t m_quiet;
    std::int64_t m_minGap;
    std::int64_t m_maxWait;
    std::optional<std::int64_t> m_firstUnwritten;
    std::int64_t m_lastChange = 0;
    std::optional<std::int64_t> m_lastWrite;
};
