/*
 * Hands each message to every live LogCapture, then prints it to stderr if its level is high
 * enough. Captures put their own address in a shared list when built and take it out when
 * destroyed, so they must stay at one address and cannot be copied.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogCapture*>& Captures() {
    // Built on first use, so a capture made during static initialisation still finds a list.
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel g_printLevel = LogLevel::Info;
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    for (LogCapture* capture : Captures()) capture->entries_.push_back({level, std::string(message)});
    // Relies on the enum's order, Info < Warning < Error.
    if (static_cast<int>(level) >= static_cast<int>(g_printLevel)) {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(Captures(), this); }

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    // An empty fragment matches every message, which makes this a count of the level's lines.
    for (const LogEntry& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
    return n;
}
bool LogCapture::Contains(std::string_view fragment) const {
    for (const LogEntry& e : entries_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
