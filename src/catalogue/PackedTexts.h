#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

// Texts kept side by side in one buffer, in the order appended, each found by its position: a
// million texts cost two growing buffers rather than an allocation each, and a pass over them
// reads memory in order.
class PackedTexts {
public:
    void append(std::string_view text)
    {
        m_bytes.append(text);
        m_ends.push_back(m_bytes.size());
    }

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    // Valid until the next append or clear.
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return {m_bytes.data() + begin, m_ends[i] - begin};
    }
    // Every text, one after the other.
    std::string_view bytes() const { return m_bytes; }
    // Where each text ends in bytes().
    const std::vector<std::size_t> &ends() const { return m_ends; }

    void clear()
    {
        m_bytes.clear();
        m_ends.clear();
    }

private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
};

}  // namespace kavrion
