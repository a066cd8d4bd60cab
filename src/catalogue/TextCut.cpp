/*
 * Cuts long texts for display: a text of 10123 bytes shows its first 10000, then a mark that
 * counts the other 123.
 */
#include "catalogue/TextCut.h"

#include "catalogue/Cp1252.h"

namespace kavrion {

namespace TextCut {

std::string mark(std::size_t omittedCharacters)
{
    return " [... " + std::to_string(omittedCharacters) + std::string(" caractères non affichés]"_cp1252);
}

std::string shown(std::string_view text)
{
    if (!isCut(text.size())) return std::string(text);
    std::string out(text.substr(0, kShownWhole));
    out += mark(omitted(text.size()));
    return out;
}

}  // namespace TextCut

}  // namespace kavrion
