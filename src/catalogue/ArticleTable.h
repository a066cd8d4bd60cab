#pragma once

#include "catalogue/Dataset.h"
#include "catalogue/FilterExpression.h"
#include "catalogue/NumberColumn.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

class FileBuffer;
class RubriqueTable;

// One article as the loader stores it. Serie and Tort are null when the line lacks them.
struct ArticleRecord {
    std::int32_t Id = 0;
    std::string_view Description;
    std::int32_t Rubrique = 0;
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Page = 0;
    std::optional<std::int32_t> Serie;
    std::optional<std::int32_t> Tort;
};

// The article table `tdm`: every article of tdm.txt in file order, stored column by column so
// that a pass over ten million records reads only the columns it needs. Titles are not copied
// when they lie in the file buffer the table holds; they are views into it.
//
// Records are addressed two ways: a record is a position in the whole table; a row is a position
// in the selection (the whole table while no filter is active).
class ArticleTable : public Dataset {
public:
    static constexpr std::size_t kDescriptionSize = 250;

    // ---- Storage
    // Keeps the buffer alive; titles that point into it are stored as views.
    void adoptBuffer(std::shared_ptr<const FileBuffer> buffer);
    void reserve(std::size_t records);
    // Offsets from this one on make every title take eight bytes instead of five; 2 GiB but in
    // tests of the switch.
    void setCompactTitleLimit(std::size_t limit)
    {
        m_compactTitleLimit = std::min<std::size_t>(limit, std::size_t{1} << 31);
    }
    // Stores the record after every other; the title is cut to 250 characters. The new record
    // becomes the current one.
    void append(const ArticleRecord &record);

    std::size_t size() const { return m_id.size(); }
    std::int32_t id(std::size_t record) const { return m_id[record]; }
    std::string_view description(std::size_t record) const;
    std::int32_t rubrique(std::size_t record) const { return m_rubrique[record]; }
    std::int32_t year(std::size_t record) const { return m_year[record]; }
    std::int32_t month(std::size_t record) const { return m_month[record]; }
    std::int32_t page(std::size_t record) const { return m_page[record]; }
    std::optional<std::int32_t> serie(std::size_t record) const;
    std::optional<std::int32_t> tort(std::size_t record) const;

    // Columns for the filter's passes.
    const NumberColumn &rubriqueColumn() const { return m_rubrique; }
    const NumberColumn &yearColumn() const { return m_year; }
    const NumberColumn &monthColumn() const { return m_month; }
    // Series and tort numbers are few (a line may lack them), so they are kept apart: the records
    // that carry one, in table order, and the number of each.
    struct SparseColumn {
        std::vector<std::uint32_t> records;
        std::vector<std::int32_t> values;
        const std::int32_t *find(std::size_t record) const;
    };
    const SparseColumn &serieColumn() const { return m_serie; }
    const SparseColumn &tortColumn() const { return m_tort; }
    bool hasSerie(std::size_t record) const { return m_serie.find(record) != nullptr; }
    bool hasTort(std::size_t record) const { return m_tort.find(record) != nullptr; }

    // ---- Title places, for passes over every title at once
    // Where a record's title lies: in the arena, or in the held buffer at an offset, with a length.
    struct TitlePlace {
        bool arena;
        std::size_t offset;
        std::size_t length;
    };
    TitlePlace titlePlace(std::size_t record) const
    {
        if (m_wideTitles) {
            const std::uint64_t packed = m_titleWide[record];
            constexpr std::uint64_t arenaBit = std::uint64_t{1} << 63;
            return {(packed & arenaBit) != 0, static_cast<std::size_t>((packed & ~arenaBit) >> 8),
                    static_cast<std::size_t>(packed & 0xFF)};
        }
        constexpr std::uint32_t arenaBit = std::uint32_t{1} << 31;
        const auto at = static_cast<std::uint32_t>(m_titleAt[record]);
        return {(at & arenaBit) != 0, at & ~arenaBit, m_titleLength[record]};
    }
    // The places of the titles of records first to first + count - 1, read a block at a time:
    // first a multiple of 64, count at most 64.
    void titlePlaces(std::size_t first, std::size_t count, TitlePlace *out) const;
    // The bytes of the held buffer that titles outside the arena point into; empty without one.
    std::string_view bufferBytes() const;
    // The bytes of the titles that are not in the buffer (titlePlace().arena).
    std::string_view arenaBytes() const { return m_arena; }

