#pragma once

#include <QString>

#include <cstddef>

class QDateTime;
class QLocale;
class QPrinter;

namespace kavrion {

class ArticleTable;

// The texts a printout takes besides the articles' fields.
struct ReportPaintTexts {
    QString caption;        // ppLabelReportTitel
    QString selectionLine;  // ppLabelSelection
    QString printedAt;      // the date and time of printing
};

// The date and time of printing: the locale's short date form, one blank, its long time form
// without the time zone.
QString printDateTimeText(const QDateTime &when, const QLocale &locale);

// A time format of QLocale without its time zone ("t" to "tttt"): the blanks, commas and brackets
// that tie the zone to the rest go with it, so "h:mm:ss AP t" reads "h:mm:ss AP" and
// "HH:mm:ss (t)" reads "HH:mm:ss". Quoted text is kept as it is.
QString timeFormatWithoutZone(const QString &format);

// Draws the pages that ReportLayout lays out for the first `articles` rows of the table's
// selection onto the printer, which must be set to the template's paper and margins. Only the
// pages of the printer's page range are drawn. Labels and system variables run past their box
// when their text is wider, up to the band's right edge; field texts are cut at the edge of
// theirs. A cut text is cut in the page's text too, after the last character that fits whole; a
// page number too wide for its room is drawn smaller instead.
void paintReport(QPrinter &printer, const ArticleTable &table, std::size_t articles, const ReportPaintTexts &texts);

}  // namespace kavrion
