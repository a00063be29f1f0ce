#include "platform/window/UiRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/core/HierarchyPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiParticle.h"
#include "platform/ui/VideoImage.h"
#include "platform/window/FontLibrary.h"
#include "platform/window/GlProgram.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiStyle.h"

namespace engine {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out float v_mode;
void main() {
    gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_mode = a_mode;
}
)";

// Flat quads (most of the interface) need no texture read: a program of their own keeps the
// software renderer's per-pixel work to the blend.
const char* kFlatFragmentShader = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

const char* kTextureFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_mode;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    o_color = v_mode < 1.5 ? vec4(v_color.rgb, v_color.a * t.a) : t * v_color;
}
)";

constexpr int64_t kTextKeepFrames = 300;
// The font library's range of sizes.
constexpr int kMinTextSize = 6;
constexpr int kMaxTextSize = 200;
constexpr float kPi = 3.14159265f;

uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

unsigned uploadRgba(const SDL_Surface* rgba) {
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return tex;
}

// A surface in RGBA byte order (what uploadRgba expects), or nullptr.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return out;
}

// Pictures come from the network: only PNG and JPEG bytes are decoded (known by their first
// bytes, so no other decoder of the image library ever sees them), at most kMaxPictureSide
// pixels a side. nullptr for anything else.
constexpr int kMaxPictureSide = 4096;
SDL_Surface* decodePicture(const std::vector<uint8_t>& bytes) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const char* type = nullptr;
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) type = "PNG";
    else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) type = "JPG";
    if (!type || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, type);
    if (s && (s->w > kMaxPictureSide || s->h > kMaxPictureSide)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return toRgba(s);
}

}  // namespace

