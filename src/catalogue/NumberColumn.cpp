/*
 * Packs numbers block by block as unsigned distances from the block's lowest, and unpacks or
 * compares them again. A full m_pending goes through writeBlock, which widens the column first if
 * needed, into the one vector that m_width selects. m_lowest grows by one for each block written,
 * so its size is the index of the block still in m_pending, and the readers branch on that.
 */
#include "catalogue/NumberColumn.h"

#include "catalogue/HugePages.h"

#include <algorithm>
#include <limits>

namespace kavrion {

namespace {

template <typename T>
void reserveIn(std::vector<T> &column, std::size_t records)
{
    column.reserve(records);
    adviseHugePages(column.data(), column.capacity() * sizeof(T));
}

template <typename T>
std::uint64_t equalIn(const T *distances, std::size_t count, std::uint32_t wanted)
{
    // A distance too large for T is not in the block; without this test 300 would narrow to 44 in
    // a byte and could match wrongly.
    if (wanted > std::numeric_limits<T>::max()) return 0;
    const auto narrow = static_cast<T>(wanted);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) bits |= static_cast<std::uint64_t>(distances[i] == narrow) << i;
    return bits;
}

}  // namespace

void NumberColumn::reserve(std::size_t records)
{
    // Kept so that widen can reserve the same room in the wider vector.
    m_reserved = std::max(m_reserved, records);
    m_lowest.reserve(records / kBlock + 1);
    switch (m_width) {
        case 1: reserveIn(m_bytes1, records); break;
        case 2: reserveIn(m_bytes2, records); break;
        default: reserveIn(m_bytes4, records); break;
    }
}

void NumberColumn::writeBlock()
{
    std::int32_t lowest = m_pending[0];
    std::int32_t highest = m_pending[0];
    for (const std::int32_t value : m_pending) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Unsigned subtraction keeps the spread right where a signed one would overflow: from
    // INT32_MIN to INT32_MAX it gives 0xFFFFFFFF.
    const auto spread = static_cast<std::uint32_t>(highest) - static_cast<std::uint32_t>(lowest);
    const std::size_t width = spread <= 0xFF ? 1 : spread <= 0xFFFF ? 2 : 4;
    // Must come before the push to m_lowest, whose size tells widen how many blocks to copy; the
    // pending one is not stored yet.
    if (width > m_width) widen(width);
    m_lowest.push_back(lowest);
    const auto put = [&](auto &column) {
        using T = typename std::remove_reference_t<decltype(column)>::value_type;
        const std::size_t first = column.size();
        column.resize(first + kBlock);
        T *out = column.data() + first;
        for (std::size_t i = 0; i < kBlock; ++i) {
            out[i] = static_cast<T>(static_cast<std::uint32_t>(m_pending[i]) - static_cast<std::uint32_t>(lowest));
        }
    };
    // The column's width decides, not this block's: a spread of 10 still takes two bytes a number
    // in a two-byte column.
    switch (m_width) {
        case 1: put(m_bytes1); break;
        case 2: put(m_bytes2); break;
        default: put(m_bytes4); break;
    }
}

void NumberColumn::widen(std::size_t width)
{
    // The distances written so far keep their values in the wider type; the narrower bytes go.
    const auto copyInto = [&](auto &to) {
        reserveIn(to, std::max(m_reserved, m_size));
        const std::size_t written = m_lowest.size() * kBlock;
        for (std::size_t r = 0; r < written; ++r) {
            using T = typename std::remove_reference_t<decltype(to)>::value_type;
            to.push_back(static_cast<T>(m_width == 1 ? m_bytes1[r] : m_bytes2[r]));
        }
    };
    if (width == 2) {
        copyInto(m_bytes2);
    } else {
        copyInto(m_bytes4);
    }
    if (m_width == 1) {
        m_bytes1 = {};
    } else {
        m_bytes2 = {};
    }
    m_width = width;
}

std::uint64_t NumberColumn::equalBits(std::size_t block, std::int32_t value) const
{
    const std::size_t first = block * kBlock;
    if (block == m_lowest.size()) {
        std::uint64_t bits = 0;
        // Stops at m_size because later entries of m_pending may be left over from the block
        // before; when m_size is a multiple of 64 no bit is set.
        for (std::size_t i = 0; first + i < m_size; ++i) bits |= static_cast<std::uint64_t>(m_pending[i] == value) << i;
        return bits;
    }
    const std::int32_t lowest = m_lowest[block];
    if (value < lowest) return 0;
    const std::uint32_t wanted = static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(lowest);
    switch (m_width) {
        case 1: return equalIn(m_bytes1.data() + first, kBlock, wanted);
        case 2: return equalIn(m_bytes2.data() + first, kBlock, wanted);
        default: return equalIn(m_bytes4.data() + first, kBlock, wanted);
    }
}

void NumberColumn::readBlock(std::size_t block, std::int32_t *out) const
{
    const std::size_t first = block * kBlock;
    if (block == m_lowest.size()) {
        std::copy_n(m_pending.begin(), m_size - first, out);
        return;
    }
    const auto lowest = static_cast<std::uint32_t>(m_lowest[block]);
    const auto read = [&](const auto *distances) {
        // The sum wraps modulo 2^32 back to the signed number: lowest -5 and distance 7 give 2.
        for (std::size_t i = 0; i < kBlock; ++i) out[i] = static_cast<std::int32_t>(lowest + distances[i]);
    };
    switch (m_width) {
        case 1: read(m_bytes1.data() + first); break;
        case 2: read(m_bytes2.data() + first); break;
        default: read(m_bytes4.data() + first); break;
    }
}

std::size_t NumberColumn::heldBytes() const
{
    return m_lowest.capacity() * sizeof(std::int32_t) + m_bytes1.capacity() + m_bytes2.capacity() * 2 +
           m_bytes4.capacity() * 4;
}

}  // namespace kavrion
