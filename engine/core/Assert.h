#pragma once
// The channel for programmer mistakes (a call before Setup, a required reference left
// unset, an argument no caller may pass): ENGINE_ASSERT(condition, message). Bad data and
// failed I/O go to the log instead. The host may install its own handler, as tests do to
// fail at once; the default one prints file:line and the message, and aborts. A handler
// that returns lets the call site carry on along its safe path.
#include <functional>
#include <string>

namespace engine {

struct AssertFailure {
    const char* file;
    int line;
    const char* condition;
    std::string message;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

// Installs `handler` (an empty one restores the default) and returns the one it replaces.
// Set it at start, before other threads run.
AssertHandler SetAssertHandler(AssertHandler handler);

namespace detail {
void AssertFailed(const char* file, int line, const char* condition, const std::string& message);
}

}  // namespace engine

#define ENGINE_ASSERT(condition, message)                                                            \
    do {                                                                                             \
        if (!(condition)) ::engine::detail::AssertFailed(__FILE__, __LINE__, #condition, (message)); \
    } while (false)
// The same, where the call site has already found the mistake and goes on to its safe path.
#define ENGINE_FAIL(message) ::engine::detail::AssertFailed(__FILE__, __LINE__, "unreachable", (message))
