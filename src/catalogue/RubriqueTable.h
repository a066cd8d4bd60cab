#pragma once

#include "catalogue/Dataset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavrion {

// The rubrique table `Rub`: the subject headings of rub.txt, in file order. Never filtered.
class RubriqueTable : public Dataset {
public:
    static constexpr std::size_t kDescriptionSize = 100;

    // Stores the record after every other; the name is cut to 100 characters.
    void append(std::int32_t id, std::string_view description);

    std::size_t size() const { return m_ids.size(); }
    std::int32_t id(std::size_t record) const { return m_ids[record]; }
    std::string_view description(std::size_t record) const { return m_descriptions[record]; }

    // The name of the first record, in table order, that carries the number; none when no
    // record does.
    std::optional<std::string_view> lookup(std::int32_t id) const;

private:
    void buildIndex() const;

    std::vector<std::int32_t> m_ids;
    std::vector<std::string> m_descriptions;

    // Rubrique numbers are usually close together: a dense table answers in one step, a hash map
    // serves the scattered case. Both are rebuilt after an append.
    mutable bool m_indexReady = false;
    mutable std::int32_t m_denseBase = 0;
    mutable std::vector<std::int32_t> m_dense;  // record + 1, or 0
    mutable std::unordered_map<std::int32_t, std::size_t> m_sparse;
};

}  // namespace kavrion
