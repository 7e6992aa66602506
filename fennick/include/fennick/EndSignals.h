// SIGTERM and SIGINT taken to a program's event loop: while an EndSignals lives, each of them
// runs its handler there, where anything may be done, instead of ending the program.
#ifndef FENNICK_ENDSIGNALS_H
#define FENNICK_ENDSIGNALS_H

#include <functional>
#include <memory>

class QSocketNotifier;

class EndSignals {
public:
    // Needs the Qt application made.
    explicit EndSignals(std::function<void()> handler);
    ~EndSignals();
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

    // False when the signals could not be caught.
    bool caught() const { return m_notifier != nullptr; }

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

#endif
