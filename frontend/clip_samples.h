#pragma once
// The samples of a clip at the output rate, mono: the clip's WAV file when it names one under
// the content folder, else a synthesised sound. A clip that names no sound of either kind gets
// a soft noise burst when its name suggests water, wind or a reel, and a short tone otherwise,
// so every clip is heard.
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
struct AudioClip;
}

namespace frontend {

using Samples = std::shared_ptr<const std::vector<float>>;

Samples SynthesiseClip(const engine::AudioClip& clip, int sampleRate);
// Null when the file is missing or not a WAV SDL can read.
Samples LoadWavClip(const std::filesystem::path& file, int sampleRate);

}  // namespace frontend
