#include "catalogue/OutputSink.h"

#include <cstring>

namespace kavrion {

BufferedWriter::BufferedWriter(OutputSink &sink, std::size_t capacity)
    : m_sink(sink),
      m_capacity(capacity > 0 ? capacity : 1),
      m_buffer(std::make_unique_for_overwrite<char[]>(m_capacity))
{
}

void BufferedWriter::write(std::string_view bytes)
{
    if (bytes.size() > m_capacity - m_used) {
        flush();
        if (bytes.size() >= m_capacity) {
            m_sink.write(bytes);
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_used, bytes.data(), bytes.size());
    m_used += bytes.size();
}

void BufferedWriter::flush()
{
    if (m_used == 0) return;
    const std::size_t used = m_used;
    // Held bytes count as handed over even when the sink fails, so that a later flush does not
    // write them a second time.
    m_used = 0;
    m_sink.write({m_buffer.get(), used});
}

void BufferedWriter::close()
{
    flush();
    m_sink.close();
}

}  // namespace kavrion
