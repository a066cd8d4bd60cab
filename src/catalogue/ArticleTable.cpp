/*
 * Keeps the articles in parallel columns, together with the filter's selection and a cursor that
 * walks it. append writes one entry to each dense column, so a single record index reads them all,
 * while serie and tort get an entry only when present. A title is stored as a packed place,
 * pointing into the held file buffer or into the arena string, and description turns that place
 * back into text. Titles are stored as views only if adoptBuffer ran before their append. Filter
 * changes rebuild the selection, put the cursor back at the start and then notify; cursor moves
 * only notify.
 */
#include "catalogue/ArticleTable.h"

#include "catalogue/FileBuffer.h"
#include "catalogue/HugePages.h"
#include "catalogue/RubriqueTable.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kavrion {

namespace {

constexpr std::uint64_t kArenaBit = std::uint64_t{1} << 63;
constexpr std::uint32_t kArenaBit32 = std::uint32_t{1} << 31;

// Packs a place into eight bytes: an arena title at offset 5 with length 12 gives 5 * 256 + 12 =
// 1292, plus bit 63. The length must stay below 256 or it would run into the offset; the cut to
// kDescriptionSize in append ensures that.
std::uint64_t packTitle(bool arena, std::size_t offset, std::size_t length)
{
    return (arena ? kArenaBit : 0) | (static_cast<std::uint64_t>(offset) << 8) | length;
}

// The offset and the arena bit of a title place below 2 GiB, as a column keeps them.
std::int32_t packCompact(const ArticleTable::TitlePlace &place)
{
    // The column holds signed numbers, so arena places come out negative: arena offset 5 is
    // 0x80000005, stored as -2147483643. Readers cast back to unsigned before testing the bit.
    return static_cast<std::int32_t>((place.arena ? kArenaBit32 : 0) | static_cast<std::uint32_t>(place.offset));
}

}  // namespace

void ArticleTable::adoptBuffer(std::shared_ptr<const FileBuffer> buffer)
{
    if (buffer == m_buffer) return;
    // Titles already stored point into the buffer held so far: they move into the arena before
    // that buffer is let go.
    if (m_buffer) {
        // The bytes to move are summed first, so that the packed width is settled before a record
        // is rewritten. With a limit of 100, an arena of 60 bytes and 40 to move, the titles are
        // widened.
        std::size_t moved = 0;
        for (std::size_t record = 0; record < size(); ++record) {
            const TitlePlace place = titlePlace(record);
            if (!place.arena) moved += place.length;
        }
        if (!m_wideTitles && m_arena.size() + moved >= m_compactTitleLimit) widenTitles();
        // The compact column is rebuilt aside because titlePlace still reads the old one during
        // the loop. Lengths do not change, so m_titleLength stays as it is.
        NumberColumn places;
        if (!m_wideTitles) places.reserve(size());
        for (std::size_t record = 0; record < size(); ++record) {
            TitlePlace place = titlePlace(record);
            if (!place.arena) {
                const std::size_t at = m_arena.size();
                m_arena.append(m_buffer->bytes().substr(place.offset, place.length));
                place = {true, at, place.length};
            }
            if (m_wideTitles) {
                m_titleWide[record] = packTitle(place.arena, place.offset, place.length);
            } else {
                places.push_back(packCompact(place));
            }
        }
        if (!m_wideTitles) m_titleAt = std::move(places);
    }
    // Comes last: the copies above read from the old buffer, which may be freed here.
    m_buffer = std::move(buffer);
}

void ArticleTable::reserve(std::size_t records)
{
    for (NumberColumn *column : {&m_id, &m_rubrique, &m_year, &m_month, &m_page}) column->reserve(records);
    if (m_wideTitles) {
        m_titleWide.reserve(records);
    } else {
        m_titleAt.reserve(records);
        m_titleLength.reserve(records);
    }
}

std::string_view ArticleTable::bufferBytes() const
{
    return m_buffer ? m_buffer->bytes() : std::string_view();
}

void ArticleTable::appendTitlePlace(const TitlePlace &place)
{
    // The limit applies to arena and buffer offsets alike, since both share the 31 bits left
    // beside the arena flag.
    if (!m_wideTitles && place.offset >= m_compactTitleLimit) widenTitles();
    if (m_wideTitles) {
        m_titleWide.push_back(packTitle(place.arena, place.offset, place.length));
    } else {
        m_titleAt.push_back(packCompact(place));
        m_titleLength.push_back(static_cast<std::uint8_t>(place.length));
    }
}

