/*
 * Derives one sortable number and several display strings from the authored version fields. The
 * longer strings are built from the shorter ones, so a change to GetVersionName reaches the long
 * and the debug names too.
 */
#include "toolkit/services/VersionData.h"

#include <limits>

#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(Tessel::VersionData);

namespace Tessel {

// Version 1.2.3 gives 1000000 + 2000 + 3 = 1002003. The largest 32-bit value is 2147483647, so
// major 2148 gives 2148000000 and is clamped.
int32_t VersionData::GetVersionCode() const {
    // Computed in 64 bits so that large authored numbers cannot overflow silently.
    const int64_t code =
        int64_t(VersionMajor) * 1000000 + int64_t(VersionMinor) * 1000 + int64_t(VersionBuild);
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (code > kMax || code < kMin) {
        engine::Log::Error("VersionData " + GetVersionLongName() + ": the version code " +
                           std::to_string(code) + " does not fit in 32 bits; clamped");
        return static_cast<int32_t>(code > kMax ? kMax : kMin);
    }
    // The range check above makes this narrowing lossless.
    return static_cast<int32_t>(code);
}

std::string VersionData::GetVersionName() const {
    return std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
}

std::string VersionData::GetVersionLongName() const {
    return GetVersionName() + "." + std::to_string(VersionBuild);
}

std::string VersionData::GetSourceVersion() const { return Branch + "-" + CommitId; }

std::string VersionData::GetFullDebugVersion() const {
    return GetVersionLongName() + "-" + std::to_string(CloudBuildNumber) + "-" + GetSourceVersion();
}

}  // namespace Tessel
