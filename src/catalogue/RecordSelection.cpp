/*
 * Builds a selection in whichever of three forms suits its density and finds records in it by row.
 * fromBits counts the set bits first, then hands over to the list or whole-table form, or indexes
 * the words with running counts and samples. bitRecordAt relies on both indexes: a sample narrows
 * the search to a few words, the counts pick the word, and the remaining rows are skipped bit by
 * bit.
 */
#include "catalogue/RecordSelection.h"

#include <utility>

namespace kavrion {

RecordSelection RecordSelection::all(std::size_t records)
{
    RecordSelection selection;
    selection.m_form = Form::All;
    selection.m_size = records;
    return selection;
}

RecordSelection::RecordSelection(std::vector<std::uint32_t> records)
    : m_form(Form::List), m_size(records.size()), m_list(std::move(records))
{
}

RecordSelection RecordSelection::fromBits(std::vector<std::uint64_t> words, std::size_t records)
{
    std::size_t count = 0;
    for (const std::uint64_t word : words) count += static_cast<std::size_t>(std::popcount(word));
    // The bits take records / 8 bytes and their counts half as much again; the list takes four
    // bytes a record selected. Below one record in sixteen the list is smaller.
    if (count * 16 < records) return RecordSelection(listOfBits(words));
    // An empty table also ends here, since 0 * 16 < 0 is false.
    if (count == records) return all(records);

    RecordSelection selection;
    selection.m_form = Form::Bits;
    selection.m_size = count;
    selection.m_rankBefore.resize(words.size());
    selection.m_sampleWord.reserve(count / kRowsPerSample + 1);
    std::size_t rank = 0;
    std::size_t nextSample = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        selection.m_rankBefore[w] = static_cast<std::uint32_t>(rank);
        rank += static_cast<std::size_t>(std::popcount(words[w]));
        // Notes this word for row 0, 256, 512 and so on when it holds that row. With 250 rows
        // before the word and 10 in it, rank becomes 260, so row 256 is sampled here.
        for (; nextSample < rank; nextSample += kRowsPerSample) {
            selection.m_sampleWord.push_back(static_cast<std::uint32_t>(w));
        }
    }
    selection.m_words = std::move(words);
    return selection;
}

std::vector<std::uint32_t> RecordSelection::listOfBits(const std::vector<std::uint64_t> &words)
{
    std::size_t count = 0;
    for (const std::uint64_t word : words) count += static_cast<std::size_t>(std::popcount(word));
    std::vector<std::uint32_t> list(count);
    std::uint32_t *next = list.data();
    for (std::size_t w = 0; w < words.size(); ++w) {
        // bits & (bits - 1) clears the lowest set bit, so the records come out in rising order:
        // 1100 gives bit 2, then 1000 gives bit 3.
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
            *next++ = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        }
    }
    return list;
}

std::size_t RecordSelection::bitRecordAt(std::size_t row) const
{
    // The row lies between the words of its sample and of the next one: the last word there with
    // no more rows before it than `row` holds it.
    const std::size_t sample = row / kRowsPerSample;
    std::size_t low = m_sampleWord[sample];
    std::size_t high = sample + 1 < m_sampleWord.size() ? m_sampleWord[sample + 1] : m_words.size() - 1;
    while (low < high) {
        // Rounded up so that low = middle moves forward: with low 4 and high 5, rounding down
        // would give 4 again and the loop might not end.
        const std::size_t middle = (low + high + 1) / 2;
        if (m_rankBefore[middle] <= row) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    std::uint64_t bits = m_words[low];
    // Drops the set bits of the earlier rows in this word: for row 260 with 250 rows before the
    // word, ten bits go and the lowest one left is the record.
    for (std::size_t skip = row - m_rankBefore[low]; skip > 0; --skip) bits &= bits - 1;
    return low * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

std::vector<std::uint32_t> RecordSelection::records() const
{
    if (m_form == Form::List) return m_list;
    std::vector<std::uint32_t> out;
    out.reserve(m_size);
    forEach([&out](std::size_t r) { out.push_back(static_cast<std::uint32_t>(r)); });
    return out;
}

std::size_t RecordSelection::heldBytes() const
{
    return m_list.capacity() * sizeof(std::uint32_t) + m_words.capacity() * sizeof(std::uint64_t) +
           (m_rankBefore.capacity() + m_sampleWord.capacity()) * sizeof(std::uint32_t);
}

}  // namespace kavrion