// Repacks the titles through titlePlace, which picks its form by m_wideTitles; the flag must
// therefore be set only after the last compact place is read. The switch is one way.
void ArticleTable::widenTitles()
{
    std::vector<std::uint64_t> wide;
    // Carries over room reserved earlier, and at least one more slot for the title whose offset
    // caused the switch.
    wide.reserve(std::max(m_titleLength.capacity(), m_titleLength.size() + 1));
    for (std::size_t record = 0; record < m_titleLength.size(); ++record) {
        const TitlePlace place = titlePlace(record);
        wide.push_back(packTitle(place.arena, place.offset, place.length));
    }
    m_titleWide = std::move(wide);
    m_titleAt = {};
    m_titleLength = {};
    m_wideTitles = true;
}

void ArticleTable::append(const ArticleRecord &record)
{
    const std::string_view title = record.Description.substr(0, kDescriptionSize);
    // Only the first byte is looked up, so a title that begins in the buffer must also end in it.
    // Empty titles take the arena branch and add no bytes.
    if (m_buffer && !title.empty() && m_buffer->contains(title.data())) {
        appendTitlePlace({false, static_cast<std::size_t>(title.data() - m_buffer->bytes().data()), title.size()});
    } else {
        // The place must be taken before the arena grows, as its present size is where this title
        // will begin.
        appendTitlePlace({true, m_arena.size(), title.size()});
        m_arena.append(title);
    }
    m_id.push_back(record.Id);
    m_rubrique.push_back(record.Rubrique);
    m_year.push_back(record.Year);
    m_month.push_back(record.Month);
    m_page.push_back(record.Page);
    // Record numbers only rise, which keeps the sparse lists sorted for the binary search in
    // SparseColumn::find.
    const auto self = static_cast<std::uint32_t>(m_id.size() - 1);
    if (record.Serie) {
        m_serie.records.push_back(self);
        m_serie.values.push_back(*record.Serie);
    }
    if (record.Tort) {
        m_tort.records.push_back(self);
        m_tort.values.push_back(*record.Tort);
    }

    // Appending shows every record: the filter is only applied by switching it on.
    m_row = size() - 1;
    m_bof = false;
    m_eof = false;
    notifyDataChanged();
}

void ArticleTable::titlePlaces(std::size_t first, std::size_t count, TitlePlace *out) const
{
    if (m_wideTitles) {
        for (std::size_t i = 0; i < count; ++i) out[i] = titlePlace(first + i);
        return;
    }
    std::array<std::int32_t, NumberColumn::kBlock> at;
    // Since first is a multiple of the block size, out[i] matches at[i]: first 128 reads block 2
    // from its beginning.
    m_titleAt.readBlock(first / NumberColumn::kBlock, at.data());
    constexpr std::uint32_t arenaBit = std::uint32_t{1} << 31;
    const std::uint8_t *lengths = m_titleLength.data() + first;
    for (std::size_t i = 0; i < count; ++i) {
        const auto place = static_cast<std::uint32_t>(at[i]);
        out[i] = {(place & arenaBit) != 0, place & ~arenaBit, lengths[i]};
    }
}

// The view points into the arena or the buffer, so a later append that reallocates the arena, or a
// change of buffer, can leave it dangling.
std::string_view ArticleTable::description(std::size_t record) const
{
    const TitlePlace place = titlePlace(record);
    const char *base = place.arena ? m_arena.data() : m_buffer->bytes().data();
    return {base + place.offset, place.length};
}

// With records {2, 5, 9}, looking up 5 returns the second value; looking up 6 stops at 9, which
// differs, and returns null.
const std::int32_t *ArticleTable::SparseColumn::find(std::size_t record) const
{
    const auto at = std::lower_bound(records.begin(), records.end(), record);
    if (at == records.end() || *at != record) return nullptr;
    return &values[static_cast<std::size_t>(at - records.begin())];
}

std::optional<std::int32_t> ArticleTable::serie(std::size_t record) const
{
    const std::int32_t *value = m_serie.find(record);
    if (!value) return std::nullopt;
    return *value;
}

