#include "catalogue/TextCut.h"

namespace kavrion {

namespace TextCut {

std::string mark(std::size_t omittedCharacters)
{
    return " [... " + std::to_string(omittedCharacters) + " caract\xE8res non affich\xE9s]";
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
