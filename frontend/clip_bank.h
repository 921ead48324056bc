#pragma once
// The samples of every clip heard so far, made once per clip (loaded or synthesised).
#include <filesystem>
#include <map>
#include <string>

#include "frontend/clip_samples.h"

namespace engine {
struct AudioClip;
}

namespace frontend {

class ClipBank {
public:
    ClipBank(std::filesystem::path contentDir, int sampleRate)
        : contentDir_(std::move(contentDir)), sampleRate_(sampleRate) {}

    Samples Get(const engine::AudioClip& clip);

private:
    struct Entry {
        std::string description;  // a clip changed in place (or a new one at a freed address)
        Samples samples;          // is made again
    };
    static std::string Describe(const engine::AudioClip& clip);

    std::filesystem::path contentDir_;
    int sampleRate_;
    std::map<const engine::AudioClip*, Entry> entries_;
};

}  // namespace frontend