std::optional<std::int32_t> ArticleTable::tort(std::size_t record) const
{
    const std::int32_t *value = m_tort.find(record);
    if (!value) return std::nullopt;
    return *value;
}

std::string_view ArticleTable::rubriqueAsText(std::size_t record) const
{
    if (!m_rubriques) return {};
    return m_rubriques->lookup(m_rubrique[record]).value_or(std::string_view{});
}

std::string_view ArticleTable::monthAsText(std::size_t record) const
{
    return m_onCalcFields ? m_onCalcFields(*this, record) : std::string_view{};
}

void ArticleTable::setFilter(std::string_view text)
{
    // Parsed into a local first, so that a syntax error leaves the old text, expression and
    // selection in place.
    FilterExpression parsed = FilterExpression::parse(text);
    m_filterText = std::string(text);
    m_expression = std::move(parsed);
    if (m_filtered) applySelection();
}

void ArticleTable::setFiltered(bool on)
{
    if (on == m_filtered) return;
    // Set before selecting, so the switch stays on if applySelection throws.
    m_filtered = on;
    if (on) {
        applySelection();
    } else {
        m_selectAll = true;
        m_selection = {};
        setCursorToStart();
        notifyDataChanged();
    }
}

void ArticleTable::applySelection()
{
    if (m_expression.empty()) {
        m_selectAll = true;
        m_selection = {};
    } else {
        // The old selection is dropped before the new one is computed, so a throw leaves no rows
        // instead of stale ones.
        m_selectAll = false;
        m_selection = {};
        try {
            m_selection = m_expression.select(*this);
        } catch (...) {
            // A failed selection shows no record until the filter is switched off or replaced.
            setCursorToStart();
            notifyDataChanged();
            throw;
        }
    }
    setCursorToStart();
    notifyDataChanged();
}

// An empty selection is at both ends at once. Listeners are not told here; each caller sends the
// notification that fits its change.
void ArticleTable::setCursorToStart()
{
    m_row = 0;
    m_bof = true;
    m_eof = RecordCount() == 0;
}

void ArticleTable::First()
{
    setCursorToStart();
    notifyCurrentChanged();
}

void ArticleTable::Last()
{
    const std::size_t count = RecordCount();
    m_row = count == 0 ? 0 : count - 1;
    m_eof = true;
    m_bof = count == 0;
    notifyCurrentChanged();
}

// Eof is set by a step that finds no further row, not by reaching the last one. With three rows,
// Next from row 1 goes to row 2 with Eof false; the following Next stays on row 2 and sets it, so
// a loop until Eof still handles the last row.
void ArticleTable::Next()
{
    const std::size_t count = RecordCount();
    if (count > 0 && m_row + 1 < count) {
        ++m_row;
        m_bof = false;
        m_eof = false;
    } else {
        m_eof = true;
        m_bof = count == 0;
    }
    notifyCurrentChanged();
}

void ArticleTable::Prior()
{
    const std::size_t count = RecordCount();
    if (count > 0 && m_row > 0) {
        --m_row;
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
        m_eof = count == 0;
    }
    notifyCurrentChanged();
}

void ArticleTable::moveToRow(std::size_t row)
{
    const std::size_t count = RecordCount();
    // A row out of range or already current changes nothing, so Bof and Eof keep their values and
    // no listener is called.
    if (row >= count || row == m_row) return;
    m_row = row;
    m_bof = false;
    m_eof = false;
    notifyCurrentChanged();
}

std::optional<std::size_t> ArticleTable::currentRow() const
{
    // m_row is 0 even when nothing is selected, so the count must be checked before it is used as
    // a row.
    if (RecordCount() == 0) return std::nullopt;
    return m_row;
}

std::optional<std::size_t> ArticleTable::currentRecord() const
{
    const auto row = currentRow();
    if (!row) return std::nullopt;
    return recordAt(*row);
}

std::int32_t ArticleTable::currentId() const
{
    const auto record = currentRecord();
    return record ? m_id[*record] : 0;
}

std::string_view ArticleTable::currentDescription() const
{
    const auto record = currentRecord();
    return record ? description(*record) : std::string_view{};
}

}  // namespace kavrion
