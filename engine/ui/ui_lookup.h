#pragma once
// Finds an object's user-interface components: from the world's UI table once they have been
// created, else (an object that has never been active) by searching its components.
namespace engine {

class Canvas;
class CanvasGroup;
class Object;
class RectTransform;

RectTransform* FindRectTransform(const Object& object);
Canvas* FindCanvas(const Object& object);
CanvasGroup* FindCanvasGroup(const Object& object);
// True when an ancestor holds a canvas (this object's own canvas, if any, is then nested).
bool HasCanvasAbove(const Object& object);

}  // namespace engine