UiRenderer::UiRenderer(FontLibrary& fonts) : fonts_(fonts) {
    flat_ = std::make_unique<GlProgram>("ui-flat", kVertexShader, kFlatFragmentShader);
    textured_ = std::make_unique<GlProgram>("ui-texture", kVertexShader, kTextureFragmentShader);
    uFlatScreen_ = flat_->uniform("u_screen");
    uScreen_ = textured_->uniform("u_screen");
    uTex_ = textured_->uniform("u_tex");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (auto& [k, t] : texts_) glDeleteTextures(1, &t.texture);
    for (auto& [k, t] : pictures_) glDeleteTextures(1, &t);
    for (auto& [k, t] : sprites_) glDeleteTextures(1, &t);
    for (auto& [k, t] : videos_) glDeleteTextures(1, &t.texture);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The whole window, no depth or culling, blended over what is drawn: set at the start of a
// frame and again after a model view, whose scene pass changes them.
void UiRenderer::useInterfaceState() {
    glViewport(0, 0, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::setEditing(const InputField* field, std::string_view text) {
    editing_ = field;
    editText_.assign(text);
}

void UiRenderer::draw(Engine& engine, Vec2 size, std::span<const EdgeMarker> markers) {
    engine_ = &engine;
    size_ = size;
    ++frame_;
    now_ = engine.time().realtimeSinceStartup;
    lastElements_ = 0;
    useInterfaceState();
    flat_->use();
    glUniform2f(uFlatScreen_, size.x, size.y);
    textured_->use();
    glUniform2f(uScreen_, size.x, size.y);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    vertices_.clear();
    runs_.clear();
    clip_.reset();
    runs_.push_back({0, false, 0, std::nullopt});

    placeElements(engine);
    drawMarkers(markers);
    drawElements();
    clip_.reset();
    flush();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (frame_ % 60 == 0) evictText();
}

// The markers stand on the safe area's edge, off the shown controls and readouts and apart,
// under the interface.
void UiRenderer::drawMarkers(std::span<const EdgeMarker> markers) {
    if (markers.empty()) return;
    controls_.clear();
    const GameObject* last = nullptr;
    for (const Placed& p : placed_) {
        if (p.object == last) continue;  // one rectangle per object, whatever it draws
        last = p.object;
        const auto* rt = p.object->getComponent<RectTransform>();
        if (!rt) continue;
        if (const auto* s = p.object->getComponent<Selectable>(); s && s->isActiveAndEnabled()) {
            controls_.push_back(rt->screenRect());
            continue;
        }
        if (keepsMarkersOff(*p.entry, rt->screenRect())) controls_.push_back(rt->screenRect());
    }
    markers_.assign(markers.begin(), markers.end());
    const Rect& safe = engine_->screen().safeArea;
    const float x0 = std::max(safe.x, 0.f), y0 = std::max(safe.y, 0.f);
    const float x1 = std::min(safe.x + safe.width, size_.x), y1 = std::min(safe.y + safe.height, size_.y);
    const Rect area = (x1 - x0 >= 1.f && y1 - y0 >= 1.f) ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{0.f, 0.f, size_.x, size_.y};
    // Sized for a 720-pixel-high screen and grown with a denser one, as the interface is: on a
    // 1080-pixel phone arrows of fixed pixels were specks beside the controls.
    const float scale = std::max(1.f, std::min(size_.x, size_.y) / 720.f);
    // Inset: the arrow is 26 units long, drawn back from its tip; spacing: a little over its width.
    markerLayout_.place(markers_, size_ * 0.5f, area, 28.f * scale, controls_, 36.f * scale);
    for (const EdgeMarker& m : markers_) drawMarker(m, scale);
}

// A shown picture or text: arrows drawn under the counters, their icons and the start banner
// made them unreadable.
bool UiRenderer::keepsMarkersOff(const UiDrawables::Entry& e, const Rect& r) const {
    if (e.kind != UiDrawKind::Image && e.kind != UiDrawKind::Text && e.kind != UiDrawKind::Flat) return false;
    if (static_cast<const Graphic*>(e.element)->color.a <= 0.f) return false;
    return engine::keepsMarkersOff(r, size_);
}

// Each listed element's place in the drawing order: the sorting order of the top-most canvas
// above it, then its object's position in the hierarchy (the index of each ancestor among its
// siblings, from the root down: a parent before its children, siblings in order, root canvases
// of equal order in scene order), then its place among its object's components. An element
// under no active canvas, or below an object about to be destroyed, has no place.
void UiRenderer::placeElements(Engine& engine) {
    placed_.clear();
    paths_.clear();
    const UiDrawables* drawables = engine.findService<UiDrawables>();
    if (!drawables) return;
    for (const UiDrawables::Entry& e : drawables->entries()) {
        GameObject& obj = e.element->gameObject();
        chain_.clear();
        bool doomed = false;
        for (GameObject* o = &obj; o; o = o->parent()) {
            chain_.push_back(o);
            doomed = doomed || o->destroyPending();
        }
        if (doomed) continue;
        // chain_ runs from the object up to its root; the top-most canvas is the last found.
        const GameObject* top = nullptr;
        int order = 0;
        for (const GameObject* o : chain_)
            if (const auto* c = o->getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
                top = o;
                order = c->sortingOrder;
            }
        if (!top) continue;
        placed_.push_back({&e, &obj, top, order, appendHierarchyPath(engine, chain_, paths_), componentIndexOf(*e.element)});
    }
    std::sort(placed_.begin(), placed_.end(), [this](const Placed& a, const Placed& b) {
        if (a.order != b.order) return a.order < b.order;
        if (comesBefore(paths_, a.path, b.path)) return true;
        if (comesBefore(paths_, b.path, a.path)) return false;
        return a.component < b.component;
    });
}

// The placed elements, an object's together: the masks between its canvas and it cut them
// (an object masked away entirely draws nothing, nor does anything below it), and a selectable
// on the object tints its Image.
void UiRenderer::drawElements() {
    for (size_t i = 0; i < placed_.size();) {
        size_t end = i + 1;
        while (end < placed_.size() && placed_[end].object == placed_[i].object) ++end;
        drawObject(i, end);
        i = end;
    }
}

void UiRenderer::drawObject(size_t first, size_t end) {
    GameObject& obj = *placed_[first].object;
    chain_.clear();
    for (GameObject* o = &obj; o != placed_[first].canvas; o = o->parent()) chain_.push_back(o);
    chain_.push_back(const_cast<GameObject*>(placed_[first].canvas));
    std::optional<Rect> clip;
    for (size_t i = chain_.size(); i-- > 0;) {
        clip = RectMask::clipBelow(*chain_[i], clip);
        if (clip && (clip->width <= 0.f || clip->height <= 0.f)) return;  // masked away entirely
    }
    const RectTransform* rt = obj.getComponent<RectTransform>();
    if (!rt) return;
    clip_ = clip;
    const Rect rect = rt->screenRect();
    const Selectable* tint = nullptr;
    for (size_t i = first; i < end; ++i)
        if (const Selectable* s = placed_[i].entry->selectable; s && !s->takesDrags()) tint = s;
    for (size_t i = first; i < end; ++i) drawElement(*placed_[i].entry, rect, tint);
}

void UiRenderer::drawElement(const UiDrawables::Entry& e, const Rect& r, const Selectable* tint) {
    // The list's kind names the element's class, so each cast below is of a known type.
    const Component& c = *e.element;
    switch (e.kind) {
        case UiDrawKind::None: break;
        case UiDrawKind::Flat: drawFlat(static_cast<const Graphic&>(c), r); break;
        case UiDrawKind::Image: drawImageElement(static_cast<const Image&>(c), r, tint); break;
        case UiDrawKind::Text: drawTextElement(static_cast<const Text&>(c), r); break;
        case UiDrawKind::Picture: drawPictureElement(static_cast<const Picture&>(c), r); break;
        case UiDrawKind::Video: drawVideo(static_cast<const VideoImage&>(c), r); break;
        case UiDrawKind::Slider: drawSlider(static_cast<const Slider&>(c), r); break;
        case UiDrawKind::Scrollbar: drawScrollbar(static_cast<const Scrollbar&>(c), r); break;
        case UiDrawKind::Toggle: drawToggle(static_cast<const Toggle&>(c), r); break;
        case UiDrawKind::InputField: drawInputField(static_cast<const InputField&>(c), r); break;
        case UiDrawKind::Particle: drawParticle(static_cast<const UiParticle&>(c), r); break;
        case UiDrawKind::ModelView: drawModelView(static_cast<const ModelView&>(c), r); break;
    }
}

Vec4 UiRenderer::stateTint(const Selectable& s, const Rect& r) const {
    if (!s.canAct()) return uistyle::kTintDisabled;
    if (auto* pointers = engine_->findService<PointerInput>())
        for (const auto& p : pointers->pointers())
            if (p.target.get() == &s) return uistyle::kTintPressed;
    if (hover_ && hover_->x >= r.x && hover_->x <= r.x + r.width && hover_->y >= r.y && hover_->y <= r.y + r.height)
        return uistyle::kTintHovered;
    return uistyle::kTintNormal;
}

void UiRenderer::drawFlat(const Graphic& g, const Rect& r) {
    ++lastElements_;
    quad(r, g.color);
}

void UiRenderer::drawImageElement(const Image& img, const Rect& r, const Selectable* tint) {
    ++lastElements_;
    drawImage(img, r, tint ? uistyle::tinted(img.color, stateTint(*tint, r)) : img.color);
}

void UiRenderer::drawTextElement(const Text& text, const Rect& r) {
    ++lastElements_;
    drawText(text.fontId(), text.text(), r, text.color);
}

void UiRenderer::drawPictureElement(const Picture& pic, const Rect& r) {
    ++lastElements_;
    if (pic.hasPicture()) drawPicture(pic, pic.imageBytes(), r);
}

void UiRenderer::drawSlider(const Slider& slider, const Rect& b) {
    quad(b, uistyle::kTrack);
    quad({b.x, b.y, b.width * slider.normalizedValue(), b.height}, uistyle::kSliderFill);
}

// The track shows only beside the handle: every character's bar is on screen at once, so no
// pixel is filled twice. A bar with a handle of its own is its pictures: nothing plain on them.
void UiRenderer::drawScrollbar(const Scrollbar& bar, const Rect& b) {
    if (bar.handleRect()) return;
    const float w = b.width * bar.size();
    const float x = b.x + (b.width - w) * bar.value();
    quad({b.x, b.y, x - b.x, b.height}, uistyle::kTrack);
    quad({x + w, b.y, b.x + b.width - (x + w), b.height}, uistyle::kTrack);
    quad({x, b.y, w, b.height}, uistyle::kScrollHandle);
}

void UiRenderer::drawToggle(const Toggle& toggle, const Rect& b) {
    const float s = std::min(b.width, b.height) * 0.5f;
    const Rect mark{b.x + b.width - s * 1.5f, b.y + (b.height - s) * 0.5f, s, s};
    quad(mark, uistyle::kToggleFrame);
    const Rect inner{mark.x + s * 0.18f, mark.y + s * 0.18f, s * 0.64f, s * 0.64f};
    quad(inner, toggle.isOn() ? uistyle::kToggleOn : uistyle::kToggleOff);
}

void UiRenderer::drawInputField(const InputField& field, const Rect& r) {
    if (&field != editing_) {
        drawText({}, field.text(), r, uistyle::kFieldText, true);
        return;
    }
    const bool caret = std::fmod(now_, 1.0) < 0.5;
    editShown_.assign(editText_);
    editShown_ += caret ? "|" : " ";
    drawText({}, editShown_, r, uistyle::kFieldText, true);
}

// A sprite with a picture made by the build (Sprites/<id>.png) is drawn from it, tinted by the
// element's colour; any other sprite is a flat quad of that colour. A filled image shows its
// fill amount of either.
void UiRenderer::drawImage(const Image& img, const Rect& b, Vec4 color) {
    const unsigned tex = spriteTexture(img.spriteId());
    const float mode = tex ? 2.f : 0.f;
    const float fill = img.type == ImageType::Filled ? img.fillAmount() : 1.f;
    if (fill >= 1.f) {
        quad(b, color, mode, {0.f, 1.f, 1.f, 0.f}, tex);
        return;
    }
    if (fill <= 0.f) return;
    switch (img.fillMethod) {
        case FillMethod::Horizontal: quad({b.x, b.y, b.width * fill, b.height}, color, mode, {0.f, 1.f, fill, 0.f}, tex); break;
        case FillMethod::Vertical: quad({b.x, b.y, b.width, b.height * fill}, color, mode, {0.f, 1.f, 1.f, 1.f - fill}, tex); break;
        case FillMethod::Radial90: fillRadial(b, {b.x, b.y}, 90.f, 90.f * fill, color, tex); break;
        case FillMethod::Radial180: fillRadial(b, {b.x + b.width * 0.5f, b.y}, 180.f, 180.f * fill, color, tex); break;
        case FillMethod::Radial360:
            fillRadial(b, {b.x + b.width * 0.5f, b.y + b.height * 0.5f}, 90.f, 360.f * fill, color, tex);
            break;
    }
}

unsigned UiRenderer::spriteTexture(const std::string& id) {
    if (id.empty()) return 0;
    auto it = sprites_.find(id);
    if (it != sprites_.end()) return it->second;
    unsigned tex = 0;  // no picture: the sprite stays a flat quad
    if (auto bytes = engine_->resources().loadBytes("Sprites/" + id + ".png"))
        if (SDL_Surface* rgba = decodePicture(*bytes)) {
            tex = uploadRgba(rgba);
            SDL_FreeSurface(rgba);
        }
    sprites_.emplace(id, tex);
    return tex;
}

// The player's picture goes to a texture of its own, written again only when a new one came.
void UiRenderer::drawVideo(const VideoImage& image, const Rect& r) {
    const VideoPlayer* player = image.player.get();
    if (!player || player->frameSerial() == 0) return;
    const VideoFrame& f = player->frame();
    if (f.width <= 0 || f.height <= 0 || f.rgba.size() < static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 4)
        return;
    VideoTexture& t = videos_[&image];
    t.lastUsed = frame_;
    if (t.texture == 0) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    if (t.width != f.width || t.height != f.height) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, f.width, f.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
        t.width = f.width;
        t.height = f.height;
        t.serial = player->frameSerial();
    } else if (t.serial != player->frameSerial()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
        t.serial = player->frameSerial();
    }
    // Letterboxed: the whole picture, as large as fits, in the middle.
    const float scale = std::min(r.width / static_cast<float>(f.width), r.height / static_cast<float>(f.height));
    const float w = static_cast<float>(f.width) * scale, h = static_cast<float>(f.height) * scale;
    quad({r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h}, image.color, 2.f, {0.f, 1.f, 1.f, 0.f},
         t.texture);
}

void UiRenderer::drawModelView(const ModelView& view, const Rect& r) {
    const GameObject* model = view.model();
    if (!scene_ || !model) return;
    const Rect scissor = clip_ ? intersectRects(*clip_, r) : r;
    if (scissor.width < 1.f || scissor.height < 1.f) return;
    // What lies under the model is drawn first; the interface's state is set again after it.
    flush();
    const auto yaw = static_cast<float>(std::fmod(view.yawDegrees + now_ * view.turnDegreesPerSecond, 360.0));
    scene_->drawModel(*model, r, scissor, yaw);
    useInterfaceState();
    vertices_.clear();
    runs_.clear();
    runs_.push_back({0, false, 0, clip_});
}

// Sparks burst from the rim of the rectangle outward, turning as they go, and fade out over
// the play; a play without an end keeps circling the rim.
void UiRenderer::drawParticle(const UiParticle& p, const Rect& b) {
    if (!p.isPlaying()) return;
    const Vec2 centre{b.x + b.width * 0.5f, b.y + b.height * 0.5f};
    const float rim = std::max(b.width, b.height) * 0.4f;
    const float t = p.elapsed();
    const float life = p.duration > 0.f ? std::clamp(t / p.duration, 0.f, 1.f) : 0.f;
    const float ease = 1.f - (1.f - life) * (1.f - life);
    const int n = std::max(1, p.sparkCount);
    for (int i = 0; i < n; ++i) {
        const float fi = static_cast<float>(i);
        const float spin = p.duration > 0.f ? 0.6f * ease : t * 2.5f;
        const float a = spin + fi * 2.f * kPi / static_cast<float>(n);
        // Every other spark flies a little farther, so the burst is not a plain ring.
        const float reach = rim * (0.7f + 0.6f * ease * (i % 2 == 0 ? 1.f : 0.7f));
        const Vec2 d{std::cos(a), std::sin(a)};
        const Vec2 at = centre + reach * d;
        const float len = 14.f * (1.f - 0.6f * life);
        const float wide = 3.5f * (1.f - 0.5f * life);
        Vec4 c = p.color;
        c.a *= 1.f - life;
        const Vec2 side{-d.y, d.x};
        // A thin four-pointed star: long along its flight, short across it.
        triangle(at + d * len, at + side * wide, at - side * wide, c);
        triangle(at - d * len * 0.5f, at - side * wide, at + side * wide, c);
        triangle(at + side * wide * 2.2f, at + d * wide, at - d * wide, c);
        triangle(at - side * wide * 2.2f, at - d * wide, at + d * wide, c);
    }
}

void UiRenderer::drawMarker(const EdgeMarker& m, float scale) {
    const Vec2 d = (glm::length(m.direction) > 1e-4f ? glm::normalize(m.direction) : Vec2(0.f, 1.f)) * scale;
    const Vec2 side{-d.y, d.x};
    // An arrow head pointing off screen, with a light rim so it reads on any ground.
    const Vec2 tip = m.screen;
    const Vec2 back = tip - d * 26.f;
    triangle(tip + d * 3.f, back + side * 16.f - d * 2.f, back - side * 16.f - d * 2.f, {1.f, 1.f, 1.f, 0.9f});
    triangle(tip, back + side * 12.f, back - side * 12.f, {m.color.r, m.color.g, m.color.b, 1.f});
}

void UiRenderer::drawText(const std::string& fontId, const std::string& text, const Rect& r, Vec4 color, bool wrap) {
    if (text.empty() || color.a <= 0.f || r.width < 1.f || r.height < 1.f) return;
    TextImage* img = textImage(fontId, text, static_cast<int>(r.width), static_cast<int>(r.height), wrap);
    if (!img || img->texture == 0) return;
    img->lastUsed = frame_;
    const float x = std::round(r.x + (r.width - static_cast<float>(img->width)) * 0.5f);
    const float y = std::round(r.y + (r.height - static_cast<float>(img->height)) * 0.5f);
    // Surfaces are stored top row first: v = 0 is the top of the quad.
    quad({x, y, static_cast<float>(img->width), static_cast<float>(img->height)}, color, 1.f, {0.f, 1.f, 1.f, 0.f},
         img->texture);
}

namespace {

// The width of the widest line of `text` in `font`.
int widestLine(TTF_Font* font, const std::string& text) {
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

}  // namespace

// The largest size (within the font library's range) at which the text fits its rectangle:
// lines share the height, the widest line sets the width. Glyph widths do not scale exactly
// with the size, so the width is measured again after each cut until it fits.
TTF_Font* UiRenderer::fitFont(const std::string& fontId, const std::string& text, int boxW, int boxH, int& size) {
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    size = std::clamp(static_cast<int>(static_cast<float>(boxH) * 0.6f / static_cast<float>(lines)), kMinTextSize,
                      kMaxTextSize);
    const float room = static_cast<float>(boxW) * 0.96f;
    TTF_Font* font = fonts_.font(fontId, size);
    for (int tries = 0; font && tries < 6; ++tries) {
        const int widest = widestLine(font, text);
        if (widest <= 0 || static_cast<float>(widest) <= room || size <= kMinTextSize) break;
        const int next = std::max(kMinTextSize, std::min(size - 1, static_cast<int>(static_cast<float>(size) * room /
                                                                                   static_cast<float>(widest))));
        size = next;
        font = fonts_.font(fontId, size);
    }
    return font;
}

// The text broken into lines at the box's width, at the largest size above `oneLine` (the size
// it fits the box at on one line) at which it fits: a long answer in a tall field reads in
// several lines instead of one line of tiny letters. Nothing when no such size is larger.
SDL_Surface* UiRenderer::renderWrapped(const std::string& fontId, const std::string& text, int boxW, int boxH,
                                       int oneLine) {
    const SDL_Color white{255, 255, 255, 255};
    const int wrapWidth = std::max(1, static_cast<int>(static_cast<float>(boxW) * 0.96f));
    int size = std::clamp(static_cast<int>(static_cast<float>(boxH) * 0.6f), kMinTextSize, kMaxTextSize);
    while (size > oneLine) {
        TTF_Font* font = fonts_.font(fontId, size);
        if (!font) return nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
        if (!surface || (surface->w <= boxW && surface->h <= boxH)) return surface;
        SDL_FreeSurface(surface);
        size = std::min(size - 1, static_cast<int>(static_cast<float>(size) * 0.9f));
    }
    return nullptr;
}

UiRenderer::TextImage* UiRenderer::textImage(const std::string& fontId, const std::string& text, int boxW, int boxH,
                                             bool wrap) {
    uint64_t key = 1469598103934665603ull;
    key = fnv(key, fontId.data(), fontId.size());
    key = fnv(key, "\0", 1);
    key = fnv(key, text.data(), text.size());
    key = fnv(key, &boxW, sizeof boxW);
    key = fnv(key, &boxH, sizeof boxH);
    key = fnv(key, &wrap, sizeof wrap);
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second.text == text && it->second.fontId == fontId) return &it->second;
    if (it != texts_.end()) {
        glDeleteTextures(1, &it->second.texture);
        texts_.erase(it);
    }

    int size = 0;
    TTF_Font* font = fitFont(fontId, text, boxW, boxH, size);
    if (!font) return nullptr;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrap && lines == 1 ? renderWrapped(fontId, text, boxW, boxH, size) : nullptr;
    if (!surface)
        surface = lines > 1 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                            : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    SDL_Surface* rgba = toRgba(surface);
    TextImage entry;
    entry.fontId = fontId;
    entry.text = text;
    entry.boxW = boxW;
    entry.boxH = boxH;
    entry.lastUsed = frame_;
    if (rgba) {
        entry.texture = uploadRgba(rgba);
        entry.width = rgba->w;
        entry.height = rgba->h;
        SDL_FreeSurface(rgba);
    }
    return &texts_.emplace(key, std::move(entry)).first->second;
}

void UiRenderer::evictText() {
    std::erase_if(videos_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kTextKeepFrames) return false;
        glDeleteTextures(1, &kv.second.texture);
        return true;
    });
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::drawPicture(const Graphic& g, const std::vector<uint8_t>& bytes, const Rect& r) {
    uint64_t key = 1469598103934665603ull;
    const uint8_t* data = bytes.data();
    const size_t n = bytes.size();
    key = fnv(key, &data, sizeof data);
    key = fnv(key, &n, sizeof n);
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        unsigned tex = 0;
        if (SDL_Surface* rgba = decodePicture(bytes)) {
            tex = uploadRgba(rgba);
            SDL_FreeSurface(rgba);
        }
        it = pictures_.emplace(key, tex).first;  // 0: bytes that are no image draw nothing
    }
    if (it->second == 0) return;
    quad(r, g.color, 2.f, {0.f, 1.f, 1.f, 0.f}, it->second);
}

