#pragma once
// An animator as the game sees it: parameters (bool, int, float, trigger), states on
// layers that can be played at a normalised time, and the root-motion switch. Nothing is
// animated here; the record is what a renderer (and the tests) read.
//
// The parameters and states are declared by the model's template. Using a name that was
// not declared, or a parameter of another kind, writes an error line and changes nothing:
// a model without a parameter must not stop the character.
// Lifetime: a component of the model object.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

enum class AnimatorParameterKind { Bool, Int, Float, Trigger };

class Animator : public Component {
public:
    // Declarations, made by the template builder.
    void addParameter(std::string name, AnimatorParameterKind kind);
    // Returns the layer's index; layer 0 is the base layer.
    int addLayer(std::string name);
    void addState(int layer, std::string name);

    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    // The renderer takes a trigger when its transition fires.
    bool consumeTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Plays `state` on `layer` from `normalizedTime` (0 = its start). Layer -1: the first
    // layer that has the state.
    void play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    const std::string& currentState(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    int playCount(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    bool applyRootMotion = false;

private:
    struct Parameter {
        std::string name;
        AnimatorParameterKind kind;
        float number = 0.f;  // bool and trigger as 0/1, int stored exactly up to 2^24
        int integer = 0;
    };
    struct Layer {
        std::string name;
        std::vector<std::string> states{};
        std::string current{};
        float time = 0.f;
        int plays = 0;
    };
    Parameter* param(std::string_view name, AnimatorParameterKind kind, const char* op);
    const Parameter* param(std::string_view name, AnimatorParameterKind kind, const char* op) const;
    void report(const char* op, std::string_view name, std::string_view what) const;
    const Layer* layer(int index) const;

    std::vector<Parameter> params_;
    std::vector<Layer> layers_;
};

}  // namespace engine
