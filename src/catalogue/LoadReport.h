#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kavrion {

class FileBuffer;

// What the loader writes while it reads: the report lines and the progress gauge. The load
// report window implements it; tests and benchmarks use a recorder.
class LoadReport {
public:
    virtual ~LoadReport() = default;
    virtual void clear() = 0;
    virtual void show() = 0;
    virtual void appendLine(std::string_view line) = 0;  // Windows-1252 text
    // The line head + quoted + tail, where quoted may lie in source, the buffer of a file being
    // read: a report that keeps its lines may refer to those bytes (and keep source) instead of
    // copying them. By default the line is put together and written as any other.
    virtual void appendQuotingLine(std::string_view head, std::string_view quoted, std::string_view tail,
                                   const std::shared_ptr<const FileBuffer> & /*source*/)
    {
        std::string line;
        line.reserve(head.size() + quoted.size() + tail.size());
        line.append(head).append(quoted).append(tail);
        appendLine(line);
    }
    // count lines before + N + after, N running from first up by one (the report of a run of
    // empty lines, say). By default each line is put together and written as any other.
    virtual void appendNumberedLines(std::string_view before, std::uint64_t first, std::string_view after,
                                     std::uint64_t count)
    {
        std::string line;
        for (std::uint64_t i = 0; i < count; ++i) {
            line.assign(before).append(std::to_string(first + i)).append(after);
            appendLine(line);
        }
    }
    virtual void setProgress(std::int32_t value) = 0;
    virtual void setMaxValue(std::int32_t value) = 0;
    virtual void advance() = 0;
    virtual void hide() = 0;
};

// The gauge's arithmetic: the position stays within its bounds, a lower maximum lowers it, and
// the percentage is the whole part of the fraction done.
class GaugeState {
public:
    std::int32_t minValue() const { return m_min; }
    std::int32_t maxValue() const { return m_max; }
    std::int32_t progress() const { return m_progress; }

    void setProgress(std::int32_t value) { m_progress = value < m_min ? m_min : (value > m_max ? m_max : value); }
    void setMaxValue(std::int32_t value)
    {
        m_max = value < m_min ? m_min : value;
        if (m_progress > m_max) m_progress = m_max;
    }
    void addProgress(std::int32_t delta)
    {
        const std::int64_t sum = static_cast<std::int64_t>(m_progress) + delta;
        setProgress(sum > m_max ? m_max : static_cast<std::int32_t>(sum < m_min ? m_min : sum));
    }
    int percent() const
    {
        if (m_max == m_min) return 0;
        return static_cast<int>(100LL * (static_cast<std::int64_t>(m_progress) - m_min) /
                                (static_cast<std::int64_t>(m_max) - m_min));
    }

private:
    std::int32_t m_min = 0;
    std::int32_t m_max = 100;
    std::int32_t m_progress = 0;
};

}  // namespace kavrion
