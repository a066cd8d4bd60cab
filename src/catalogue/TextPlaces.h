#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

class FileBuffer;

// Texts in the order appended, each found by its position. A text that lies in the file buffer
// the store holds is kept as its place there: the titles that name a catalogue's series cost no
// second copy of the file, even when every article is a series of its own. Any other text is
// copied into the store's own bytes. A copy of the store shares the buffer and copies the places.
class TextPlaces {
public:
    // Texts appended from now on that lie in this buffer are kept as places in it. Texts kept
    // in a buffer held before are copied first, so that buffer may go.
    void holdBuffer(std::shared_ptr<const FileBuffer> buffer);

    void append(std::string_view text);

    std::size_t size() const { return m_places.size(); }
    bool empty() const { return m_places.empty(); }
    // Valid while the store holds its buffer and until the next append, holdBuffer or clear.
    std::string_view operator[](std::size_t i) const
    {
        const Place &place = m_places[i];
        const char *base = (place.at & kOwnBit) != 0 ? m_own.data() : m_held;
        return {base + (place.at & ~kOwnBit), place.length};
    }

    // Asks the processor for text i's place ahead of reading it: a caller reading texts at
    // random places overlaps the waits for memory.
    void prefetch(std::size_t i) const { __builtin_prefetch(&m_places[i]); }

    // What tells stores apart without reading their texts: the buffer held, the texts' places
    // (as bytes) and the bytes copied. Two stores alike in these, each still holding its buffer,
    // hold the same texts.
    const FileBuffer *heldBuffer() const { return m_buffer.get(); }
    std::string_view placeBytes() const
    {
        return {reinterpret_cast<const char *>(m_places.data()), m_places.size() * sizeof(Place)};
    }
    std::string_view ownBytes() const { return m_own; }

    // Forgets the texts and lets the buffer go.
    void clear();

private:
    static constexpr std::uint64_t kOwnBit = std::uint64_t{1} << 63;
    struct Place {
        std::uint64_t at;  // in the buffer, or in m_own with kOwnBit set
        std::uint64_t length;
    };

    std::shared_ptr<const FileBuffer> m_buffer;
    const char *m_held = nullptr;
    std::size_t m_heldSize = 0;
    std::string m_own;
    std::vector<Place> m_places;
};

}  // namespace kavrion
