// A pattern and a title, cut at the first NUL byte. An invalid pattern must name a position
// inside it or one past its end; a valid one must give the same answer through the quick passes
// of a selection and the part-by-part search as through the matcher, for the title and its case
// variants. A single range against a single character is also checked against the range rule.
#include "catalogue/ArticleTable.h"
#include "catalogue/FilterExpression.h"
#include "catalogue/Mask.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;

namespace {

std::string quote(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return out + "'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view pattern = input.substr(0, cut);
    const std::string_view title =
        cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1).substr(0, 250);

    const Mask mask(pattern);
    if (!mask.valid()) {
        if (mask.faultPosition() < 1 || mask.faultPosition() > pattern.size() + 1) std::abort();
        try {
            (void)mask.matches(title);
            std::abort();
        } catch (const InvalidMaskError &error) {
            if (error.pattern() != pattern) std::abort();
        }
        return 0;
    }
    const bool matched = mask.matches(title);
    if (matched && title.size() < mask.minLength()) std::abort();
    if (mask.search(title) != matched) std::abort();

    // One range against one character, read from the rule itself: the character or its other
    // case (a to z) lies from the range's first to its last code, a to z at either end read as
    // capitals.
    if (pattern.size() == 5 && pattern[0] == '[' && pattern[2] == '-' && pattern[4] == ']' && title.size() == 1) {
        const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : int(c); };
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : int(c); };
        const int low = upper(static_cast<unsigned char>(pattern[1]));
        const int high = upper(static_cast<unsigned char>(pattern[3]));
        const auto c = static_cast<unsigned char>(title[0]);
        bool inRange = false;
        for (const int x : {int(c), upper(c), lower(c)}) inRange = inRange || (low <= x && x <= high);
        if (inRange != matched) std::abort();
    }

    std::vector<std::string> titles = {std::string(title), std::string(title), std::string(title)};
    for (char &c : titles[1]) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (char &c : titles[2]) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    ArticleTable table;
    for (const std::string &t : titles) {
        ArticleRecord record;
        record.Description = t;
        table.append(record);
    }
    const FilterExpression expression = FilterExpression::parse("Description like " + quote(pattern));
    const std::vector<std::uint32_t> selected = expression.select(table).records();
    std::vector<std::uint32_t> byRule;
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (expression.matches(table, r)) byRule.push_back(static_cast<std::uint32_t>(r));
    }
    if (selected != byRule) std::abort();
    // Only a to z are folded, so the three variants agree.
    if (byRule.size() != 0 && byRule.size() != 3) std::abort();
    if ((byRule.size() == 3) != matched) std::abort();
    return 0;
}
