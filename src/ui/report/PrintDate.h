#pragma once

#include <QString>

class QDateTime;
class QLocale;

namespace kavrion {

// The date and time of printing: the locale's short date form, one blank, its long time form
// without the time zone.
QString printDateTimeText(const QDateTime &when, const QLocale &locale);

// A time format of QLocale without its time zone ("t" to "tttt"): the blanks, commas and brackets
// that tie the zone to the rest go with it, so "h:mm:ss AP t" reads "h:mm:ss AP" and
// "HH:mm:ss (t)" reads "HH:mm:ss". Quoted text is kept as it is.
QString timeFormatWithoutZone(const QString &format);

}  // namespace kavrion
