#include "catalogue/RubriqueTable.h"

#include <algorithm>

namespace kavrion {

void RubriqueTable::append(std::int32_t id, std::string_view description)
{
    m_ids.push_back(id);
    m_descriptions.emplace_back(description.substr(0, kDescriptionSize));
    m_indexReady = false;
    notifyDataChanged();
}

std::optional<std::string_view> RubriqueTable::lookup(std::int32_t id) const
{
    if (!m_indexReady) buildIndex();
    if (!m_dense.empty()) {
        const std::int64_t slot = static_cast<std::int64_t>(id) - m_denseBase;
        if (slot < 0 || slot >= static_cast<std::int64_t>(m_dense.size())) return std::nullopt;
        const std::int32_t record = m_dense[static_cast<std::size_t>(slot)];
        if (record == 0) return std::nullopt;
        return std::string_view(m_descriptions[static_cast<std::size_t>(record - 1)]);
    }
    const auto it = m_sparse.find(id);
    if (it == m_sparse.end()) return std::nullopt;
    return std::string_view(m_descriptions[it->second]);
}

void RubriqueTable::buildIndex() const
{
    m_dense.clear();
    m_sparse.clear();
    m_indexReady = true;
    if (m_ids.empty()) return;
    const auto [low, high] = std::minmax_element(m_ids.begin(), m_ids.end());
    const std::int64_t span = static_cast<std::int64_t>(*high) - *low + 1;
    // A dense table of up to four slots a record takes less room than a hash map's entries, and is
    // filled in a fraction of the time: a million rubriques numbered in a row stay dense.
    const std::int64_t denseLimit = std::max<std::int64_t>(1 << 16, 4 * static_cast<std::int64_t>(m_ids.size()));
    if (span <= denseLimit) {
        m_denseBase = *low;
        m_dense.assign(static_cast<std::size_t>(span), 0);
        // Walking backwards leaves the first record of each number in place.
        for (std::size_t i = m_ids.size(); i-- > 0;) {
            m_dense[static_cast<std::size_t>(static_cast<std::int64_t>(m_ids[i]) - m_denseBase)] =
                static_cast<std::int32_t>(i + 1);
        }
        return;
    }
    for (std::size_t i = 0; i < m_ids.size(); ++i) m_sparse.try_emplace(m_ids[i], i);
}

}  // namespace kavrion
