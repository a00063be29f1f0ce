#pragma once
// Draws the 3D scene: every enabled RenderShape on an active object (the records listed in
// SceneDrawables, in the order of the tree; no search of the tree), seen from the main follow
// camera, flat colours lit by one directional light and a sky/ground ambient. Opaque records
// are drawn first, one instanced draw per primitive; translucent ones (alpha below 1) after
// them, farthest first, without writing depth; a translucent cylinder is an open tube (the
// zone's wall, seen from inside and from above, has no lid). The effect records add cheap looks of their
// own: a playing particle system a small looping burst of sparks, an emitting trail a fading
// line of blobs along the path its head took.
//
// Models shown by interface model views (ModelView) are not part of the scene: the interface
// renderer has each drawn into its element's rectangle with drawModel().
//
// The projection is the follow camera's (FollowCamera::worldToScreen), so interface elements
// that follow world points sit on what is drawn. Characters are drawn between their last two
// physics steps by the frame's share of the next one, and the camera with its target: the
// simulation and headless runs never see these drawn poses.
//
// Lifetime: made and destroyed with the window's context current. An idle frame allocates
// nothing: the instance lists keep their capacity from frame to frame.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/HierarchyPath.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/fx/ProceduralMotion.h"
#include "platform/render/RenderShape.h"
#include "platform/render/SceneDrawables.h"
#include "platform/window/EdgeMarker.h"

namespace engine {

class EdgeIndicator;
class Engine;
class GameObject;
class GlProgram;
class FollowCamera;
class ParticleSystem;
class TrailEffect;

class SceneRenderer {
public:
    static constexpr int kPrimitiveCount = 6;
    static constexpr float kFarClip = 1000.f;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the frame and draws the scene into a viewport of `size` pixels. Without an active
    // follow camera only the sky colour is drawn.
    void draw(Engine& engine, Vec2 size);

    // Tracked characters (EdgeIndicator) that were off screen in the last frame.
    const std::vector<EdgeMarker>& edgeMarkers() const { return markers_; }

    // Records drawn in the last frame (a capsule counts once), for the frame statistics.
    size_t lastShapeCount() const { return lastShapes_; }

    // The view-projection of the main camera for a viewport, or nothing without a camera.
    bool viewProjection(Engine& engine, Vec2 size, Mat4& out);


    // Draws one model on its own (an interface model view) into the screen rectangle `area`,
    // cut to `scissor`: its own camera framing the model's bounds from the front, its own
    // light, the model turned by `yawDeg` about its upright axis. The colour already drawn
    // stays; only the depth inside the scissor is cleared. Models are skipped by draw().
    void drawModel(const GameObject& model, Rect area, Rect scissor, float yawDeg);

private:
    Mat4 cameraToWorld(Engine& engine, const FollowCamera& cam);

    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float size[4];
    };
    struct Translucent {
        float depth;
        int primitive;
        Instance instance;
    };
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        int openIndexCount = 0;  // a cylinder's side without its caps
    };
    struct TrailState {
        std::array<Vec3, 16> points{};
        int count = 0;
        int head = 0;
        bool seen = false;
    };
    struct MotionState {
        MotionClock clock;
        bool seen = false;
    };
    struct SparkState {
        double started = 0;
        int plays = -1;
        bool seen = false;
    };

    void collect(Engine& engine, const Mat4& view);
    // The records in the order of the tree, then each object's drawn pose (see the .cpp).
    struct Placed {
        const SceneDrawables::Entry* entry;
        GameObject* object;
        HierarchyPath path;  // the object's, in paths_
        uint32_t component;           // the record's place among its object's components
    };
    struct Level {
        GameObject* object;
        Mat4 world;   // as drawn: between physics steps, with its motion
        float alpha;  // the fade of the motions above and on it
    };
    void placeRecords(Engine& engine, const GameObject* model);
    bool chainOf(GameObject& obj, const GameObject* model);
    void addPlaced(const Mat4& view);
    Level levelOf(GameObject& obj);
    void addRecord(const SceneDrawables::Entry& e, const Mat4& world, const Mat4& view, float alpha);
    void addModelShapes(const GameObject& model, const Mat4& root);
    // One per kind of record.
    void addShape(const RenderShape& shape, const Mat4& world, const Mat4& view, float alpha);
    void addInstance(RenderPrimitive p, const Mat4& model, Vec4 color, Vec4 size, const Mat4& view);
    void addTrail(const TrailEffect& trail, const Mat4& view);
    void addSparks(const ParticleSystem& ps, const Mat4& world, const Mat4& view);
    void addIndicator(const EdgeIndicator& edge, const Mat4& world);
    void addMarker(GameObject& obj, const Mat4& world);
    void markFollowed(Engine& engine, const Mat4& view);
    void upload();
    void drawBatch(int primitive, size_t firstInstance, size_t count, bool open = false);
    void drawPasses(const Mat4& viewProj, Vec3 light);

    std::unique_ptr<GlProgram> program_;
    std::array<Mesh, kPrimitiveCount> meshes_{};
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    int uKind_ = -1, uViewProj_ = -1, uLightDir_ = -1;

    std::array<std::vector<Instance>, kPrimitiveCount> opaque_;
    std::vector<Translucent> translucent_;
    std::vector<Instance> staging_;
    // Kept from frame to frame, so a frame allocates nothing once they have grown.
    std::vector<Placed> placed_;
    std::vector<uint32_t> paths_;
    std::vector<GameObject*> chain_;
    std::vector<Level> levels_;
    std::unordered_map<const void*, TrailState> trails_;
    std::unordered_map<const void*, SparkState> sparks_;
    std::unordered_map<const void*, MotionState> clocks_;
    std::vector<EdgeMarker> markers_;
    Mat4 viewProj_{1.f};
    Vec2 viewport_{0.f, 0.f};
    double now_ = 0;
    float fraction_ = 1.f;  // of the next physics step, for drawing between steps
    double gameTime_ = 0;   // the animations' clock: game time, so a pause stops them
    size_t lastShapes_ = 0;
};

}  // namespace engine
