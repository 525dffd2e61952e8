#pragma once
// FileAnalyticsService: the embedded analytics service. Each progression event becomes one
// compact JSON line appended to kFileName in the persistent data folder:
//   {"status":"complete","progression":"level_3","score":120,"build":"0.1"}
// ("score" only where the event has one, "build" once a version was set). A failed write
// is logged as an error and the event dropped; nothing throws.
#include <string>

#include "toolkit/services/AnalyticsService.h"

namespace Tessel {

class FileAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void SetBuildVersion(std::string_view version) override { buildVersion_ = version; }
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression) override;
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression, int32_t score) override;

    const std::string& BuildVersion() const { return buildVersion_; }

private:
    void Append(ProgressionStatus status, std::string_view progression, const int32_t* score);

    std::string buildVersion_;
};

}  // namespace Tessel
