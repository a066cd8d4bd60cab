#include "catalogue/NumberList.h"

namespace kavrion {

namespace {

std::size_t hashOf(std::int32_t number, std::size_t mask)
{
    // Fibonacci hashing spreads close numbers (series are article numbers) over the table.
    return static_cast<std::size_t>(
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) * 0x9E3779B97F4A7C15ull) >> 40) &
           mask;
}

}  // namespace

std::size_t NumberList::slotOf(std::int32_t number) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hashOf(number, mask);
    while (m_slots[slot].index != 0 && m_slots[slot].number != number) slot = (slot + 1) & mask;
    return slot;
}

void NumberList::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{0, 0});
    for (const Slot &s : old) {
        if (s.index != 0) m_slots[slotOf(s.number)] = s;
    }
}

bool NumberList::indexLast()
{
    // At most half full, so that a probe ends soon.
    if ((m_indexed + 1) * 2 > m_slots.size()) grow();
    const std::int32_t number = m_entries.back().number;
    const std::size_t slot = slotOf(number);
    if (m_slots[slot].index != 0) return false;
    m_slots[slot] = Slot{number, static_cast<std::uint32_t>(m_entries.size())};
    ++m_indexed;
    return true;
}

void NumberList::appendItem(std::string_view text, std::int32_t number)
{
    m_entries.push_back({std::string(text), number});
    indexLast();
}

void NumberList::addUnique(std::string_view text, std::int32_t number)
{
    if (!m_slots.empty() && m_slots[slotOf(number)].index != 0) return;
    m_entries.push_back({std::string(text), number});
    indexLast();
}

std::optional<std::size_t> NumberList::indexOfNumber(std::int32_t number) const
{
    if (m_slots.empty()) return std::nullopt;
    const std::uint32_t index = m_slots[slotOf(number)].index;
    if (index == 0) return std::nullopt;
    return index - 1;
}

const NumberList::Entry *NumberList::findNumber(std::int32_t number) const
{
    const auto index = indexOfNumber(number);
    return index ? &m_entries[*index] : nullptr;
}

void NumberList::clear()
{
    m_entries.clear();
    m_slots.clear();
    m_indexed = 0;
}

}  // namespace kavrion
