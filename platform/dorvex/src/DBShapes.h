// The literals of the texts a connection ran lately (private to the library).
#ifndef DORVEX_DBSHAPES_H
#define DORVEX_DBSHAPES_H

#include <QString>
#include <array>
#include <vector>

#include "DBDialect.h"

namespace db {

// DBDialect::literalsAsParameters for one connection, which keeps what it found for the texts
// that come back as they stand (a constant read, a transaction's own statements), so that
// such a text is not read through again at each run. A slot whose text came back is kept
// from the next other text that falls on it; the one after that takes it.
class DBShapes {
public:
    explicit DBShapes(DBDialect::Kind kind) : m_dialect(kind) {}

    bool literalsAsParameters(const QString &sql, QString &shape,
                              std::vector<DBDialect::Literal> &values);

    // A hash of a statement's text in a few instructions for every four characters, where
    // Qt's took over a thousand for a look-up's statement.
    static size_t hashOf(const QString &sql);

private:
    struct Slot {
        QString text;
        bool literals = false;
        bool cameBack = false;
        QString shape;
        std::vector<DBDialect::Literal> values;
    };
    // Longer texts are mostly inserts of data, which seldom come back and would be held.
    static constexpr qsizetype Longest = 2000;

    DBDialect m_dialect;
    std::array<Slot, 64> m_slots;
};

} // namespace db

#endif
