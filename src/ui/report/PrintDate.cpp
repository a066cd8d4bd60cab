#include "ui/report/PrintDate.h"

#include <QDateTime>
#include <QList>
#include <QLocale>

namespace kavrion {

namespace {

// A piece of a date or time format: a run of one letter (a field, or a letter outside quotes),
// quoted text, or the other characters between them.
struct FormatPiece {
    enum Kind { Letters, Quoted, Between } kind;
    QString text;
};

QList<FormatPiece> formatPieces(const QString &format)
{
    QList<FormatPiece> pieces;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        FormatPiece::Kind kind = FormatPiece::Between;
        if (c == QLatin1Char('\'')) {
            kind = FormatPiece::Quoted;
            // Up to the closing quote; two quotes in a row stand for one.
            while (end < format.size()) {
                if (format.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < format.size() && format.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
        } else if (c.isLetter()) {
            kind = FormatPiece::Letters;
            while (end < format.size() && format.at(end) == c) ++end;
        } else {
            while (end < format.size() && format.at(end) != QLatin1Char('\'') && !format.at(end).isLetter()) ++end;
        }
        pieces.push_back({kind, format.mid(i, end - i)});
        i = end;
    }
    return pieces;
}

bool isZone(const FormatPiece &piece)
{
    return piece.kind == FormatPiece::Letters && piece.text.front() == QLatin1Char('t');
}

}  // namespace

QString timeFormatWithoutZone(const QString &format)
{
    QList<FormatPiece> pieces = formatPieces(format);
    for (qsizetype z = 0; z < pieces.size();) {
        if (!isZone(pieces[z])) {
            ++z;
            continue;
        }
        const bool before = z > 0 && pieces[z - 1].kind == FormatPiece::Between;
        const bool after = z + 1 < pieces.size() && pieces[z + 1].kind == FormatPiece::Between;
        const bool first = z - (before ? 1 : 0) == 0;
        const bool last = z + (after ? 1 : 0) + 1 == pieces.size();
        // The characters after the zone tie it to what follows; those before it tie it to what
        // precedes, and stay (without brackets) when something follows. A full stop right after
        // quoted text ends its abbreviation and stays too.
        if (after) pieces.removeAt(z + 1);
        pieces.removeAt(z);
        if (before && first) {
            pieces.removeAt(--z);
        } else if (before) {
            QString &between = pieces[z - 1].text;
            if (last) {
                const bool abbreviation =
                    z >= 2 && pieces[z - 2].kind == FormatPiece::Quoted && between.startsWith(QLatin1Char('.'));
                between = abbreviation ? QStringLiteral(".") : QString();
            } else {
                static const QString brackets = QStringLiteral("()[]{}<>（）［］【】");
                between.removeIf([](QChar c) { return brackets.contains(c); });
            }
            if (between.isEmpty()) {
                pieces.removeAt(z - 1);
                --z;
            }
        }
    }
    QString out;
    for (const FormatPiece &piece : pieces) out += piece.text;
    return out;
}

QString printDateTimeText(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

}  // namespace kavrion
