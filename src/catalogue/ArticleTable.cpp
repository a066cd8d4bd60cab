#include "catalogue/ArticleTable.h"

#include "catalogue/FileBuffer.h"
#include "catalogue/HugePages.h"
#include "catalogue/RubriqueTable.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint64_t kArenaBit = std::uint64_t{1} << 63;

std::uint64_t packTitle(bool arena, std::size_t offset, std::size_t length)
{
    return (arena ? kArenaBit : 0) | (static_cast<std::uint64_t>(offset) << 8) | length;
}

}  // namespace

void ArticleTable::adoptBuffer(std::shared_ptr<const FileBuffer> buffer)
{
    if (buffer == m_buffer) return;
    // Titles already stored point into the buffer held so far: they move into the arena before
    // that buffer is let go.
    if (m_buffer) {
        for (std::uint64_t &packed : m_title) {
            if (packed & kArenaBit) continue;
            const std::size_t length = packed & 0xFF;
            const std::size_t offset = packed >> 8;
            packed = packTitle(true, m_arena.size(), length);
            m_arena.append(m_buffer->bytes().substr(offset, length));
        }
    }
    m_buffer = std::move(buffer);
}

void ArticleTable::reserve(std::size_t records)
{
    for (auto *column : {&m_id, &m_rubrique, &m_year, &m_month, &m_page}) {
        column->reserve(records);
        adviseHugePages(column->data(), column->capacity() * sizeof(std::int32_t));
    }
    m_title.reserve(records);
    adviseHugePages(m_title.data(), m_title.capacity() * sizeof(std::uint64_t));
}

void ArticleTable::append(const ArticleRecord &record)
{
    const std::string_view title = record.Description.substr(0, kDescriptionSize);
    if (m_buffer && !title.empty() && m_buffer->contains(title.data())) {
        m_title.push_back(packTitle(false, title.data() - m_buffer->bytes().data(), title.size()));
    } else {
        m_title.push_back(packTitle(true, m_arena.size(), title.size()));
        m_arena.append(title);
    }
    m_id.push_back(record.Id);
    m_rubrique.push_back(record.Rubrique);
    m_year.push_back(record.Year);
    m_month.push_back(record.Month);
    m_page.push_back(record.Page);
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

std::string_view ArticleTable::description(std::size_t record) const
{
    const std::uint64_t packed = m_title[record];
    const std::size_t length = packed & 0xFF;
    const std::size_t offset = (packed & ~kArenaBit) >> 8;
    const char *base = (packed & kArenaBit) ? m_arena.data() : m_buffer->bytes().data();
    return {base + offset, length};
}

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
    FilterExpression parsed = FilterExpression::parse(text);
    m_filterText = std::string(text);
    m_expression = std::move(parsed);
    if (m_filtered) applySelection();
}

void ArticleTable::setFiltered(bool on)
{
    if (on == m_filtered) return;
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
    if (row >= count || row == m_row) return;
    m_row = row;
    m_bof = false;
    m_eof = false;
    notifyCurrentChanged();
}

std::optional<std::size_t> ArticleTable::currentRow() const
{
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
