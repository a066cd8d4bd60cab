/*
 * Supplies a fixed list of articles, a function that appends them to a table, and one that reads
 * Ids back by moving the table's cursor. Tests state their expected results as Ids, so changing a
 * title or number here can change what they must list.
 */
#pragma once

#include "catalogue/ArticleTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace kavrion;

// A small catalogue whose titles and numbers exercise every condition of a filter expression.
// Titles are Windows-1252 bytes.
struct FixtureArticle {
    // Ids run from 1 in list order, so in a table that was empty before filling, record r has Id r
    // + 1.
    std::int32_t id;
    std::string title;
    std::int32_t rubrique;
    std::int32_t year;
    std::int32_t month;
    // An absent value differs from 0: Serie=0 selects article 5 alone, not the many articles
    // without a series.
    std::optional<std::int32_t> serie;
    std::optional<std::int32_t> tort;
};

inline const std::vector<FixtureArticle> &fixtureArticles()
{
    // Built once and shared by all callers, hence the const reference. Article 22 holds the lowest
    // 32-bit value, written as a subtraction because 2147483648 does not fit an int. Titles are
    // split after \xE9 or \xDF where the next letter would be read as another hex digit.
    static const std::vector<FixtureArticle> articles = {
        {1, "Ampli", 3, 1998, 3, 5, std::nullopt},
        {2, "AMPLI", 3, 1998, 4, std::nullopt, std::nullopt},
        {3, "ampli", 2, 1999, 3, 5, 7},
        {4, "Ampli 2", 3, 1998, 3, std::nullopt, 0},
        {5, "Un ampli", 1, 2001, 12, 0, std::nullopt},
        {6, "\xC9LECTRONIQUE", 1, 2001, 12, std::nullopt, -3},
        {7, "Ampli*", 3, 1998, 3, 5, 7},
        {8, "Amplificateur", 2, 1998, 3, std::nullopt, std::nullopt},
        {9,
         "Pr\xE9"
         "ampli",
         3, 1997, 1, 12, std::nullopt},
        {10, "Remise de 50% sur l'ampli", 4, 1998, 3, std::nullopt, std::nullopt},
        {11, "a_b et axb", 4, 1999, 8, std::nullopt, std::nullopt},
        {12, "x", 4, 1999, 8, std::nullopt, std::nullopt},
        {13, "abc", -1, 1999, 8, std::nullopt, std::nullopt},
        {14, "ac", -1, 0, 0, std::nullopt, std::nullopt},
        {15, "L'ampli", 3, 2002, 6, std::nullopt, std::nullopt},
        {16, "", 3, 2002, 6, std::nullopt, std::nullopt},
        {17, "\x9Cuvres d'\xE9t\xE9", 5, 2002, 6, 12, std::nullopt},
        {18, "\x8CUVRES D'\xC9T\xC9", 5, 2002, 7, std::nullopt, std::nullopt},
        {19,
         "Stra\xDF"
         "e",
         5, 2003, 1, std::nullopt, std::nullopt},
        {20, "STRASSE", 5, 2003, 1, std::nullopt, std::nullopt},
        {21, "l'\xE9lectronique", 1, 2003, 1, std::nullopt, 2147483647},
        {22, "Page 12", -2147483647 - 1, 2003, 2, std::nullopt, std::nullopt},
    };
    return articles;
}

inline void fillFixture(ArticleTable &table)
{
    for (const FixtureArticle &a : fixtureArticles()) {
        ArticleRecord record;
        record.Id = a.id;
        record.Description = a.title;
        record.Rubrique = a.rubrique;
        record.Year = a.year;
        record.Month = a.month;
        // Derived from the Id, as the fixture has no page of its own: article 14 gets page 28.
        record.Page = a.id * 2;
        record.Serie = a.serie;
        record.Tort = a.tort;
        table.append(record);
    }
}

// The Ids of the records the table shows, walked with First and Next.
inline std::vector<std::int32_t> walkIds(ArticleTable &table)
{
    std::vector<std::int32_t> ids;
    // First has to come before the Eof test, since the cursor may stand anywhere on entry; the
    // walk leaves it at the end.
    for (table.First(); !table.Eof(); table.Next()) ids.push_back(table.currentId());
    return ids;
}
