#pragma once
#include "print/page.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The printout of the lords of the day: a header with the first four lines of the list, then the
// other lines in two columns on four numbered sheets.
namespace print {

// Lines 0 and 1 and lines 2 and 3 make the header (line 4 is not printed); lines 5 to 484 fill
// the columns; a line past the end of the list prints as an empty text. weekdayOfBirth and
// dateSeigneurJour go between the brackets of the first header line. Each numbered page starts
// on a sheet of its own, and a line that no longer fits on a sheet goes on to the next one.
void Print_seigneurdujour(Page &objPrint, const QStringList &lines, const QString &weekdayOfBirth,
                          const QString &dateSeigneurJour, const QDate &today);

} // namespace print
