#pragma once
// The timed activation and destruction components and the camera and view aids.
void RegisterTimingAidTypes();
