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
        this->set("organisation", organisation);
        this->set("facility", facility);
        this->set("location", location);
        this->set("hostname", hostname);
        this->set("terminal", terminal);
        this->set("operator", operatorId);
        this->set("software", software);
    }
    int organisation() const { return this->getInt32("organisation", 0); }
    int facility() const { return this->getInt32("facility", 0); }
    zeviq::ZKString location() const { return this->getString("location", zeviq::ZKString()); }
    zeviq::ZKString hostname() const { return this->getString("hostname", zeviq::ZKString()); }
    int terminal() const { return this->getInt32("terminal", 0); }
    int operatorID() const { return this->getInt32("operator", 0); }
    int softwareID() const { return this->getInt32("software", 0); }
};

#endif
