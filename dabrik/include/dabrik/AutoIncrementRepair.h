// The one-time repair that turns a table's plain integer id column into one the database
// assigns, keeping every row and its id.
#ifndef DABRIK_AUTOINCREMENTREPAIR_H
#define DABRIK_AUTOINCREMENTREPAIR_H

#include "dorvex/DBDataObject.h"

namespace dabrik {

// Runs once under the "tablecheck" key: a database file rebuilds the table from the record's
// definitions inside one transaction, copying the rows through "temp_<table>" and dropping
// the old table only after the copy holds as many rows; MySQL alters the column in place.
// Any step that fails leaves the table as it was and the key at 0, so the next attach tries
// again. Other engines only set the key.
unsigned repairAutoIncrementId(const char *key, db::DBDataObject &prototype);

} // namespace dabrik

#endif
