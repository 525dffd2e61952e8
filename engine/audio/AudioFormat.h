#pragma once
// The mix format: every clip is converted to it when loaded and every device is fed in
// it (SDL converts to the hardware's own format). Interleaved 32-bit float stereo.

namespace engine {

inline constexpr int kAudioOutputRate = 48000;  // sample frames per second
inline constexpr int kAudioOutputChannels = 2;  // left, right

}  // namespace engine
