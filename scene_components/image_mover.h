#pragma once
// Places an image on one of its anchors, chosen at random when it is created. It also holds a
// movement routine that glides the image from anchor to anchor (in turn with `isPingPong`, else
// at random); nothing in the game starts it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class ImageMover : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ImageMover>& b);

    std::vector<engine::Ref<engine::RectTransform>> positionsArray;
    engine::Ref<engine::Image> imageToMove;
    float moveSpeed = 2;  // screen pixels per second
    bool isPingPong = false;

    void OnCreate() override;

    // Each frame: towards the target by at most moveSpeed x frame time; within 0.1 of it, on to
    // the next anchor. Ends when the anchors or the image are gone.
    engine::Routine MoveImage();

    int currentIndex() const { return currentPosIndex; }

private:
    engine::Ref<engine::RectTransform> targetPosition;
    int currentPosIndex = 0;
    bool movingForward = true;

    bool Ready() const;
    void ChooseNextTarget();
};
