#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavrion {

// A column of 32-bit numbers in blocks of 64: each block keeps its lowest number, and each number
// its distance from it in one, two or four bytes, as few as the widest block needs. Numbers that
// lie close together within a block take one byte: years, months, pages and rubriques, and also
// article numbers that count up with the lines, gaps and all. A block is written once its 64
// numbers are in; the numbers of the block being filled wait apart until then. A block that needs
// more room widens the whole column, which happens at most twice.
class NumberColumn {
public:
    static constexpr std::size_t kBlock = 64;

    // Room for that many numbers, asking for huge pages.
    void reserve(std::size_t records);
    void push_back(std::int32_t value)
    {
        m_pending[m_size % kBlock] = value;
        if (++m_size % kBlock == 0) writeBlock();
    }

    std::size_t size() const { return m_size; }
    std::int32_t operator[](std::size_t record) const
    {
        const std::size_t block = record / kBlock;
        if (block == m_lowest.size()) return m_pending[record % kBlock];
        std::uint32_t distance;
        switch (m_width) {
            case 1: distance = m_bytes1[record]; break;
            case 2: distance = m_bytes2[record]; break;
            default: distance = m_bytes4[record]; break;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_lowest[block]) + distance);
    }

    // The records of block `block` whose number equals `value`: bit i for record block * 64 + i.
    std::uint64_t equalBits(std::size_t block, std::int32_t value) const;
    // The numbers of block `block` into out[0] to out[63] (fewer for a last block not yet full),
    // a block read at once where operator[] finds the block and its width for each number.
    void readBlock(std::size_t block, std::int32_t *out) const;

    // Bytes a distance takes: 1, 2 or 4.
    std::size_t width() const { return m_width; }
    std::size_t heldBytes() const;

private:
    // Writes the block whose numbers wait in m_pending.
    void writeBlock();
    void widen(std::size_t width);

    std::size_t m_size = 0;
    std::size_t m_reserved = 0;
    std::size_t m_width = 1;
    std::vector<std::int32_t> m_lowest;
    std::vector<std::uint8_t> m_bytes1;
    std::vector<std::uint16_t> m_bytes2;
    std::vector<std::uint32_t> m_bytes4;
    std::array<std::int32_t, kBlock> m_pending{};
};

}  // namespace kavrion
