#pragma once

#include "catalogue/Cp1252.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion {

// How the filter panel and the series and torts actions turn a choice into a filter of the article
// table: the expression for the table and its French description for the status bar. Every text
// here is Windows-1252 bytes.

// The title's match mode, by its index in the panel's option list.
enum class MatchMode { Equals = 0, StartsWith = 1, Contains = 2 };

// A selected item of one of the panel's lists. Index 0 is the item that sets no restriction.
struct ListChoice {
    int index = 0;
    std::string text;
    std::int32_t number = 0;
};

// How the selected item of a list enters the filter: "<field>=<value>" in the expression, the
// prefix and the item's text in the description.
struct ListRule {
    enum class Value { Number, Text, Index };  // the item's number, its text or its index
    std::string_view field;
    Value value;
    std::string_view descriptionPrefix;
    bool quotedText;  // the item's text between double quotes in the description
};
inline constexpr ListRule kRubriqueRule{"Rubrique", ListRule::Value::Number, "les rubriques ", true};
inline constexpr ListRule kYearRule{"Year", ListRule::Value::Text, "l'année "_cp1252, false};
inline constexpr ListRule kMonthRule{"Month", ListRule::Value::Index, "les mois de ", false};

struct PanelCriteria {
    std::string searchText;  // as typed, blanks included
    MatchMode mode = MatchMode::Contains;
    std::string modeText;  // the text of the selected match mode
    ListChoice rubrique;   // number: the rubrique's number from rub.txt
    ListChoice year;       // text: the year in decimal
    ListChoice month;      // index: the month number
    // The text as typed holds a character that the code page cannot hold (searchText has a '?' in
    // its place). No title holds one, so the title condition then selects nothing.
    bool searchTextOutsideCodePage = false;
};

struct ComposedFilter {
    std::string expression;
    std::string description;  // FilterText
    bool active = false;      // whether the filter is to be switched on
    // Where the search text stands in the description, so that a window can show it as typed;
    // npos without a title condition.
    std::size_t searchTextAt = std::string::npos;
};

// The pattern of a title condition that no title matches: one character outside a set of every
// code. It stands for a search text that holds a character the code page cannot hold.
inline constexpr std::string_view kNoTitlePattern{"[!\0-\xFF]", 6};

// A text between single quotes, each single quote in it doubled.
std::string quotedText(std::string_view text);

// The title, rubrique, year and month pieces of the criteria that are present, in that order,
// joined by " and " in the expression and by " ET " in the description.
ComposedFilter composePanelFilter(const PanelCriteria &criteria);

// A series or tort number alone, described by the title that names it.
ComposedFilter composeSerieFilter(std::int32_t number, std::string_view title);
ComposedFilter composeTortFilter(std::int32_t number, std::string_view title);

}  // namespace kavrion
