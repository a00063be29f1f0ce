#pragma once
// Draws the interface model over the scene: the elements listed in UiDrawables (each joins
// while shown), no search of the object tree. They are drawn in the order of root canvases in
// ascending sorting order (equal orders in scene order), inside each depth first in sibling
// order, a parent before its children, an object's elements in component order: the order
// the hit test assumes, so what is seen on top is what takes a press.
// Below a RectMask everything is cut to the mask's rectangle (a scissor per run of draws).
// Every element is drawn from its own screen rectangle (RectTransform::screenRect):
//   Image      its sprite's picture made by the build (Sprites/<id>.png: the drawn controls
//              and icons) tinted by its colour, else a flat-coloured quad; a Filled image only
//              its fill amount (horizontal from the left, vertical from the bottom, radial as a
//              sweep from the top)
//   Text       its string in its font, white glyphs tinted by its colour, centred, shrunk to
//              fit the rectangle
//   Picture    the downloaded image (PNG or JPEG only), decoded once
//   Slider, Scrollbar   a track and the fill or handle of their value
//   Toggle     an on/off mark; InputField its text (and the caret while it is edited)
//   UiParticle sparks bursting outward and fading while it plays (nothing once it ended)
//   VideoImage its player's current picture, fitted inside with its own proportions
//   ModelView  its model, by the scene renderer, inside the rectangle (what was drawn so far
//              is flushed first, so later elements cover it)
// A Selectable's state tints the Image on its object (not a list or a stick, which are
// dragged): darker while it cannot act, a little darker while pressed, a little lighter under
// the mouse. Edge markers (characters off screen) are drawn under the canvases.
//
// Lifetime: made and destroyed with the window's context current. Text images are cached by
// font, string and rectangle size and dropped when unused for a few seconds.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/HierarchyPath.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiDrawables.h"
#include "platform/window/EdgeMarker.h"
#include "platform/window/EdgeMarkerLayout.h"

struct SDL_Surface;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Engine;
class FontLibrary;
class GameObject;
class GlProgram;
class Graphic;
class Image;
class InputField;
class ModelView;
class Picture;
class SceneRenderer;
class Scrollbar;
class Selectable;
class Slider;
class Text;
class Toggle;
class UiParticle;
class VideoImage;

