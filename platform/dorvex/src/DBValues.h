// Values between the library's kinds and the drivers' and engines' own.
#ifndef DORVEX_DBVALUES_H
#define DORVEX_DBVALUES_H

#include <QVariant>

#include "DBDialect.h"
#include "zeviq/ZKValue.h"

namespace db {

// A value of a column of the given type code as the driver takes it. Dates and time stamps
// go to SQLite as ISO text, so that they compare with the dialect's literals.
QVariant dbToVariant(const zeviq::ZKValue &value, int typeCode, const DBDialect &dialect);
// A value the driver gave, as the library's value of the given type code (0: guessed from
// the driver's type). False for NULL.
bool dbFromVariant(const QVariant &value, int typeCode, zeviq::ZKValue &out);

struct DBCell;
struct DBCells;
// A value the Qt driver gave as a cell, and a cell as the driver would give its value.
void dbAddVariantCell(DBCells &cells, const QVariant &value);
QVariant dbCellVariant(const DBCells &cells, const DBCell &cell);

} // namespace db

#endif
