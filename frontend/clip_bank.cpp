/*
 * Finds a clip by its address, then compares a text of its fields to choose between the stored
 * samples and a rebuild, from the file first and by synthesis if that fails.
 */
#include "frontend/clip_bank.h"

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"

namespace frontend {

std::string ClipBank::Describe(const engine::AudioClip& c) {
    return fmt::format("{}|{}|{}|{}|{}|{}", c.name, c.file, static_cast<int>(c.synth), c.length,
                       c.frequency, c.volume);
}

Samples ClipBank::Get(const engine::AudioClip& clip) {
    std::string description = Describe(clip);
    auto it = entries_.find(&clip);
    if (it != entries_.end() && it->second.description == description) return it->second.samples;
    Samples samples;
    if (!clip.file.empty()) samples = LoadWavClip(contentDir_ / clip.file, sampleRate_);
    if (!samples) samples = SynthesiseClip(clip, sampleRate_);
    // Replaces a stale entry. A synthesised fallback is stored too, so an unreadable file is not
    // tried again on each request.
    entries_[&clip] = Entry{std::move(description), samples};
    return samples;
}

}  // namespace frontend
