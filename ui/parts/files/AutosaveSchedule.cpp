// The timing of the recovery file's writes while the installer edits.

#include "AutosaveSchedule.h"

#include <algorithm>

TAutosaveSchedule::TAutosaveSchedule(std::int64_t quietMs, std::int64_t minGapMs,
                                     std::int64_t maxWaitMs)
    : m_quiet(quietMs), m_minGap(minGapMs), m_maxWait(maxWaitMs) {}

void TAutosaveSchedule::Changed(std::int64_t now) {
    // Only the first change of a run sets the start of its MaxWaitMs limit.
    if (!m_firstUnwritten)
        m_firstUnwritten = now;
    m_lastChange = now;
}

void TAutosaveSchedule::Written(std::int64_t now) {
    m_firstUnwritten.reset();
    m_lastWrite = now;
}

std::optional<std::int64_t> TAutosaveSchedule::Due() const {
    if (!m_firstUnwritten)
        return std::nullopt;
    // With the defaults, a first change at 0 and a last change at 100 000 give min(130 000, 120
    // 000) = 120 000; a last write at 118 000 pushes this to 123 000.
    const std::int64_t settled = std::min(m_lastChange + m_quiet, *m_firstUnwritten + m_maxWait);
    return m_lastWrite ? std::max(settled, *m_lastWrite + m_minGap) : settled;
}
