// Open and close jobs of the database, run here or on a thread of their own.
#include "dorvex/DBGeneralDatabaseJob.h"

#include "trevik/zk_status.h"

namespace db {

DBGeneralDatabaseJob::DBGeneralDatabaseJob(Function function, void *argument)
    : zeviq::ZKJob([function, argument] {
          return static_cast<int>(function ? function(argument) : ZK_STATUS_NULL_POINTER);
      }),
      m_function(function), m_argument(argument)
{
}

DBGeneralDatabaseJob::~DBGeneralDatabaseJob() { stop(true); }

int DBGeneralDatabaseJob::run()
{
    return static_cast<int>(m_function ? m_function(m_argument) : ZK_STATUS_NULL_POINTER);
}

} // namespace db
