#pragma once
// Easing curves: they map a tween's linear progress onto the eased progress. The numbering is
// fixed because scenes store eases as numbers.
namespace engine {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
constexpr int EnumCount(Ease) {
    return kEaseCount;
}

// Eased progress for t in [0, 1]: exactly 0 for t <= 0 and exactly 1 for t >= 1, so tweens land
// on their end values. Elastic and back curves leave [0, 1] in between. Unset means kDefaultEase.
float Evaluate(Ease ease, float t);

}  // namespace engine
