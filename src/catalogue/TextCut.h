#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion {

// How a text too long to lay out quickly is shown: a text of up to kShownWhole characters shows
// whole; a longer one shows its first kShownWhole characters followed by a mark that says how
// many were left out. Only what is shown is cut: the text itself is kept whole by its owner.
// Characters are Windows-1252 bytes here; the windows apply the same rule to their own strings.
namespace TextCut {

inline constexpr std::size_t kShownWhole = 10000;

inline bool isCut(std::size_t length)
{
    return length > kShownWhole;
}

// The characters left out of a text of that length: 0 when it shows whole.
inline std::size_t omitted(std::size_t length)
{
    return isCut(length) ? length - kShownWhole : 0;
}

// The mark that follows a cut text, in Windows-1252: " [... 123 caractères non affichés]".
std::string mark(std::size_t omittedCharacters);

// The text as shown: whole, or its head and the mark.
std::string shown(std::string_view text);

}  // namespace TextCut

}  // namespace kavrion
