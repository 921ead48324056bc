#pragma once
// The ad module's values that scenes name: banner positions.
namespace engine {
void RegisterAdsTypes();
}