class UiRenderer {
public:
    explicit UiRenderer(FontLibrary& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void setHover(std::optional<Vec2> mouse) { hover_ = mouse; }
    // The renderer that draws the models of model views; without one they show nothing.
    void setModelRenderer(SceneRenderer* scene) { scene_ = scene; }
    void setEditing(const InputField* field, std::string_view text);

    void draw(Engine& engine, Vec2 size, std::span<const EdgeMarker> markers);
    size_t lastElementCount() const { return lastElements_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float mode;  // 0 flat, 1 alpha texture (text), 2 colour texture (picture)
    };
    struct TextImage {
        unsigned texture = 0;
        int width = 0, height = 0;
        std::string fontId, text;
        int boxW = 0, boxH = 0;
        int64_t lastUsed = 0;
    };

    // The drawing order of the listed elements (see placeElements), then the elements in it.
    struct Placed {
        const UiDrawables::Entry* entry;
        GameObject* object;
        const GameObject* canvas;  // the top-most active canvas above (or on) the object
        int order;                 // that canvas's sorting order
        HierarchyPath path;  // the object's, in paths_
        uint32_t component;        // the element's place among its object's components
    };
    void placeElements(Engine& engine);
    void drawMarkers(std::span<const EdgeMarker> markers);
    bool keepsMarkersOff(const UiDrawables::Entry& e, const Rect& r) const;
    void drawElements();
    void drawObject(size_t first, size_t end);
    void drawElement(const UiDrawables::Entry& e, const Rect& r, const Selectable* tint);
    // One per kind of element.
    void drawFlat(const Graphic& g, const Rect& r);
    void drawImageElement(const Image& img, const Rect& r, const Selectable* tint);
    void drawTextElement(const Text& text, const Rect& r);
    void drawPictureElement(const Picture& pic, const Rect& r);
    void drawVideo(const VideoImage& image, const Rect& r);
    void drawSlider(const Slider& slider, const Rect& r);
    void drawScrollbar(const Scrollbar& bar, const Rect& r);
    void drawToggle(const Toggle& toggle, const Rect& r);
    void drawInputField(const InputField& field, const Rect& r);
    void drawParticle(const UiParticle& p, const Rect& r);
    void drawModelView(const ModelView& view, const Rect& r);

    // `wrap`: lines broken at the box's width (an input field's answer), else only at '\n'.
    void drawText(const std::string& fontId, const std::string& text, const Rect& r, Vec4 color, bool wrap = false);
    void drawPicture(const Graphic& g, const std::vector<uint8_t>& bytes, const Rect& r);
    void drawMarker(const EdgeMarker& m, float scale);
    Vec4 stateTint(const Selectable& s, const Rect& r) const;

    // mode 0 flat (texture unused), 1 alpha of `texture` (text), 2 its colours (picture).
    void quad(const Rect& r, Vec4 color, float mode = 0.f, Vec4 uv = {0.f, 0.f, 1.f, 1.f}, unsigned texture = 0);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Vec4 color, unsigned texture = 0, const Rect* uvRect = nullptr);
    void fillRadial(const Rect& r, Vec2 centre, float startDeg, float sweepDeg, Vec4 color, unsigned texture = 0);
    void drawImage(const Image& img, const Rect& r, Vec4 color);
    // The build's picture of a sprite id, 0 when it has none (loaded once, kept).
    unsigned spriteTexture(const std::string& id);
    void useInterfaceState();
    void useRun(unsigned texture, bool blended);
    void flush();

    TextImage* textImage(const std::string& fontId, const std::string& text, int boxW, int boxH, bool wrap);
    SDL_Surface* renderWrapped(const std::string& fontId, const std::string& text, int boxW, int boxH, int oneLine);
    TTF_Font* fitFont(const std::string& fontId, const std::string& text, int boxW, int boxH, int& size);
    void evictText();

    FontLibrary& fonts_;
    std::unique_ptr<GlProgram> flat_, textured_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboCapacity_ = 0;
    int uFlatScreen_ = -1, uScreen_ = -1, uTex_ = -1;
    struct Run {
        unsigned texture;  // 0 = flat
        bool blended;
        size_t first;  // first vertex drawn with it
        std::optional<Rect> clip;  // the masks' scissor, in pixels
    };
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    // Kept from frame to frame, so a frame allocates nothing once they have grown.
    std::vector<Placed> placed_;
    std::vector<uint32_t> paths_;
    std::vector<GameObject*> chain_;
    std::vector<Rect> controls_;  // the shown controls' and readouts' rectangles, kept clear of markers
    std::vector<EdgeMarker> markers_;
    EdgeMarkerLayout markerLayout_;
    std::unordered_map<uint64_t, TextImage> texts_;
    std::unordered_map<uint64_t, unsigned> pictures_;
    std::unordered_map<std::string, unsigned> sprites_;
    struct VideoTexture {
        unsigned texture = 0;
        int width = 0, height = 0;
        uint64_t serial = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const VideoImage*, VideoTexture> videos_;
    std::optional<Vec2> hover_;
    std::optional<Rect> clip_;  // the clip of the masks above what is being drawn
    const InputField* editing_ = nullptr;
    std::string editText_;
    std::string editShown_;  // editText_ with the caret or its gap
    Engine* engine_ = nullptr;
    SceneRenderer* scene_ = nullptr;
    Vec2 size_{0.f, 0.f};
    int64_t frame_ = 0;
    double now_ = 0;
    size_t lastElements_ = 0;
};

}  // namespace engine
