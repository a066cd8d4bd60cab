#pragma once

#include <QString>

#include <cstddef>

class ArticleTable;
class QDateTime;
class QLocale;
class QPrinter;

// The texts a printout takes besides the articles' fields.
struct ReportPaintTexts {
    QString caption;        // ppLabelReportTitel
    QString selectionLine;  // ppLabelSelection
    QString printedAt;      // the date and time of printing
};

// The date and time of printing: the locale's short date form, one blank, its long time form.
QString printDateTimeText(const QDateTime &when, const QLocale &locale);

// Draws the pages that ReportLayout lays out for the first `articles` rows of the table's
// selection onto the printer, which must be set to the template's paper and margins. Only the
// pages of the printer's page range are drawn. Labels and system variables run past their box
// when their text is wider; field texts are cut at the edge of theirs.
void paintReport(QPrinter &printer, const ArticleTable &table, std::size_t articles, const ReportPaintTexts &texts);
