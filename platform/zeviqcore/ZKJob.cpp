// A job: its one function run as the thread's work.
#include "zeviq/ZKJob.h"

#include <utility>

namespace zeviq {

ZKJob::ZKJob(Function function) : m_function(std::move(function)) {}

ZKJob::~ZKJob() { waitUntilStopped(-1); }

int ZKJob::run() { return m_function ? m_function() : 0; }

} // namespace zeviq
