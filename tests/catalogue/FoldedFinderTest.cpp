// The folded text search takes sixteen start positions at a time where the text allows; it must
// find exactly what a position-by-position search finds, at the same first position.

#include "catalogue/Cp1252.h"
#include "catalogue/FoldedSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace kavrion;

namespace {

std::size_t naiveFind(std::string_view text, std::string_view upperNeedle, std::size_t from)
{
    for (std::size_t pos = from; pos + upperNeedle.size() <= text.size(); ++pos) {
        bool same = true;
        for (std::size_t i = 0; i < upperNeedle.size() && same; ++i) {
            same = Cp1252::toUpperAscii(static_cast<unsigned char>(text[pos + i])) ==
                   static_cast<unsigned char>(upperNeedle[i]);
        }
        if (same) return pos;
    }
    return std::string_view::npos;
}

}  // namespace

TEST(FoldedFinder, AgreesWithAPlainSearchAcrossBlocks)
{
    // Letters in both cases, their neighbours by bit 5 ('@' and '`', '[' and '{'), accents.
    static const char kAlphabet[] = {'a', 'A', 'm', 'M', 'p', 'i', 'I', '@', '`', '[', '{', '\xE9', '\xC9', ' ', '1'};
    std::mt19937 rng(17);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
    const char *needles[] = {"AMPI",
                             "A",
                             "A@",
                             "@A",
                             "`I",
                             "[{",
                             "\xC9"
                             "A",
                             "AA",
                             "MPI1 A",
                             "AMAMAMAMAMAMAMAMAMA"};
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const std::size_t length = static_cast<std::size_t>(round % 90);
        for (std::size_t i = 0; i < length; ++i) text.push_back(kAlphabet[pick(rng)]);
        for (const char *needle : needles) {
            const FoldedSearch::Finder finder(needle);
            for (std::size_t from : {std::size_t{0}, std::size_t{3}}) {
                ASSERT_EQ(finder.find(text, from), naiveFind(text, needle, from))
                    << testing::PrintToString(text) << " / " << needle << " from " << from;
            }
        }
    }
}

// The test of a whole title reads 64 start positions at a time and past the title's end: bytes
// there must never count, whatever they hold, and titles of every length around the blocks'
// edges must find what the plain search finds.
TEST(FoldedFinder, PaddedTestAgreesWithAPlainSearch)
{
    static const char kAlphabet[] = {'a', 'A', 'd', 'E', 'e', 'm', 'p', 'l', 'i', '@', '`', '\xE9', '\xC9', ' '};
    std::mt19937 rng(29);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 1);
    const std::string needles[] = {"A",
                                   "E",
                                   "\xC9",
                                   "@",
                                   "DE",
                                   "AA",
                                   "E ",
                                   "LES",
                                   "AMPLI",
                                   "MPLIA",
                                   "A@`",
                                   std::string(70, 'A'),
                                   "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"};
    for (int round = 0; round < 3000; ++round) {
        const std::size_t length = static_cast<std::size_t>(round % 160);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(kAlphabet[pick(rng)]);
        if (round % 7 == 0) text.assign(length, 'a');
        for (const std::string &needle : needles) {
            const FoldedSearch::Finder finder(needle);
            // After the title, the needle itself and then its last part: a test that looked past
            // the end would find it there.
            std::string padded = text + needle + needle.substr(needle.size() / 2);
            padded.resize(std::max(padded.size(), finder.bytesRead(text.size())), 'a');
            const std::string_view title(padded.data(), text.size());
            ASSERT_EQ(finder.inPadded(title), naiveFind(text, needle, 0) != std::string::npos)
                << testing::PrintToString(text) << " / " << needle;
        }
    }
}
