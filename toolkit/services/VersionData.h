#pragma once
// VersionData: the game's version numbers and the source it was built from, as a data
// asset (loaded by VersionUtils). Formats the strings shown in the menus and sent to
// analytics. Minor and build numbers of 1000 or more overlap the next field of the code.
#include <cstdint>
#include <string>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace Tessel {

class VersionData final : public engine::Asset {
public:
    int32_t VersionMajor = 0;
    int32_t VersionMinor = 1;
    int32_t VersionBuild = 1;      // within the minor version
    int32_t CloudBuildNumber = 0;  // the build server's number
    std::string Branch = "local";
    std::string CommitId = "unknown";

    // major * 1000000 + minor * 1000 + build; a result outside 32 bits is logged and clamped.
    int32_t GetVersionCode() const;
    std::string GetVersionName() const;       // "major.minor"
    std::string GetVersionLongName() const;   // "major.minor.build"
    std::string GetSourceVersion() const;     // "branch-commit"
    std::string GetFullDebugVersion() const;  // "major.minor.build-cloudBuild-branch-commit"

    template <class R>
    static void Reflect(R& r) {
        r.Field("VersionMajor", &VersionData::VersionMajor);
        r.Field("VersionMinor", &VersionData::VersionMinor);
        r.Field("VersionBuild", &VersionData::VersionBuild);
        r.Field("CloudBuildNumber", &VersionData::CloudBuildNumber);
        r.Field("Branch", &VersionData::Branch);
        r.Field("CommitId", &VersionData::CommitId);
    }
};

}  // namespace Tessel
