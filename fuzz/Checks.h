#pragma once
// The checks the fuzzers run on each input, shared with the test that replays the inputs
// kept in regressions/. Each takes raw bytes, feeds them to one reader of outside data and
// returns "" when the reader behaved (a clear refusal counts as behaving), or what went
// wrong: a value read that breaks the reader's own promises, or a round trip that does not
// give back what was read. Crashes and sanitizer reports are the fuzzer's to catch.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzzchecks {

using Bytes = std::span<const uint8_t>;

// The saved record: read as the game reads save.json, written back, read again.
std::string CheckSave(Bytes input);
// A data asset or a template file, loaded through the asset loader with a small set of types.
std::string CheckAsset(Bytes input);
// A ground snapshot (the pre-drawn land of a section), loaded and written back.
std::string CheckSnapshot(Bytes input);
// A WAV file: parsed, resampled to the mix rate, encoded and parsed again.
std::string CheckWav(Bytes input);
// Base64 text: decoded, and any bytes encoded and decoded.
std::string CheckBase64(Bytes input);

// A folder of its own for checks that go through files (created on first use).
std::string ScratchFolder();
// Silences the log and puts every file the checks read under ScratchFolder().
void Prepare();

}  // namespace fuzzchecks
