// zeviq::ZKJob: one function run on a thread of its own.
#ifndef ZEVIQ_ZKJOB_H
#define ZEVIQ_ZKJOB_H

#include "zeviq/ZKThread.h"

#include <functional>

namespace zeviq {

// Runs one function once on a thread of its own; its result becomes the exit code.
class ZKJob : public ZKThread {
public:
    using Function = std::function<int()>;

    explicit ZKJob(Function function);
    ~ZKJob() override;

protected:
    int run() override;

private:
    Function m_function;
};

} // namespace zeviq

#endif