void UiRenderer::quad(const Rect& r, Vec4 c, float mode, Vec4 uv, unsigned texture) {
    if (c.a <= 0.f || r.width <= 0.f || r.height <= 0.f) return;
    useRun(mode > 0.f ? texture : 0, mode > 0.f || c.a < 1.f);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const Vertex a{x0, y0, uv.x, uv.y, c.r, c.g, c.b, c.a, mode};
    const Vertex b{x1, y0, uv.z, uv.y, c.r, c.g, c.b, c.a, mode};
    const Vertex cc{x1, y1, uv.z, uv.w, c.r, c.g, c.b, c.a, mode};
    const Vertex d{x0, y1, uv.x, uv.w, c.r, c.g, c.b, c.a, mode};
    vertices_.insert(vertices_.end(), {a, b, cc, a, cc, d});
}

void UiRenderer::triangle(Vec2 a, Vec2 b, Vec2 c, Vec4 col, unsigned texture, const Rect* uvRect) {
    useRun(texture, texture != 0 || col.a < 1.f);
    const float mode = texture ? 2.f : 0.f;
    // A textured triangle takes its picture's part from where it lies in `uvRect`.
    auto uv = [&](Vec2 p) {
        if (!uvRect || uvRect->width <= 0.f || uvRect->height <= 0.f) return Vec2(0.f, 0.f);
        return Vec2((p.x - uvRect->x) / uvRect->width, 1.f - (p.y - uvRect->y) / uvRect->height);
    };
    for (Vec2 p : {a, b, c}) {
        const Vec2 t = uv(p);
        vertices_.push_back({p.x, p.y, t.x, t.y, col.r, col.g, col.b, col.a, mode});
    }
}

