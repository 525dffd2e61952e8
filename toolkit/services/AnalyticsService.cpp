/*
 * Keeps the one choice of analytics sink behind a static pointer, which Set writes and each Get
 * reads afresh.
 */
#include "toolkit/services/AnalyticsService.h"

#include "toolkit/services/FileAnalyticsService.h"

namespace Tessel {

namespace {
AnalyticsService*& Installed() {
    static AnalyticsService* service = nullptr;
    return service;
}
}  // namespace

std::string_view AnalyticsService::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

AnalyticsService& AnalyticsService::Get() {
    if (Installed()) return *Installed();
    // Built on the first Get that finds nothing installed, then kept, so a build version set on it
    // is still there after another service was installed and removed.
    static FileAnalyticsService embedded;
    return embedded;
}

void AnalyticsService::Set(AnalyticsService* service) { Installed() = service; }

}  // namespace Tessel
