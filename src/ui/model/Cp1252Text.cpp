/*
 * Converts between code page bytes and QString, by a table lookup one way and through UTF-8 the
 * other.
 */
#include "ui/model/Cp1252Text.h"

#include "catalogue/Cp1252.h"

#include <array>

namespace kavrion {

namespace {

const std::array<char16_t, 256> &codeTable()
{
    // Built once, on the first call, and shared by later ones.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(Cp1252::toUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return table;
}

}  // namespace

QString fromCp1252(std::string_view bytes)
{
    const auto &table = codeTable();
    // One byte gives one UTF-16 unit, so the size is known and the loop fills every unit left
    // uninitialized.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *data = out.data();
    // Where char is signed, byte 0xE9 would index at -23 without the cast.
    for (std::size_t i = 0; i < bytes.size(); ++i) data[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
    return out;
}

std::string toCp1252(const QString &text)
{
    return Cp1252::fromUtf8(text.toUtf8().toStdString());
}

bool fitsCp1252(const QString &text)
{
    return Cp1252::holds(text.toUtf8().toStdString());
}

}  // namespace kavrion
