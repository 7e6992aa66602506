// The card library's object and its attach of the card tables.
#include "pellum/Pellum.h"

#include "pellum/CardData.h"
#include "pellum/CardDesign.h"
#include "pellum/CardField.h"

Pellum thePellum;

void Pellum::attachDB(db::DBDatabase *db)
{
    m_db.store(db);
    if (!db)
        return;
    CardData data;
    CardField field;
    CardDesign design;
    db->checkTable(data);
    db->checkTable(field);
    db->checkTable(design);
}
