#pragma once
// AnalyticsService: where the game's progression events go. The embedded default
// (FileAnalyticsService) appends them to a file in the persistent data folder; a build
// with a real analytics SDK installs its own service with Set. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessel {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // The build version reported with every later event, on all platforms.
    virtual void SetBuildVersion(std::string_view version) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                                     int32_t score) = 0;

    // "start", "complete" or "fail".
    static std::string_view StatusName(ProgressionStatus status);

    // The installed service, or the embedded default.
    static AnalyticsService& Get();
    // Not owned; nullptr restores the embedded default.
    static void Set(AnalyticsService* service);
};

}  // namespace Tessel
