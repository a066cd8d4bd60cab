#include "catalogue/NumberList.h"

#include <algorithm>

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

std::uint32_t *NumberList::directCell(std::int32_t number)
{
    const std::int64_t n = number;
    const auto covered = static_cast<std::int64_t>(m_direct.size());
    if (covered > 0 && n >= m_base && n < m_base + covered) return &m_direct[static_cast<std::size_t>(n - m_base)];
    // As dense as a table of rubriques: a cell for a number is worth it while the cells are
    // not many more than the numbers.
    const auto limit = static_cast<std::int64_t>(std::max<std::size_t>(65536, 8 * (m_indexed + 1)));
    if (covered == 0) {
        m_base = n;
        m_direct.assign(1, 0);
        return &m_direct[0];
    }
    if (n >= m_base) {
        if (n - m_base + 1 > limit) return nullptr;
        m_direct.resize(static_cast<std::size_t>(n - m_base + 1), 0);
        return &m_direct[static_cast<std::size_t>(n - m_base)];
    }
    if (m_base + covered - n > limit) return nullptr;
    // Room below as wide as the numbers so far, so that numbers coming downwards move the cells
    // a few times only.
    const std::int64_t base = std::max<std::int64_t>(n - covered, INT32_MIN);
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(m_base + covered - base), 0);
    std::copy(m_direct.begin(), m_direct.end(), cells.begin() + (m_base - base));
    m_direct = std::move(cells);
    m_base = base;
    return &m_direct[static_cast<std::size_t>(n - m_base)];
}

void NumberList::hashAll()
{
    m_hashed = true;
    m_direct = {};
    m_indexed = 0;
    for (std::size_t i = 0; i < m_numbers.size(); ++i) claim(hashedCell(m_numbers[i]), i);
}

std::uint32_t &NumberList::cellFor(std::int32_t number)
{
    if (!m_hashed) {
        if (std::uint32_t *cell = directCell(number)) return *cell;
        hashAll();
    }
    return hashedCell(number);
}

std::uint32_t &NumberList::hashedCell(std::int32_t number)
{
    // At most half full, so that a probe ends soon.
    if ((m_indexed + 1) * 2 > m_slots.size()) grow();
    Slot &slot = m_slots[slotOf(number)];
    slot.number = number;
    return slot.index;
}

void NumberList::claim(std::uint32_t &cell, std::size_t entry)
{
    if (cell != 0) return;
    cell = static_cast<std::uint32_t>(entry + 1);
    ++m_indexed;
}

void NumberList::append(std::string_view text, std::int32_t number)
{
    m_texts.append(text);
    m_numbers.push_back(number);
}

void NumberList::appendItem(std::string_view text, std::int32_t number)
{
    append(text, number);
    claim(cellFor(number), m_numbers.size() - 1);
}

void NumberList::addUnique(std::string_view text, std::int32_t number)
{
    std::uint32_t &cell = cellFor(number);
    if (cell != 0) return;
    append(text, number);
    claim(cell, m_numbers.size() - 1);
}

std::optional<std::size_t> NumberList::indexOfNumber(std::int32_t number) const
{
    std::uint32_t index = 0;
    if (!m_hashed) {
        const std::int64_t at = std::int64_t{number} - m_base;
        if (at < 0 || at >= static_cast<std::int64_t>(m_direct.size())) return std::nullopt;
        index = m_direct[static_cast<std::size_t>(at)];
    } else {
        index = m_slots[slotOf(number)].index;
    }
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
    m_base = 0;
    m_direct = {};
    m_hashed = false;
    m_slots.clear();
    m_indexed = 0;
}

}  // namespace kavrion
