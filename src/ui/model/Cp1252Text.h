#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kavrion {

// The catalogue's Windows-1252 bytes as the widgets show them, and back.
QString fromCp1252(std::string_view bytes);
// Characters that the code page cannot hold become '?'.
std::string toCp1252(const QString &text);
// Whether the code page holds every character of the text.
bool fitsCp1252(const QString &text);

}  // namespace kavrion
