#pragma once

#include "catalogue/CatalogueError.h"
#include "catalogue/FoldedSearch.h"

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

// A pattern that cannot be used: "'%s' is an invalid mask at (%d)".
class InvalidMaskError : public CatalogueError {
public:
    InvalidMaskError(std::string_view pattern, std::size_t position);
    const std::string &pattern() const { return m_pattern; }
    std::size_t position() const { return m_position; }

private:
    std::string m_pattern;
    std::size_t m_position;
};

// The title pattern of a "like" condition, read once.
//
// "*" matches any run of characters, "?" one character, "[...]" one character of a set ("[!...]"
// one outside it), any other character itself. Only the letters a to z are matched without regard
// to case. A "?" that follows a run with nothing but "*" and "?" in between is dropped, so "*?x"
// reads as "*x". Every other step matches exactly one character, which is what lets the matcher
// retry only from the latest run and stay within title length times pattern length.
class Mask {
public:
    static constexpr std::size_t kMaxRuns = 30;

    // The forms that a plain text search can serve instead of the general matcher. `literal()`
    // holds the text S with a to z in upper case.
    enum class Shape {
        General,   // anything with "?" or a set, or a run between two texts
        Exact,     // S
        Prefix,    // S*
        Suffix,    // *S
        Contains,  // *S*
        Anything,  // *
    };

    // Never throws: an invalid pattern keeps the position of its fault.
    explicit Mask(std::string_view pattern);

    const std::string &pattern() const { return m_pattern; }
    bool valid() const { return m_faultPosition == 0; }
    // Counted from 1; one past the last character when the fault lies at the end.
    std::size_t faultPosition() const { return m_faultPosition; }
    // Throws InvalidMaskError for an invalid pattern.
    void check() const;

    // Whether the pattern matches the whole title. Throws InvalidMaskError for an invalid pattern.
    bool matches(std::string_view title) const;

    // The same answer for a valid pattern, found part by part: the steps between two runs are
    // placed at their leftmost place in turn, plain texts by a text search. For passes over many
    // titles; the caller checks the pattern once beforehand.
    bool search(std::string_view title) const;

    Shape shape() const { return m_shape; }
    const std::string &literal() const { return m_literal; }
    // The fewest characters a matching title holds.
    std::size_t minLength() const { return m_minLength; }
    // Whether a matching title may be longer than minLength().
    bool hasRun() const { return m_hasRun; }
    // The longest text of plain characters between two runs (a to z in upper case), which every
    // matching title holds, folded as a Finder folds; empty when no step is a plain character.
    const std::string &requiredText() const { return m_requiredText; }

private:
    struct Step {
        bool run = false;          // a run of "*"; otherwise one character
        std::bitset<256> accepts;  // the title bytes that a one-character step matches
    };

    // The steps between two runs (or an end of the pattern).
    struct Segment {
        std::size_t first = 0;
        std::size_t length = 0;
        std::optional<FoldedSearch::Finder> finder;  // when every step is a plain character
    };

    void compile();
    std::size_t readSet(std::size_t open, Step &step);
    void classify();
    void buildSegments();
    bool segmentAt(const Segment &segment, std::string_view title, std::size_t at) const;
    std::size_t findSegment(const Segment &segment, std::string_view title, std::size_t from) const;

    std::string m_pattern;
    std::size_t m_faultPosition = 0;
    std::vector<Step> m_steps;
    std::vector<Segment> m_segments;
    bool m_leadingRun = false;
    bool m_trailingRun = false;
    Shape m_shape = Shape::General;
    std::string m_literal;
    std::size_t m_minLength = 0;
    bool m_hasRun = false;
    std::string m_requiredText;
};

}  // namespace kavrion
