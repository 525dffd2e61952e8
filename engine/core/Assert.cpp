/*
 * Keeps one process-wide handler for failed assertions and passes each failure to it, or, when
 * none is set, to a default that prints to stderr and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
// Built on first use, so an assertion that fails while another file's statics are being
// initialised still finds a constructed handler.
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}

[[noreturn]] void DefaultHandler(const AssertFailure& failure) {
    std::fprintf(stderr, "[assert] %s:%d: %s (%s)\n", failure.file, failure.line, failure.message.c_str(),
                 failure.condition);
    std::fflush(stderr);
    std::abort();
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void detail::AssertFailed(const char* file, int line, const char* condition, const std::string& message) {
    AssertFailure failure{file, line, condition, message};
    if (const AssertHandler& handler = Handler())
        handler(failure);
    else
        DefaultHandler(failure);
}

}  // namespace engine
