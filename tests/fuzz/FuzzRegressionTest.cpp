// Every input kept in fuzz/regressions/ (each one made a harness crash or fail its check
// once) and every seed of fuzz/corpus/, replayed through the same checks in the default
// build, each under a time limit.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/Checks.h"
#include "support/Deadline.h"

namespace {

namespace fs = std::filesystem;
using Check = std::string (*)(fuzzchecks::Bytes);

struct Harness {
    const char* name;
    Check check;
};
const Harness kHarnesses[] = {
    {"save", fuzzchecks::CheckSave},         {"asset", fuzzchecks::CheckAsset},
    {"snapshot", fuzzchecks::CheckSnapshot}, {"wav", fuzzchecks::CheckWav},
    {"base64", fuzzchecks::CheckBase64},
};

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().filename().string()[0] != '.') files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzRegressions, EveryKeptInputAndSeedPassesItsCheck) {
    fuzzchecks::Prepare();
    for (const Harness& h : kHarnesses) {
        std::vector<fs::path> inputs = FilesIn(fs::path(LANDBRUSH_FUZZ_DIR) / "regressions" / h.name);
        const std::vector<fs::path> seeds = FilesIn(fs::path(LANDBRUSH_FUZZ_DIR) / "corpus" / h.name);
        EXPECT_FALSE(seeds.empty()) << h.name << " has no seed corpus";
        inputs.insert(inputs.end(), seeds.begin(), seeds.end());
        for (const fs::path& input : inputs) {
            std::ifstream file(input, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
            testsupport::Deadline deadline(std::chrono::seconds(20), input.string());
            EXPECT_EQ(h.check(bytes), "") << input;
        }
    }
}

}  // namespace
