// The club web site's forums, their topics and the articles of a topic.
#ifndef DABRIK_WSFORUM_H
#define DABRIK_WSFORUM_H

#include "dabrik/WSRecord.h"

class WSForumGroup : public WSRecord<WSForumGroup> {
public:
    WSForumGroup() { clear(); }
    static constexpr const char *TableName = "wsforumgroup";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 53;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // A new one starts active.
    void clear() override
    {
        WSRecord::clear();
        active(true);
        setChanged(false);
    }
    bool active() const { return getBoolean(zeviq::zkName<"active">(), false); }
    void active(bool value) { set(zeviq::zkName<"active">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
};

// Topics and articles take their ids from one counter.
class WSForumTopic : public WSRecord<WSForumTopic> {
public:
    WSForumTopic() { clear(); }
    static constexpr const char *TableName = "wsforumtopic";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 54;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // A new one starts active.
    void clear() override
    {
        WSRecord::clear();
        active(true);
        setChanged(false);
    }
    bool active() const { return getBoolean(zeviq::zkName<"active">(), false); }
    void active(bool value) { set(zeviq::zkName<"active">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    int groupid() const { return getInt32(zeviq::zkName<"groupid">(), 0); }
    void groupid(int value) { set(zeviq::zkName<"groupid">(), value); }
};

class WSForumArticle : public WSRecord<WSForumArticle> {
public:
    WSForumArticle() { clear(); }
    static constexpr const char *TableName = "wsforumarticle";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 54;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    // A new one starts active.
    void clear() override
    {
        WSRecord::clear();
        active(true);
        setChanged(false);
    }
    bool active() const { return getBoolean(zeviq::zkName<"active">(), false); }
    void active(bool value) { set(zeviq::zkName<"active">(), value); }
    zeviq::ZKString title() const { return getString(zeviq::zkName<"title">(), zeviq::ZKString()); }
    void title(const zeviq::ZKString &value) { set(zeviq::zkName<"title">(), value); }
    int topicid() const { return getInt32(zeviq::zkName<"topicid">(), 0); }
    void topicid(int value) { set(zeviq::zkName<"topicid">(), value); }
    int owner() const { return getInt32(zeviq::zkName<"owner">(), 0); }
    void owner(int value) { set(zeviq::zkName<"owner">(), value); }
};

#endif
