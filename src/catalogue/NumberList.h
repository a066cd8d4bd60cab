#pragma once

#include "catalogue/TextPlaces.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kavrion {

// Where the loader appends the items of a filter list: a text and the number it carries.
class ItemList {
public:
    virtual ~ItemList() = default;
    virtual void appendItem(std::string_view text, std::int32_t number) = 0;
};

// An ordered list of (text, number) entries, kept in the order added. Texts may repeat; a lookup
// by number finds the first entry that carries it.
class NumberList : public ItemList {
public:
    // An entry as the list holds it; its text stays valid until the list grows or is cleared.
    struct Entry {
        std::string_view text;
        std::int32_t number;
    };

    void appendItem(std::string_view text, std::int32_t number) override;
    // Texts added from now on that lie in this file are kept as places in it, not copied.
    void holdBuffer(std::shared_ptr<const FileBuffer> buffer) { m_texts.holdBuffer(std::move(buffer)); }

    // Appends only when no entry carries the number yet; the first text given for a number stays.
    void addUnique(std::string_view text, std::int32_t number);

    std::optional<std::size_t> indexOfNumber(std::int32_t number) const;
    std::optional<Entry> findNumber(std::int32_t number) const;

    std::size_t size() const { return m_numbers.size(); }
    bool empty() const { return m_numbers.empty(); }
    Entry operator[](std::size_t i) const { return {m_texts[i], m_numbers[i]}; }
    // The entries' texts and numbers, in the order of the entries.
    const TextPlaces &texts() const { return m_texts; }
    const std::vector<std::int32_t> &numbers() const { return m_numbers; }
    void clear();

private:
    // Where the entry index + 1 of a number is kept (0 while it has none), made room for.
    std::uint32_t &cellFor(std::int32_t number);
    // The cell of a number among close numbers, made room for; null when the numbers would lie
    // too far apart.
    std::uint32_t *directCell(std::int32_t number);
    // The cell of a number in the hash table, made room for.
    std::uint32_t &hashedCell(std::int32_t number);
    // Makes an empty cell name the entry; a cell that names one already keeps it.
    void claim(std::uint32_t &cell, std::size_t entry);
    // Moves the index over to the hash table, for good.
    void hashAll();
    // The slot of a number in m_slots: where it is, or the empty slot where it would go.
    std::size_t slotOf(std::int32_t number) const;
    void grow();
    void append(std::string_view text, std::int32_t number);

    TextPlaces m_texts;
    std::vector<std::int32_t> m_numbers;
    // The numbers of the first entries, with the entry index + 1 of each. Series and torts carry
    // article numbers, close together: they are found by their offset from a base, a cell each
    // (m_direct covers m_base onwards). Once the numbers lie too far apart for that, an open
    // addressing table takes over; a slot holds the number and the index + 1, or 0 when empty.
    // Lists of a million series are filled during the load, one look a line, without touching
    // the entries.
    std::int64_t m_base = 0;
    std::vector<std::uint32_t> m_direct;
    bool m_hashed = false;
    struct Slot {
        std::int32_t number;
        std::uint32_t index;
    };
    std::vector<Slot> m_slots;
    std::size_t m_indexed = 0;
};

// The series and torts registered while loading, each number named by the first title that
// carries it. The main window holds them; the loader only adds.
class SeriesRegistry {
public:
    virtual ~SeriesRegistry() = default;
    // The file whose bytes the titles to come lie in; a registry may keep it rather than copy them.
    virtual void readingFile(const std::shared_ptr<const FileBuffer> &file) = 0;
    virtual void AddSerie(std::string_view text, std::int32_t number) = 0;
    virtual void AddTort(std::string_view text, std::int32_t number) = 0;
};

}  // namespace kavrion
