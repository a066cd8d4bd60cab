#pragma once

#include "catalogue/CatalogueError.h"
#include "catalogue/Mask.h"
#include "catalogue/RecordSelection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

class ArticleTable;

// A filter text outside the forms the program composes.
class FilterSyntaxError : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

// A parsed filter expression of the article table: conditions on the title, the rubrique, the
// year, the month, the series or the tort, joined by " and ".
//
// The forms understood are those the program composes: an optional first title condition,
// "Description = 'T'" or "Description like 'P'" (a single quote inside the text written twice),
// then any of "Rubrique=n", "Year=n", "Month=n", "Serie=n" and "Tort=n". An invalid pattern is
// accepted here; it fails when a record is tested against it.
class FilterExpression {
public:
    // Parses the text with its outer blanks removed; an empty text selects every record.
    // Throws FilterSyntaxError for a text of any other form.
    static FilterExpression parse(std::string_view text);

    FilterExpression();
    bool empty() const;

    // The records of the table that the expression selects, in table order. Throws
    // InvalidMaskError when the title pattern is invalid and the table holds a record.
    RecordSelection select(const ArticleTable &table) const;

    // The same rule for one record, without any shortcut.
    bool matches(const ArticleTable &table, std::size_t record) const;

    struct Impl;

private:
    std::shared_ptr<const Impl> m_impl;
};

}  // namespace kavrion
