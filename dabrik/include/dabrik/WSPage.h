// The club web site's pages, menu entries and forms, each of one site.
#ifndef DABRIK_WSPAGE_H
#define DABRIK_WSPAGE_H

#include "dabrik/WSRecord.h"

// Pages and menu entries take their ids from one counter.
class WSPage : public WSSiteRecord<WSPage> {
public:
    WSPage() { clear(); }
    static constexpr const char *TableName = "wspage";
    static constexpr int TableVersion = 3;
    static constexpr int IdCounter = 72;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    zeviq::ZKString code() const { return getString(zeviq::zkName<"code">(), zeviq::ZKString()); }
    void code(const zeviq::ZKString &value) { set(zeviq::zkName<"code">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }

    virtual bool load(int site, const zeviq::ZKString &code) { return loadSiteCode(site, code); }
    using WSSiteRecord::load;
};

class WSMenu : public WSSiteRecord<WSMenu> {
public:
    WSMenu() { clear(); }
    static constexpr const char *TableName = "wsmenu";
    static constexpr int TableVersion = 3;
    static constexpr int IdCounter = 72;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
};

class WSForm : public WSSiteRecord<WSForm> {
public:
    WSForm() { clear(); }
    static constexpr const char *TableName = "wsform";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 71;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // A new form starts with preview on.
    void clear() override
    {
        WSSiteRecord::clear();
        preview(true);
        setChanged(false);
    }
    bool preview() const { return getBoolean(zeviq::zkName<"preview">(), false); }
    void preview(bool value) { set(zeviq::zkName<"preview">(), value); }
};

#endif