// A pie from `centre`, starting at `startDeg` (0 = +x, 90 = up) and sweeping clockwise, cut
// by the rectangle's edges.
void UiRenderer::fillRadial(const Rect& r, Vec2 centre, float startDeg, float sweepDeg, Vec4 color, unsigned texture) {
    auto edgePoint = [&](float deg) {
        const Vec2 d{std::cos(glm::radians(deg)), std::sin(glm::radians(deg))};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
        return centre + d * std::max(t, 0.f);
    };
    const int steps = std::max(1, static_cast<int>(std::ceil(sweepDeg / 5.f)));
    Vec2 prev = edgePoint(startDeg);
    for (int i = 1; i <= steps; ++i) {
        const Vec2 next = edgePoint(startDeg - sweepDeg * static_cast<float>(i) / static_cast<float>(steps));
        triangle(centre, prev, next, color, texture, &r);
        prev = next;
    }
}

void UiRenderer::useRun(unsigned texture, bool blended) {
    Run& last = runs_.back();
    if (last.texture == texture && last.blended == blended && last.clip == clip_) return;
    if (last.first == vertices_.size()) last = {texture, blended, last.first, clip_};  // nothing drawn in it yet
    else runs_.push_back({texture, blended, vertices_.size(), clip_});
}

// One upload of the frame's vertices, then one draw per run of a texture: the buffer is never
// written while draws that read it are pending, which a software renderer would wait for.
void UiRenderer::flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vboCapacity_) vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (size_t i = 0; i < runs_.size(); ++i) {
        const size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : vertices_.size();
        if (end <= runs_[i].first) continue;
        // Opaque quads need no blend: the software renderer then only writes the colour.
        if (runs_[i].blended) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        if (const auto& c = runs_[i].clip) {
            glEnable(GL_SCISSOR_TEST);
            const auto x0 = static_cast<GLint>(std::floor(c->x)), y0 = static_cast<GLint>(std::floor(c->y));
            glScissor(x0, y0, static_cast<GLsizei>(std::ceil(c->x + c->width)) - x0,
                      static_cast<GLsizei>(std::ceil(c->y + c->height)) - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (runs_[i].texture == 0) {
            flat_->use();
        } else {
            textured_->use();
            glBindTexture(GL_TEXTURE_2D, runs_[i].texture);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runs_[i].first), static_cast<GLsizei>(end - runs_[i].first));
    }
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
    runs_.clear();
}

}  // namespace engine
