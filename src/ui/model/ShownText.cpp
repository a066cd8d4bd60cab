/*
 * Shortens long texts for display, measuring a QString in UTF-16 units and Windows-1252 text in
 * bytes.
 */
#include "ui/model/ShownText.h"

#include "catalogue/TextCut.h"
#include "ui/model/Cp1252Text.h"

namespace kavrion {

QString shownText(const QString &text)
{
    const auto length = static_cast<std::size_t>(text.size());
    if (!TextCut::isCut(length)) return text;
    return text.left(static_cast<qsizetype>(TextCut::kShownWhole)) +
           fromCp1252(TextCut::mark(TextCut::omitted(length)));
}

QString shownText(std::string_view cp1252)
{
    return shownText(cp1252, cp1252.size());
}

QString shownText(std::string_view head, std::size_t wholeLength)
{
    if (!TextCut::isCut(wholeLength)) return fromCp1252(head.substr(0, wholeLength));
    // The mark counts from wholeLength, not from the head: 12,000 bytes with 10,000 at hand give
    // 2,000 left out.
    return fromCp1252(head.substr(0, TextCut::kShownWhole)) + fromCp1252(TextCut::mark(TextCut::omitted(wholeLength)));
}

}  // namespace kavrion
