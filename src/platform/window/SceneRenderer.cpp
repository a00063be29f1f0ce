#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/HierarchyPath.h"
#include "platform/fx/EdgeIndicator.h"
#include "platform/fx/FollowCamera.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/ProceduralMotion.h"
#include "platform/fx/TrailEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/KinematicCharacterMotor.h"
#include "platform/render/SceneDrawables.h"
#include "platform/ui/ModelView.h"
#include "platform/window/GlProgram.h"
#include "platform/window/PrimitiveMesh.h"

namespace engine {

namespace {

// The mesh of each primitive is at unit size; the record's size is applied here so that one
// mesh serves every proportion (see PrimitiveMesh.h for the tags).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_tag;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec3 i_n0;
layout(location = 8) in vec3 i_n1;
layout(location = 9) in vec3 i_n2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_size;
uniform mat4 u_viewProj;
uniform int u_kind;
uniform vec3 u_lightDir;
out vec4 v_color;
void main() {
    vec3 s = i_size.xyz;
    vec3 local;
    if (u_kind == 0) local = a_pos * s;
    else if (u_kind == 1) local = a_pos * s.x;
    else if (u_kind == 2) {
        float d = s.x;
        float h = max(s.y, d);
        local = a_pos * d + vec3(0.0, a_tag * (h - d) * 0.5, 0.0);
    } else if (u_kind == 3) local = a_pos * vec3(s.x, s.y, s.x);
    else if (u_kind == 4) {
        float outer = s.x * 0.5;
        float inner = max(outer - s.z, 0.0);
        local = a_pos * 2.0 * mix(outer, inner, a_tag);
    } else local = a_pos * vec3(s.x, 1.0, s.z);
    gl_Position = u_viewProj * mat4(i_m0, i_m1, i_m2, i_m3) * vec4(local, 1.0);
    // Lit per vertex: the surfaces are flat colours, and the software renderer's per-pixel
    // work stays a plain colour write.
    vec3 n = mat3(i_n0, i_n1, i_n2) * a_normal;
    n = length(n) > 1e-6 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    float facing = dot(n, -u_lightDir);
    // Rings and planes are seen from both sides: the lit side is the one the light falls on.
    float diffuse = u_kind >= 4 ? abs(facing) : max(facing, 0.0);
    float up = u_kind >= 4 ? abs(n.y) : n.y;
    vec3 ambient = mix(vec3(0.32, 0.30, 0.28), vec3(0.48, 0.52, 0.60), up * 0.5 + 0.5);
    v_color = vec4(i_color.rgb * (ambient + 0.62 * diffuse), i_color.a);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

constexpr Vec3 kSky{0.55f, 0.72f, 0.90f};
constexpr float kSparkCycle = 0.6f;  // seconds of one burst of a playing particle effect
constexpr int kSparks = 8;

int kindOf(RenderPrimitive p) { return static_cast<int>(p); }

bool culled(int primitive) {
    // Rings and planes are seen from both sides.
    return primitive != kindOf(RenderPrimitive::Ring) && primitive != kindOf(RenderPrimitive::Plane);
}

}  // namespace

SceneRenderer::SceneRenderer() {
    program_ = std::make_unique<GlProgram>("scene", kVertexShader, kFragmentShader);
    uKind_ = program_->uniform("u_kind");
    uViewProj_ = program_->uniform("u_viewProj");
    uLightDir_ = program_->uniform("u_lightDir");
    glGenBuffers(1, &instanceBuffer_);
    for (int k = 0; k < kPrimitiveCount; ++k) {
        PrimitiveMesh mesh = buildPrimitiveMesh(static_cast<RenderPrimitive>(k));
        Mesh& m = meshes_[static_cast<size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<int>(mesh.indices.size());
        m.openIndexCount = mesh.openIndexCount > 0 ? mesh.openIndexCount : m.indexCount;
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, tag)));
        for (GLuint a = 3; a <= 11; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

Mat4 SceneRenderer::cameraToWorld(Engine& engine, const FollowCamera& cam) {
    // The camera follows its target's drawn pose, so the target does not shake against it, and
    // climbs with a ship taking off.
    const Transform& t = cam.transform();
    Vec3 at = t.position();
    if (const GameObject* target = cam.target()) {
        at += KinematicCharacterMotor::drawOffsetOf(target, engine.fixedStepFraction());
        if (const auto* motion = target->getComponent<ProceduralMotion>(); motion && motion->isActiveAndEnabled())
            at += motionPose(*motion, clocks_[motion].clock, engine.time().time).cameraLift;
    }
    return glm::translate(Mat4(1.f), at) * glm::mat4_cast(t.rotation());
}

bool SceneRenderer::viewProjection(Engine& engine, Vec2 size, Mat4& out) {
    FollowCamera* cam = FollowCamera::main(engine);
    if (!cam || size.x <= 0.f || size.y <= 0.f) return false;
    const Mat4 cameraToWorld = this->cameraToWorld(engine, *cam);
    // The camera looks along its +z (a left-handed view), as worldToScreen assumes.
    const float nearClip = std::max(cam->nearClip, 0.01f);
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(cam->fieldOfView), size.x / size.y, nearClip, kFarClip);
    out = projection * glm::inverse(cameraToWorld);
    return true;
}

void SceneRenderer::draw(Engine& engine, Vec2 size) {
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glClearColor(kSky.x, kSky.y, kSky.z, 1.f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lastShapes_ = 0;
    markers_.clear();

    Mat4 viewProj;
    if (!viewProjection(engine, size, viewProj)) return;
    viewProj_ = viewProj;
    viewport_ = size;
    const Mat4 view = glm::inverse(cameraToWorld(engine, *FollowCamera::main(engine)));
    now_ = engine.time().realtimeSinceStartup;
    fraction_ = engine.fixedStepFraction();
    collect(engine, view);
    upload();

    // The scene's one light, from high above.
    drawPasses(viewProj, glm::normalize(Vec3(-0.35f, -1.f, 0.45f)));
}

// The uploaded records under one camera and light: the opaque lists one primitive at a time,
// then the translucent ones.
void SceneRenderer::drawPasses(const Mat4& viewProj, Vec3 light) {
    program_->use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(uLightDir_, light.x, light.y, light.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view is left-handed, which mirrors the meshes' counter-clockwise faces on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    size_t first = 0;
    for (int k = 0; k < kPrimitiveCount; ++k) {
        const size_t n = opaque_[static_cast<size_t>(k)].size();
        if (culled(k)) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        drawBatch(k, first, n);
        first += n;
    }

    // Translucent records: both faces (the zone's wall is seen from inside), farthest first,
    // consecutive records of one primitive in one draw.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    size_t i = 0;
    while (i < translucent_.size()) {
        size_t j = i;
        while (j < translucent_.size() && translucent_[j].primitive == translucent_[i].primitive) ++j;
        drawBatch(translucent_[i].primitive, first + i, j - i, true);
        i = j;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void SceneRenderer::collect(Engine& engine, const Mat4& view) {
    for (auto& list : opaque_) list.clear();
    translucent_.clear();
    for (auto& [key, t] : trails_) t.seen = false;
    for (auto& [key, s] : sparks_) s.seen = false;
    for (auto& [key, m] : clocks_) m.seen = false;
    gameTime_ = engine.time().time;
    placeRecords(engine, nullptr);
    addPlaced(view);
    markFollowed(engine, view);
    std::erase_if(trails_, [](const auto& kv) { return !kv.second.seen; });
    std::erase_if(sparks_, [](const auto& kv) { return !kv.second.seen; });
    std::erase_if(clocks_, [](const auto& kv) { return !kv.second.seen; });
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
}

// The listed records in the order a walk of the tree would meet them: by their object's sibling
// indices from its root (a parent before its children, siblings in order), then by their place
// among the object's components. With `model`, only the shapes on and below that shown model
// (paths from it); without, every record but those of shown models (a ModelView on the object
// or above: the interface draws them). A record below an object about to be destroyed has no
// place.
void SceneRenderer::placeRecords(Engine& engine, const GameObject* model) {
    placed_.clear();
    paths_.clear();
    const SceneDrawables* records = engine.findService<SceneDrawables>();
    if (!records) return;
    for (const SceneDrawables::Entry& e : records->entries()) {
        if (model && e.kind != SceneDrawKind::Shape) continue;
        GameObject& obj = e.record->gameObject();
        if (!chainOf(obj, model)) continue;
        placed_.push_back({&e, &obj, appendHierarchyPath(engine, chain_, paths_), componentIndexOf(*e.record)});
    }
    std::sort(placed_.begin(), placed_.end(), [this](const Placed& a, const Placed& b) {
        if (comesBefore(paths_, a.path, b.path)) return true;
        if (comesBefore(paths_, b.path, a.path)) return false;
        return a.component < b.component;
    });
}

// chain_ = the object and its ancestors, up to its root, or up to `model` inclusive. False when
// the record is not to be drawn in this pass (see placeRecords).
bool SceneRenderer::chainOf(GameObject& obj, const GameObject* model) {
    chain_.clear();
    bool inModel = false, shown = false;
    for (GameObject* o = &obj; o; o = o->parent()) {
        if (o->destroyPending()) return false;
        if (!inModel) chain_.push_back(o);
        if (o == model) inModel = true;
        if (o->getComponent<ModelView>()) shown = true;
    }
    return model ? inModel : !shown;
}

// The placed records, each object's pose worked out once, from its parent's, as the walk of
// the tree did: a character between its last two physics steps (it and everything it carries),
// then the motion its animator's state gives it (run, dash, recoil, a body's fall, a ship's
// take-off), which also fades what is below it.
void SceneRenderer::addPlaced(const Mat4& view) {
    levels_.clear();
    for (const Placed& p : placed_) {
        chainOf(*p.object, nullptr);
        // Keep the levels this record shares with the last one, from the root down.
        size_t shared = 0;
        while (shared < levels_.size() && shared < chain_.size() &&
               levels_[shared].object == chain_[chain_.size() - 1 - shared])
            ++shared;
        levels_.resize(shared);
        for (size_t i = chain_.size() - shared; i-- > 0;) levels_.push_back(levelOf(*chain_[i]));
        const Level& at = levels_.back();
        addRecord(*p.entry, at.world, view, at.alpha);
    }
}

SceneRenderer::Level SceneRenderer::levelOf(GameObject& obj) {
    const Mat4 parentWorld = levels_.empty() ? Mat4(1.f) : levels_.back().world;
    float alpha = levels_.empty() ? 1.f : levels_.back().alpha;
    Mat4 world = parentWorld * obj.transform().localMatrix();
    const Vec3 between = KinematicCharacterMotor::drawOffsetOf(&obj, fraction_);
    if (between != Vec3(0.f)) world = glm::translate(Mat4(1.f), between) * world;
    if (const auto* motion = obj.getComponent<ProceduralMotion>(); motion && motion->isActiveAndEnabled()) {
        MotionState& m = clocks_[motion];
        m.seen = true;
        const MotionPose pose = motionPose(*motion, m.clock, gameTime_);
        world = world * pose.local;
        alpha *= pose.alpha;
    }
    return {&obj, world, alpha};
}

void SceneRenderer::addRecord(const SceneDrawables::Entry& e, const Mat4& world, const Mat4& view, float alpha) {
    // The list's kind names the record's class, so each cast below is of a known type.
    const Component& c = *e.record;
    switch (e.kind) {
        case SceneDrawKind::Shape: addShape(static_cast<const RenderShape&>(c), world, view, alpha); break;
        case SceneDrawKind::Trail: addTrail(static_cast<const TrailEffect&>(c), view); break;
        case SceneDrawKind::Particles: addSparks(static_cast<const ParticleSystem&>(c), world, view); break;
        case SceneDrawKind::EdgeIndicator: addIndicator(static_cast<const EdgeIndicator&>(c), world); break;
    }
}

void SceneRenderer::markFollowed(Engine& engine, const Mat4& view) {
    // The character the camera follows (the user's own) stands in a cyan ring (the pick-ups'
    // and effects' rings are yellow), so it is found at a glance among the others.
    const FollowCamera* cam = FollowCamera::main(engine);
    const GameObject* target = cam ? cam->target() : nullptr;
    if (!target || !target->activeInHierarchy()) return;
    const auto* motor = target->getComponent<KinematicCharacterMotor>();
    const Collider* capsule = motor ? motor->capsule() : nullptr;
    if (!capsule) return;
    const float r = capsule->shape().radius;
    const Vec3 feet =
        target->transform().position() + KinematicCharacterMotor::drawOffsetOf(target, fraction_) + Vec3(0.f, 0.08f, 0.f);
    addInstance(RenderPrimitive::Ring, glm::translate(Mat4(1.f), feet), Vec4(0.25f, 0.95f, 1.f, 1.f),
                Vec4(3.f * r, 0.f, 0.35f * r, 0.f), view);
}

void SceneRenderer::addShape(const RenderShape& shape, const Mat4& world, const Mat4& view, float alpha) {
    ++lastShapes_;
    const Mat4 model = glm::translate(world, shape.offset);
    Vec4 color = shape.color;
    color.a *= alpha;
    addInstance(shape.primitive, model, color, Vec4(shape.size, 0.f), view);
}

void SceneRenderer::addInstance(RenderPrimitive p, const Mat4& model, Vec4 color, Vec4 size, const Mat4& view) {
    if (color.a <= 0.f) return;
    Instance inst;
    std::memcpy(inst.model, &model[0][0], sizeof(inst.model));
    glm::mat3 basis(model);
    const float det = glm::determinant(basis);
    const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(basis)) : glm::mat3(1.f);
    std::memcpy(inst.normal, &normal[0][0], sizeof(inst.normal));
    std::memcpy(inst.color, &color[0], sizeof(inst.color));
    std::memcpy(inst.size, &size[0], sizeof(inst.size));
    if (color.a >= 1.f) {
        opaque_[static_cast<size_t>(kindOf(p))].push_back(inst);
        return;
    }
    const Vec4 centre = view * model[3];
    translucent_.push_back({centre.z, kindOf(p), inst});
}

void SceneRenderer::addMarker(GameObject& obj, const Mat4& world) {
    const Vec4 clip = viewProj_ * world[3];
    Vec2 ndc = std::abs(clip.w) > 1e-6f ? Vec2(clip.x, clip.y) / clip.w : Vec2(clip.x, clip.y);
    if (clip.w > 0.f && std::abs(ndc.x) <= 1.f && std::abs(ndc.y) <= 1.f) return;  // on screen
    if (clip.w <= 0.f) ndc = -ndc;  // behind the camera: the projection is mirrored
    if (glm::length(ndc) < 1e-6f) ndc = {0.f, -1.f};
    // Onto the rectangle kMargin pixels inside the screen's edge, along the direction.
    constexpr float kMargin = 28.f;
    const Vec2 half = viewport_ * 0.5f;
    const Vec2 room = glm::max(half - Vec2(kMargin), Vec2(1.f));
    const Vec2 d = ndc * half;
    const float k = std::min(room.x / std::max(std::abs(d.x), 1e-6f), room.y / std::max(std::abs(d.y), 1e-6f));
    Vec4 color{1.f, 0.3f, 0.3f, 1.f};
    if (const auto* shape = obj.getComponentInChildren<RenderShape>()) color = shape->color;
    markers_.push_back({half + d * k, glm::normalize(d), color});
}

void SceneRenderer::addIndicator(const EdgeIndicator& edge, const Mat4& world) {
    if (edge.tracking()) addMarker(edge.gameObject(), world);
}

void SceneRenderer::addTrail(const TrailEffect& trail, const Mat4& view) {
    TrailState& t = trails_[&trail];
    t.seen = true;
    if (!trail.emitting()) {
        t.count = 0;
        return;
    }
    const Vec3 head = trail.headPosition();
    const Vec3 last = t.points[static_cast<size_t>((t.head + 15) % 16)];
    if (t.count == 0 || glm::length(head - last) > 0.15f) {
        t.points[static_cast<size_t>(t.head)] = head;
        t.head = (t.head + 1) % 16;
        t.count = std::min(t.count + 1, 16);
    }
    for (int i = 0; i < t.count; ++i) {
        const Vec3 p = t.points[static_cast<size_t>((t.head - 1 - i + 32) % 16)];
        const float fade = 1.f - static_cast<float>(i) / 16.f;
        addInstance(RenderPrimitive::Sphere, glm::translate(Mat4(1.f), p + Vec3(0.f, 0.6f, 0.f)),
                    Vec4(0.70f, 0.92f, 1.f, 0.45f * fade), Vec4(0.7f * fade + 0.1f, 0.f, 0.f, 0.f), view);
    }
}

void SceneRenderer::addSparks(const ParticleSystem& ps, const Mat4& world, const Mat4& view) {
    SparkState& s = sparks_[&ps];
    s.seen = true;
    if (!ps.isPlaying()) return;
    if (s.plays != ps.playCount()) {
        s.plays = ps.playCount();
        s.started = now_;
    }
    const float age = static_cast<float>(std::fmod(now_ - s.started, static_cast<double>(kSparkCycle)));
    const float life = 1.f - age / kSparkCycle;
    const Vec3 origin(world[3]);
    for (int i = 0; i < kSparks; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSparks + static_cast<float>(ps.gameObject().id().index);
        const Vec3 dir(std::cos(a), 0.8f, std::sin(a));
        addInstance(RenderPrimitive::Box, glm::translate(Mat4(1.f), origin + dir * (age * 2.5f)),
                    Vec4(1.f, 0.86f, 0.35f, 0.9f * life), Vec4(Vec3(0.22f * life + 0.05f), 0.f), view);
    }
}

// The shapes on and below a shown model, each placed from the model's root pose down through
// its ancestors' own transforms: a model shows no effects, markers, motion or in-between poses.
void SceneRenderer::addModelShapes(const GameObject& model, const Mat4& root) {
    placeRecords(model.engine(), &model);
    for (const Placed& p : placed_) {
        chainOf(*p.object, &model);
        Mat4 world = root;
        for (size_t i = chain_.size() - 1; i-- > 0;) world = world * chain_[i]->transform().localMatrix();
        const auto& shape = static_cast<const RenderShape&>(*p.entry->record);
        addInstance(shape.primitive, glm::translate(world, shape.offset), shape.color, Vec4(shape.size, 0.f), Mat4(1.f));
    }
}

void SceneRenderer::drawModel(const GameObject& model, Rect area, Rect scissor, float yawDeg) {
    if (area.width < 1.f || area.height < 1.f || scissor.width < 1.f || scissor.height < 1.f) return;
    for (auto& list : opaque_) list.clear();
    translucent_.clear();
    // The model stands at the origin at its own scale, turned about y; its place in the
    // interface tree is ignored.
    const Mat4 root = glm::rotate(Mat4(1.f), glm::radians(yawDeg), Vec3(0.f, 1.f, 0.f)) *
                      glm::scale(Mat4(1.f), model.transform().localScale());
    addModelShapes(model, root);
    // Bounds of the records (each as a box of its largest size around its centre).
    Vec3 lo(1e9f), hi(-1e9f);
    auto widen = [&](const Instance& inst) {
        const Vec3 centre(inst.model[12], inst.model[13], inst.model[14]);
        const Mat4 m = glm::make_mat4(inst.model);
        const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        const float r = 0.5f * scale * std::max({inst.size[0], inst.size[1], inst.size[2], 0.1f});
        lo = glm::min(lo, centre - Vec3(r));
        hi = glm::max(hi, centre + Vec3(r));
    };
    for (const auto& list : opaque_)
        for (const Instance& inst : list) widen(inst);
    for (const Translucent& t : translucent_) widen(t.instance);
    if (lo.x > hi.x) return;  // nothing to draw
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.instance.model[14] < b.instance.model[14]; });
    upload();

    // A camera in front of the model (the model faces +z), a little above its middle, far
    // enough for the whole height and width to fit the rectangle.
    const Vec3 centre = (lo + hi) * 0.5f;
    const Vec3 extent = hi - lo;
    constexpr float kFov = 30.f;
    const float aspect = area.width / area.height;
    const float tanHalf = std::tan(glm::radians(kFov * 0.5f));
    const float fitHeight = extent.y * 0.5f / tanHalf;
    const float fitWidth = std::max(extent.x, extent.z) * 0.5f / (tanHalf * aspect);
    const float distance = std::max(fitHeight, fitWidth) * 1.1f + std::max(extent.x, extent.z) * 0.5f;
    const Vec3 eye = centre + Vec3(0.f, extent.y * 0.15f, distance);
    const Mat4 view = glm::lookAtLH(eye, centre, Vec3(0.f, 1.f, 0.f));
    const Mat4 projection = glm::perspectiveLH_NO(glm::radians(kFov), aspect, std::max(distance * 0.05f, 0.01f), distance * 4.f);
    const Mat4 viewProj = projection * view;

    glViewport(static_cast<GLint>(area.x), static_cast<GLint>(area.y), static_cast<GLsizei>(area.width),
               static_cast<GLsizei>(area.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(scissor.x), static_cast<GLint>(scissor.y), static_cast<GLsizei>(scissor.width),
              static_cast<GLsizei>(scissor.height));
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Its own light: from the upper left and from the camera's side, so the face toward the
    // camera is lit. The direction is the one the light travels: the camera stands on +z and
    // looks down -z, so its right is -x.
    drawPasses(viewProj, glm::normalize(Vec3(-0.4f, -0.8f, -0.6f)));
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::upload() {
    staging_.clear();
    for (const auto& list : opaque_) staging_.insert(staging_.end(), list.begin(), list.end());
    for (const Translucent& t : translucent_) staging_.push_back(t.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = staging_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else if (bytes > 0) {
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
}

void SceneRenderer::drawBatch(int primitive, size_t firstInstance, size_t count, bool open) {
    if (count == 0) return;
    const Mesh& m = meshes_[static_cast<size_t>(primitive)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = firstInstance * sizeof(Instance);
    auto at = [base](size_t fieldOffset) { return reinterpret_cast<void*>(base + fieldOffset); };
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + col * 4 * sizeof(float)));
    for (GLuint col = 0; col < 3; ++col)
        glVertexAttribPointer(7 + col, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + col * 3 * sizeof(float)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, size)));
    glUniform1i(uKind_, primitive);
    glDrawElementsInstanced(GL_TRIANGLES, open ? m.openIndexCount : m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace engine
