#include "catalogue/LineReader.h"

#include <cstring>

namespace {

constexpr char kCtrlZ = '\x1A';

// True when the byte at `pos` is the first byte of its line once lone CRs are dropped.
bool startsLine(std::string_view bytes, std::size_t pos)
{
    while (pos > 0 && bytes[pos - 1] == '\r') --pos;
    return pos == 0 || bytes[pos - 1] == '\n';
}

}  // namespace

LineReader::LineReader(std::string_view bytes) : m_rest(readable(bytes)) {}

std::string_view LineReader::readable(std::string_view bytes)
{
    std::size_t from = 0;
    while (from < bytes.size()) {
        const void *hit = std::memchr(bytes.data() + from, kCtrlZ, bytes.size() - from);
        if (!hit) break;
        const auto pos = static_cast<std::size_t>(static_cast<const char *>(hit) - bytes.data());
        if (startsLine(bytes, pos)) {
            // The Ctrl-Z line ends the file; lone CRs in front of it belonged to no line.
            std::size_t end = pos;
            while (end > 0 && bytes[end - 1] == '\r') --end;
            return bytes.substr(0, end);
        }
        from = pos + 1;
    }
    return bytes;
}

bool LineReader::next(std::string_view &line)
{
    if (m_rest.empty()) return false;
    const char *begin = m_rest.data();
    const void *lf = std::memchr(begin, '\n', m_rest.size());
    std::size_t length;
    if (lf) {
        length = static_cast<std::size_t>(static_cast<const char *>(lf) - begin);
        m_rest.remove_prefix(length + 1);
    } else {
        length = m_rest.size();
        m_rest = {};
    }
    std::string_view raw(begin, length);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find('\r') == std::string_view::npos) {
        line = raw;
        return true;
    }
    m_scratch.clear();
    for (char c : raw) {
        if (c != '\r') m_scratch.push_back(c);
    }
    line = m_scratch;
    return true;
}

std::size_t LineReader::countLines(std::string_view bytes)
{
    const std::string_view text = readable(bytes);
    std::size_t count = 0;
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const void *lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!lf) {
            ++count;  // a last line without a line end
            break;
        }
        ++count;
        p = static_cast<const char *>(lf) + 1;
    }
    return count;
}
