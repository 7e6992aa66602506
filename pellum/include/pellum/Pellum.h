// Pellum: the card library's one object, which holds the database the card tables live in.
#ifndef PELLUM_PELLUM_H
#define PELLUM_PELLUM_H

#include <atomic>

#include "dorvex/DBDatabase.h"

// The card library's object. The card records work on the database attached here and refuse
// to load or save without one.
class Pellum {
public:
    Pellum() = default;
    Pellum(const Pellum &) = delete;
    Pellum &operator=(const Pellum &) = delete;

    // Keeps the database (not owned); when it is not null, creates or completes the tables of
    // CardData, CardField and CardDesign, in that order. The checks' results are not reported.
    void attachDB(db::DBDatabase *db);
    // Forgets the database without closing it.
    void detachDB() { m_db.store(nullptr); }
    db::DBDatabase *getDB() const { return m_db.load(); }

private:
    // Read by records on any thread while the application base attaches.
    std::atomic<db::DBDatabase *> m_db{nullptr};
};

extern Pellum thePellum;

#endif
