/*
 * Builds interface objects in steps: the basic one gets a rectangle and the UI layer, and the
 * stretched one and the canvas start from it.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace engine {

GameObject* createUiObject(Engine& engine, std::string name, GameObject* parent) {
    GameObject* obj = engine.createObject(std::move(name), parent);
    obj->addComponent<RectTransform>();
    obj->setLayer(layers::UI);
    return obj;
}

GameObject* createStretchedUiObject(Engine& engine, std::string name, GameObject* parent) {
    GameObject* obj = createUiObject(engine, std::move(name), parent);
    obj->getComponent<RectTransform>()->stretchToFill();
    return obj;
}

GameObject* createCanvas(Engine& engine, std::string name, GameObject* parent, const CanvasScalerSettings& settings,
                         int sortingOrder) {
    GameObject* obj = createUiObject(engine, std::move(name), parent);
    auto& canvas = obj->addComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The settings are assigned after addComponent returns, so code that runs during the add still
    // sees the scaler's defaults.
    obj->addComponent<CanvasScaler>().settings = settings;
    return obj;
}

}  // namespace engine
