#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavrion {

// The records a filter selects, in table order, each found by its row (its place in the
// selection). A selection of a few records is their list. One that holds many of the table's
// records keeps a bit per record instead, with the number of selected records before each word
// of bits and, every 256 rows, the word that holds the row: finding a row reads a few words,
// walking them all reads each word once, and the nine million records that one letter selects
// among ten million take 2 MB instead of 37.
class RecordSelection {
public:
    // No record.
    RecordSelection() = default;
    // Every record of a table of that size.
    static RecordSelection all(std::size_t records);
    // The records listed, in table order.
    explicit RecordSelection(std::vector<std::uint32_t> records);
    // The records whose bit is set: record r is bit r % 64 of words[r / 64], for a table of
    // `records` records (the bits past the last record are clear).
    static RecordSelection fromBits(std::vector<std::uint64_t> words, std::size_t records);
    // The records whose bit is set, as a list in table order.
    static std::vector<std::uint32_t> listOfBits(const std::vector<std::uint64_t> &words);

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    std::size_t recordAt(std::size_t row) const
    {
        switch (m_form) {
            case Form::All: return row;
            case Form::List: return m_list[row];
            case Form::Bits: break;
        }
        return bitRecordAt(row);
    }

    // Calls visit(record) for every record, in table order.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        switch (m_form) {
            case Form::All:
                for (std::size_t r = 0; r < m_size; ++r) visit(r);
                return;
            case Form::List:
                for (const std::uint32_t r : m_list) visit(std::size_t{r});
                return;
            case Form::Bits:
                for (std::size_t w = 0; w < m_words.size(); ++w) {
                    for (std::uint64_t bits = m_words[w]; bits != 0; bits &= bits - 1) {
                        visit(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                    }
                }
                return;
        }
    }

    // The records as a list, in table order.
    std::vector<std::uint32_t> records() const;

    // Bytes held, for the benchmarks.
    std::size_t heldBytes() const;

    static constexpr std::size_t kRowsPerSample = 256;

private:
    enum class Form { All, List, Bits };

    std::size_t bitRecordAt(std::size_t row) const;

    Form m_form = Form::List;
    std::size_t m_size = 0;
    std::vector<std::uint32_t> m_list;
    std::vector<std::uint64_t> m_words;
    // Per word, the selected records before it; per 256 rows, the word that holds the first.
    std::vector<std::uint32_t> m_rankBefore;
    std::vector<std::uint32_t> m_sampleWord;
};

}  // namespace kavrion
