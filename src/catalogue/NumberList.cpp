#include "catalogue/NumberList.h"

void NumberList::appendItem(std::string_view text, std::int32_t number)
{
    m_firstIndex.try_emplace(number, m_entries.size());
    m_entries.push_back({std::string(text), number});
}

void NumberList::addUnique(std::string_view text, std::int32_t number)
{
    if (m_firstIndex.try_emplace(number, m_entries.size()).second) {
        m_entries.push_back({std::string(text), number});
    }
}

std::optional<std::size_t> NumberList::indexOfNumber(std::int32_t number) const
{
    const auto it = m_firstIndex.find(number);
    if (it == m_firstIndex.end()) return std::nullopt;
    return it->second;
}

const NumberList::Entry *NumberList::findNumber(std::int32_t number) const
{
    const auto index = indexOfNumber(number);
    return index ? &m_entries[*index] : nullptr;
}

void NumberList::clear()
{
    m_entries.clear();
    m_firstIndex.clear();
}
