/*
 * Keeps texts as offsets, into the held buffer or, with the top bit set, into m_own. Being
 * offsets, they stay right when m_own reallocates as it grows.
 */
#include "catalogue/TextPlaces.h"

#include "catalogue/FileBuffer.h"

namespace kavrion {

void TextPlaces::holdBuffer(std::shared_ptr<const FileBuffer> buffer)
{
    if (buffer == m_buffer) return;
    // Must come before m_buffer and m_held change: the places still count from the old bytes.
    for (Place &place : m_places) {
        if ((place.at & kOwnBit) != 0) continue;
        const std::size_t at = m_own.size();
        m_own.append(m_held + place.at, place.length);
        place.at = at | kOwnBit;
    }
    m_buffer = std::move(buffer);
    const std::string_view bytes = m_buffer ? m_buffer->bytes() : std::string_view();
    m_held = bytes.data();
    m_heldSize = bytes.size();
}

void TextPlaces::append(std::string_view text)
{
    // Compared as addresses, not pointers into one array: a text from anywhere else is copied.
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const auto held = reinterpret_cast<std::uintptr_t>(m_held);
    // The start is checked first, so that neither subtraction wraps. With 100 bytes held, ten
    // bytes starting at 90 become a place.
    if (m_held != nullptr && begin >= held && begin - held <= m_heldSize &&
        text.size() <= m_heldSize - (begin - held)) {
        m_places.push_back({begin - held, text.size()});
        return;
    }
    const std::size_t at = m_own.size();
    m_own.append(text);
    m_places.push_back({at | kOwnBit, text.size()});
}

void TextPlaces::clear()
{
    m_places.clear();
    m_own.clear();
    m_buffer.reset();
    m_held = nullptr;
    m_heldSize = 0;
}

}  // namespace kavrion
