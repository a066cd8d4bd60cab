#include "catalogue/NumberList.h"

namespace kavrion {

namespace {

std::size_t hashOf(std::int32_t number, std::size_t mask)
{
    // Eight numbers in a row share a run of eight slots side by side, so that a list whose numbers
    // come in order (a series for each article) fills the table a cache line at a time.
    // Fibonacci hashing spreads the runs over the table, whatever the numbers' spacing.
    const auto value = static_cast<std::uint32_t>(number);
    const auto run = static_cast<std::size_t>((static_cast<std::uint64_t>(value >> 3) * 0x9E3779B97F4A7C15ull) >> 37);
    return ((run << 3) | (value & 7u)) & mask;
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
    const std::int32_t number = m_numbers.back();
    const std::size_t slot = slotOf(number);
    if (m_slots[slot].index != 0) return false;
    m_slots[slot] = Slot{number, static_cast<std::uint32_t>(m_numbers.size())};
    ++m_indexed;
    return true;
}

void NumberList::append(std::string_view text, std::int32_t number)
{
    m_texts.append(text);
    m_numbers.push_back(number);
}

void NumberList::appendItem(std::string_view text, std::int32_t number)
{
    append(text, number);
    indexLast();
}

void NumberList::addUnique(std::string_view text, std::int32_t number)
{
    if (!m_slots.empty() && m_slots[slotOf(number)].index != 0) return;
    append(text, number);
    indexLast();
}

std::optional<std::size_t> NumberList::indexOfNumber(std::int32_t number) const
{
    if (m_slots.empty()) return std::nullopt;
    const std::uint32_t index = m_slots[slotOf(number)].index;
    if (index == 0) return std::nullopt;
    return index - 1;
}

std::optional<NumberList::Entry> NumberList::findNumber(std::int32_t number) const
{
    const auto index = indexOfNumber(number);
    if (!index) return std::nullopt;
    return (*this)[*index];
}

void NumberList::clear()
{
    m_texts.clear();
    m_numbers.clear();
    m_slots.clear();
    m_indexed = 0;
}

}  // namespace kavrion
