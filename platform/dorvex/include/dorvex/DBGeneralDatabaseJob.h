// db::DBGeneralDatabaseJob: an open or close job of the database.
#ifndef DORVEX_DBGENERALDATABASEJOB_H
#define DORVEX_DBGENERALDATABASEJOB_H

#include "zeviq/ZKJob.h"

namespace db {

// An open or close job of the database: a function with one untyped argument that returns
// a status. run() calls it once, on the calling thread; start() runs it on a thread of its own.
class DBGeneralDatabaseJob : public zeviq::ZKJob {
public:
    using Function = unsigned (*)(void *);

    DBGeneralDatabaseJob(Function function, void *argument);
    ~DBGeneralDatabaseJob() override;

    int run() override;
    Function function() const { return m_function; }
    void *argument() const { return m_argument; }

private:
    Function m_function;
    void *m_argument;
};

} // namespace db

#endif
