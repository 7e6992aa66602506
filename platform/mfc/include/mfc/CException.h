// The framework's exceptions that the layer throws where the framework throws them.
#ifndef MFC_CEXCEPTION_H
#define MFC_CEXCEPTION_H

#include <stdexcept>

// An argument outside what the call accepts (an index past the end, among others).
class CInvalidArgException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

#endif
