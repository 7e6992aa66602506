// The standard logging columns (organisation, facility, location, hostname, terminal,
// software, operator) that visit logs, sessions, duty logs and the loyalty ledgers share.
#ifndef DABRIK_LOGGEDRECORD_H
#define DABRIK_LOGGEDRECORD_H

#include "dabrik/DataObject.h"

template <class T>
class LoggedRecord : public DataRecord<T> {
public:
    void setStandardLoggingParams(int organisation, int facility, const zeviq::ZKString &location,
                                  const zeviq::ZKString &hostname, int terminal, int operatorId,
                                  int software)
    {
        this->set(zeviq::zkName<"organisation">(), organisation);
        this->set(zeviq::zkName<"facility">(), facility);
        this->set(zeviq::zkName<"location">(), location);
        this->set(zeviq::zkName<"hostname">(), hostname);
        this->set(zeviq::zkName<"terminal">(), terminal);
        this->set(zeviq::zkName<"operator">(), operatorId);
        this->set(zeviq::zkName<"software">(), software);
    }
    // Lists of sessions and visits read these for every row, so each name is made once.
    int organisation() const
    {
        static const zeviq::ZKString name("organisation");
        return this->getInt32(name, 0);
    }
    int facility() const
    {
        static const zeviq::ZKString name("facility");
        return this->getInt32(name, 0);
    }
    zeviq::ZKString location() const
    {
        static const zeviq::ZKString name("location");
        return this->getString(name, zeviq::ZKString());
    }
    zeviq::ZKString hostname() const
    {
        static const zeviq::ZKString name("hostname");
        return this->getString(name, zeviq::ZKString());
    }
    int terminal() const
    {
        static const zeviq::ZKString name("terminal");
        return this->getInt32(name, 0);
    }
    int operatorID() const
    {
        static const zeviq::ZKString name("operator");
        return this->getInt32(name, 0);
    }
    int softwareID() const
    {
        static const zeviq::ZKString name("software");
        return this->getInt32(name, 0);
    }
};

#endif
