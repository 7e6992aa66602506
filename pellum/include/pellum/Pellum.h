// Pellum: the card library's one object: the database the card tables live in and the
// registry of the card templates that every card of the process shares.
#ifndef PELLUM_PELLUM_H
#define PELLUM_PELLUM_H

#include <atomic>
#include <mutex>
#include <vector>

#include "dorvex/DBDatabase.h"
#include "zeviq/ZKString.h"

class CardTemplate;

class Pellum {
public:
    Pellum() = default;
    Pellum(const Pellum &) = delete;
    Pellum &operator=(const Pellum &) = delete;
    ~Pellum();

    // Called by the application base at start and at the end of the process; the end deletes
    // every template of the registry.
    bool InitInstance();
    int ExitInstance();

    // Keeps the database (not owned); when it is not null, creates or completes the tables of
    // CardData, CardField and CardDesign, in that order. The checks' results are not reported.
    void attachDB(db::DBDatabase *db);
    // Forgets the database without closing it.
    void detachDB() { m_db.store(nullptr); }
    db::DBDatabase *getDB() const { return m_db.load(); }

    // The registry, under its re-entrant lock. Names compare exactly.
    CardTemplate *findTemplate(int type, const zeviq::ZKString &name);
    // A new, empty template entered in the registry.
    CardTemplate *createTemplate(int type, const zeviq::ZKString &name);
    CardTemplate *findOrCreateTemplate(int type, const zeviq::ZKString &name);
    // Raise and lower a template's use count (never below 0); a template stays registered.
    bool attachTemplate(CardTemplate *tmpl);
    bool detachTemplate(CardTemplate *tmpl);
    // Clears every template and loads it again by its type and name.
    void reloadAllTemplates();
    int templateCount() const;
    std::recursive_mutex &registryLock() const { return m_lock; }

    // The library's About box, modal; *flag, when given, becomes false.
    int dlgAbout(bool *flag = nullptr);
    // What the About box says, in HTML.
    static zeviq::ZKString aboutText();

private:
    std::atomic<db::DBDatabase *> m_db{nullptr};
    mutable std::recursive_mutex m_lock;
    std::vector<CardTemplate *> m_templates;
};

extern Pellum thePellum;

#endif
