#include "fishing_scene/image_fill_controller.h"

// The meter's behaviour lands with the fishing level; until then it only registers itself.
void ImageFillController::OnStart() { instance = engine::Ref<ImageFillController>(this); }
