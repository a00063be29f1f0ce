#pragma once
// Small helpers for template and scene builders: interface objects always carry a rectangle.

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Engine;
class GameObject;

// An object with a RectTransform under `parent`.
GameObject* createUiObject(Engine& engine, std::string name, GameObject* parent);
// Same, with anchors over the whole parent and zero offsets.
GameObject* createStretchedUiObject(Engine& engine, std::string name, GameObject* parent);
// A root canvas with a scaler of `settings`.
GameObject* createCanvas(Engine& engine, std::string name, GameObject* parent, const CanvasScalerSettings& settings,
                         int sortingOrder = 0);

}  // namespace engine
