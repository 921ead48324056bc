#pragma once
// The ads subsystem's types: deployment settings, the ads manager, rewarded-video buttons and
// the rate-us prompt.
void RegisterAdsGameTypes();
