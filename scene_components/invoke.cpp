/*
 * Plays the object's audio source on a repeating timer; OnStart schedules Sound by the name
 * Describe registers it under, so the two strings must match.
 */
#include "scene_components/invoke.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

void Invoke::OnStart() {
    engine::Component::InvokeRepeating("Sound", kFirstSeconds, kPeriodSeconds);
}

void Invoke::Sound() {
    if (engine::AudioSource* source = object().GetComponent<engine::AudioSource>()) source->Play();
}

void Invoke::Describe(engine::TypeBuilder<Invoke>& b) {
    b.Operation("Sound", &Invoke::Sound);
}
