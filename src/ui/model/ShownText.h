#pragma once

#include <Qt>
#include <QString>

#include <cstddef>
#include <string_view>

namespace kavrion {

// A text as a box, a list item, a status panel or a report line shows it: whole up to 10,000
// characters, otherwise its first 10,000 characters and a mark saying how many were left out
// (the rule of catalogue/TextCut.h). The text itself is not changed.
QString shownText(const QString &text);
// The same for Windows-1252 bytes; only the part shown is converted.
QString shownText(std::string_view cp1252);
// The same for a Windows-1252 text of wholeLength bytes of which only the head is at hand (at
// least its first 10,000 bytes when it is longer).
QString shownText(std::string_view head, std::size_t wholeLength);

// The item data role that holds the whole text of a list item shown cut.
inline constexpr int kWholeTextRole = Qt::UserRole + 1;

}  // namespace kavrion
