// util::ZKAppModuleDef: one row of a program's static module definition table.
#ifndef BRISCO_ZKAPPMODULEDEF_H
#define BRISCO_ZKAPPMODULEDEF_H

namespace util {

// One row of a program's static table of module definitions; a row with id 0 ends the
// table. The flags are bytes used as booleans, so tables are written with 0 and 1.
struct ZKAppModuleDef {
    int id;
    const char *name;        // key word of the module, e.g. "Contacts"
    const char *description; // display name
    unsigned char canBeDisabled;
    unsigned char enabled; // the switch applied to an existing entry
};

} // namespace util

#endif