    // ---- Derived fields
    void setLookupTable(const RubriqueTable *rubriques) { m_rubriques = rubriques; }
    // The name of the record's rubrique, or the empty text when no rubrique carries its number.
    std::string_view rubriqueAsText(std::size_t record) const;
    using CalcFieldsHandler = std::function<std::string_view(const ArticleTable &, std::size_t record)>;
    void setOnCalcFields(CalcFieldsHandler handler) { m_onCalcFields = std::move(handler); }
    std::string_view monthAsText(std::size_t record) const;

    // ---- Filter
    // Keeps the text and prepares it; while the filter is on, the selection is recomputed at once
    // and its first record becomes current. Throws FilterSyntaxError for a text of another form
    // (the filter is then unchanged) and InvalidMaskError as setFiltered(true) does.
    void setFilter(std::string_view text);
    const std::string &filter() const { return m_filterText; }
    // Setting the current value does nothing. Switching on selects and makes the first selected
    // record current; an invalid pattern throws InvalidMaskError and leaves the switch on with an
    // empty selection. Switching off makes the table's first record current.
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // ---- Rows of the selection
    std::size_t RecordCount() const { return m_selectAll ? size() : m_selection.size(); }
    std::size_t recordAt(std::size_t row) const { return m_selectAll ? row : m_selection.recordAt(row); }
    // Calls visit(record) for every record of the selection, in order: a walk from the first row
    // to the last without finding each row anew.
    template <typename Visit>
    void forEachRecord(Visit visit) const
    {
        if (m_selectAll) {
            for (std::size_t r = 0; r < size(); ++r) visit(r);
        } else {
            m_selection.forEach(visit);
        }
    }

    // ---- Cursor
    void First();
    void Last();
    void Next();
    void Prior();
    // Moves to a row of the selection, as a click in the grid does.
    void moveToRow(std::size_t row);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    std::optional<std::size_t> currentRow() const;
    std::optional<std::size_t> currentRecord() const;

    // Fields of the current record; with no current record they read as null (0, empty).
    std::int32_t currentId() const;
    std::string_view currentDescription() const;

private:
    void applySelection();
    void setCursorToStart();

    NumberColumn m_id, m_rubrique, m_year, m_month, m_page;
    SparseColumn m_serie, m_tort;
    // Where each title lies (titlePlace()). Offsets below 2 GiB (top bit: in the arena) are kept
    // in a number column, titles in file order taking two bytes, and the length in one; the first
    // larger offset switches every title to eight bytes (bit 63: arena, bits 8 to 62: offset, bits
    // 0 to 7: length).
    void appendTitlePlace(const TitlePlace &place);
    void widenTitles();
    std::size_t m_compactTitleLimit = std::size_t{1} << 31;
    NumberColumn m_titleAt;
    std::vector<std::uint8_t> m_titleLength;
    std::vector<std::uint64_t> m_titleWide;
    bool m_wideTitles = false;
    std::shared_ptr<const FileBuffer> m_buffer;
    std::string m_arena;

    const RubriqueTable *m_rubriques = nullptr;
    CalcFieldsHandler m_onCalcFields;

    std::string m_filterText;
    FilterExpression m_expression;
    bool m_filtered = false;
    bool m_selectAll = true;
    RecordSelection m_selection;

    std::size_t m_row = 0;
    bool m_bof = true;
    bool m_eof = true;
};

}  // namespace kavrion
