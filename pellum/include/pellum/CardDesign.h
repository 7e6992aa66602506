// CardDesign: the table of the card designs (carddesign), one row per card type and name.
#ifndef PELLUM_CARDDESIGN_H
#define PELLUM_CARDDESIGN_H

#include "dorvex/DBDataObject.h"
#include "zeviq/ZKString.h"

// The record of a stored card design. It holds the table's definitions, so that attaching a
// database makes the table that the designs are kept in.
class CardDesign : public db::DBDataObject {
public:
    static constexpr const char *TableName = "carddesign";
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    zeviq::ZKString tableName() const override { return TableName; }
    bool getTableFieldDefs(db::db_fielddef *&defs) const override;
    bool getTableIndexDefs(db::db_indexdef *&defs) const override;
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;
};

#endif
