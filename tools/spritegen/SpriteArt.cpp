#include "SpriteArt.h"

#include <cmath>
#include <functional>
#include <utility>

namespace spritegen {

namespace {

constexpr P kMid{0.5f, 0.5f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr float kPi = 3.14159265f;

// A round button: a coloured disk with a light rim, the glyph painted over it.
void roundButton(SpriteCanvas& c, Color fill) {
    c.paint([](P p) { return circle(p, kMid, 0.47f); }, fill);
    c.paint([](P p) { return ring(p, kMid, 0.445f, 0.04f); }, {1.f, 1.f, 1.f, 0.85f});
}

void stick(SpriteCanvas& c) {
    c.paint([](P p) { return circle(p, kMid, 0.47f); }, {1.f, 1.f, 1.f, 0.16f});
    c.paint([](P p) { return ring(p, kMid, 0.45f, 0.03f); }, {1.f, 1.f, 1.f, 0.85f});
    // Four small arrow heads inside the ring: the ways the knob moves.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.5f;
        const P d{std::cos(a), std::sin(a)}, s{-d.y, d.x};
        const P tip{0.5f + d.x * 0.40f, 0.5f + d.y * 0.40f};
        const P base{0.5f + d.x * 0.34f, 0.5f + d.y * 0.34f};
        std::vector<P> tri = {tip, {base.x + s.x * 0.05f, base.y + s.y * 0.05f}, {base.x - s.x * 0.05f, base.y - s.y * 0.05f}};
        c.paint([tri](P p) { return polygon(p, tri); }, {1.f, 1.f, 1.f, 0.6f});
    }
}

void knob(SpriteCanvas& c) {
    c.paint([](P p) { return circle(p, kMid, 0.47f); }, {0.92f, 0.94f, 0.97f, 0.95f});
    c.paint([](P p) { return ring(p, kMid, 0.36f, 0.03f); }, {0.65f, 0.70f, 0.78f, 0.8f});
}

// Fire: a crosshair.
void fireButton(SpriteCanvas& c) {
    roundButton(c, {0.93f, 0.36f, 0.22f, 0.92f});
    c.paint([](P p) { return ring(p, kMid, 0.2f, 0.05f); }, kWhite);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.5f;
        const P d{std::cos(a), std::sin(a)};
        c.paint([d](P p) { return segment(p, {0.5f + d.x * 0.12f, 0.5f + d.y * 0.12f}, {0.5f + d.x * 0.32f, 0.5f + d.y * 0.32f}, 0.025f); },
                kWhite);
    }
    c.paint([](P p) { return circle(p, kMid, 0.04f); }, kWhite);
}

// Power-up: a lightning bolt.
void powerUpButton(SpriteCanvas& c) {
    roundButton(c, {0.22f, 0.56f, 0.98f, 0.92f});
    const std::vector<P> bolt = {{0.56f, 0.16f}, {0.32f, 0.54f}, {0.48f, 0.54f}, {0.42f, 0.84f}, {0.68f, 0.44f}, {0.52f, 0.44f}};
    c.paint([bolt](P p) { return polygon(p, bolt); }, kWhite);
}

void coolTime(SpriteCanvas& c) {
    c.paint([](P p) { return circle(p, kMid, 0.47f); }, {0.f, 0.f, 0.f, 1.f});
}

void closeButton(SpriteCanvas& c) {
    roundButton(c, {0.84f, 0.24f, 0.24f, 1.f});
    c.paint([](P p) { return segment(p, {0.33f, 0.33f}, {0.67f, 0.67f}, 0.055f); }, kWhite);
    c.paint([](P p) { return segment(p, {0.67f, 0.33f}, {0.33f, 0.67f}, 0.055f); }, kWhite);
}

// Pause: two upright bars on a slate disk (it sits on the playfield's green among the
// counters, so it is dark where the fire and power-up buttons are bright).
void pauseButton(SpriteCanvas& c) {
    roundButton(c, {0.20f, 0.23f, 0.32f, 0.92f});
    for (float x : {0.40f, 0.60f}) c.paint([x](P p) { return segment(p, {x, 0.32f}, {x, 0.68f}, 0.055f); }, kWhite);
}

// Settings: a cog on a slate disk.
void optionButton(SpriteCanvas& c) {
    roundButton(c, {0.20f, 0.23f, 0.32f, 0.92f});
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi * 0.25f;
        const P d{std::cos(a), std::sin(a)};
        c.paint([d](P p) { return segment(p, {0.5f + d.x * 0.2f, 0.5f + d.y * 0.2f}, {0.5f + d.x * 0.3f, 0.5f + d.y * 0.3f}, 0.05f); },
                kWhite);
    }
    c.paint([](P p) { return ring(p, kMid, 0.24f, 0.1f); }, kWhite);
}

// The character list's arrows: drawn on a square canvas, shown on a bar three times as tall
// as wide, so the arrow head is painted flat (it stands upright once stretched).
void listArrow(SpriteCanvas& c, float pointing) {
    const std::vector<P> bar = {{0.04f, 0.02f}, {0.96f, 0.02f}, {0.96f, 0.98f}, {0.04f, 0.98f}};
    c.paint([bar](P p) { return polygon(p, bar); }, {0.35f, 0.40f, 0.50f, 1.f});
    const std::vector<P> head = {{0.5f + pointing * 0.2f, 0.5f}, {0.5f - pointing * 0.16f, 0.40f}, {0.5f - pointing * 0.16f, 0.60f}};
    c.paint([head](P p) { return polygon(p, head); }, kWhite);
}
void arrowLeft(SpriteCanvas& c) { listArrow(c, -1.f); }
void arrowRight(SpriteCanvas& c) { listArrow(c, 1.f); }

void coin(SpriteCanvas& c) {
    c.paint([](P p) { return ring(p, kMid, 0.4f, 0.07f); }, kWhite);
    c.paint([](P p) { return circle(p, kMid, 0.28f); }, {1.f, 1.f, 1.f, 0.85f});
}

// The counters' and prices' icons (white, tinted by the element): a star, a cut gem, crossed
// swords for kills.
void star(SpriteCanvas& c) {
    std::vector<P> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi * 0.5f + static_cast<float>(i) * kPi / 5.f;
        const float r = (i % 2 == 0) ? 0.47f : 0.2f;
        pts.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    c.paint([pts](P p) { return polygon(p, pts); }, kWhite);
}

void gem(SpriteCanvas& c) {
    const std::vector<P> outline = {{0.14f, 0.38f}, {0.32f, 0.16f}, {0.68f, 0.16f}, {0.86f, 0.38f}, {0.5f, 0.86f}};
    c.paint([outline](P p) { return polygon(p, outline); }, kWhite);
    const Color facet{0.72f, 0.72f, 0.72f, 1.f};
    c.paint([](P p) { return segment(p, {0.16f, 0.38f}, {0.84f, 0.38f}, 0.025f); }, facet);
    c.paint([](P p) { return segment(p, {0.38f, 0.38f}, {0.5f, 0.82f}, 0.02f); }, facet);
    c.paint([](P p) { return segment(p, {0.62f, 0.38f}, {0.5f, 0.82f}, 0.02f); }, facet);
}

void crossedSwords(SpriteCanvas& c) {
    for (float side : {-1.f, 1.f}) {
        const P tip{0.5f - side * 0.34f, 0.14f}, hilt{0.5f + side * 0.26f, 0.78f};
        c.paint([tip, hilt](P p) { return segment(p, tip, hilt, 0.055f); }, kWhite);
        // The guard across the blade near the hilt, and the grip's end.
        const P d{hilt.x - tip.x, hilt.y - tip.y};
        const P g{tip.x + d.x * 0.78f, tip.y + d.y * 0.78f};
        const P n{-d.y * 0.22f, d.x * 0.22f};
        c.paint([g, n](P p) { return segment(p, {g.x - n.x, g.y - n.y}, {g.x + n.x, g.y + n.y}, 0.045f); }, kWhite);
        c.paint([hilt](P p) { return circle(p, hilt, 0.07f); }, kWhite);
    }
}

// Dash: two chevrons pointing ahead.
void dash(SpriteCanvas& c) {
    for (float x : {0.30f, 0.52f})
        for (float dy : {-0.2f, 0.2f})
            c.paint([x, dy](P p) { return segment(p, {x, 0.5f + dy}, {x + 0.18f, 0.5f}, 0.055f); }, kWhite);
}

void heal(SpriteCanvas& c) {
    c.paint([](P p) { return segment(p, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.1f); }, kWhite);
    c.paint([](P p) { return segment(p, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.1f); }, kWhite);
}

// The two giant forms: a horned head and three claw marks.
void hornedHead(SpriteCanvas& c) {
    c.paint([](P p) { return circle(p, {0.5f, 0.58f}, 0.27f); }, kWhite);
    const std::vector<P> left = {{0.28f, 0.45f}, {0.16f, 0.12f}, {0.40f, 0.36f}};
    const std::vector<P> right = {{0.72f, 0.45f}, {0.84f, 0.12f}, {0.60f, 0.36f}};
    c.paint([left](P p) { return polygon(p, left); }, kWhite);
    c.paint([right](P p) { return polygon(p, right); }, kWhite);
}

void claws(SpriteCanvas& c) {
    for (float x : {0.28f, 0.48f, 0.68f})
        c.paint([x](P p) { return segment(p, {x + 0.08f, 0.18f}, {x - 0.06f, 0.82f}, 0.05f); }, kWhite);
}

// Loading: a ring of dots fading round it, as a spinner reads (the overlay showed a white
// square without it).
void spinner(SpriteCanvas& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 0.5f - static_cast<float>(i) * kPi * 0.25f;
        const P at{0.5f + std::cos(a) * 0.36f, 0.5f - std::sin(a) * 0.36f};
        c.paint([at](P p) { return circle(p, at, 0.085f); }, {1.f, 1.f, 1.f, 1.f - 0.11f * static_cast<float>(i)});
    }
}

struct Art {
    std::string_view id;
    int size;
    void (*paint)(SpriteCanvas&);
};

constexpr Art kArt[] = {
    {"UI/TouchKit/Stick", 256, stick},
    {"UI/TouchKit/Knob", 128, knob},
    {"UI/TouchKit/ButtonA", 192, fireButton},
    {"UI/TouchKit/ButtonB", 128, powerUpButton},
    {"UI/TouchKit/CoolTime", 192, coolTime},
    {"UI/Common/Btn_Close", 64, closeButton},
    {"UI/Common/Loading_Spinner", 128, spinner},
    {"UI/InGame/Btn_Pause", 96, pauseButton},
    {"UI/MainMenu/Btn_Option", 96, optionButton},
    {"UI/Common/Btn_ArrowLeft", 96, arrowLeft},
    {"UI/Common/Btn_ArrowRight", 96, arrowRight},
    {"UI/Icons/Item_ETC_Gold", 64, coin},
    {"UI/Icons/Item_ETC_Diamond", 64, gem},
    {"UI/Icons/StarPoint", 64, star},
    {"UI/InGame/Icon_Star", 64, star},
    {"UI/InGame/Icon_Kill", 64, crossedSwords},
    {"UI/ItemRoulette/Icon_Gold", 64, coin},
    {"UI/ItemRoulette/Icon_Dash", 64, dash},
    {"UI/ItemRoulette/Icon_HealKit", 64, heal},
    {"UI/ItemRoulette/Icon_Gorvash", 64, hornedHead},
    {"UI/ItemRoulette/Icon_Drakmor", 64, claws},
};

}  // namespace

std::vector<std::string_view> spriteIds() {
    std::vector<std::string_view> out;
    for (const Art& a : kArt) out.push_back(a.id);
    return out;
}

std::optional<SpriteCanvas> paintSprite(std::string_view id) {
    for (const Art& a : kArt)
        if (a.id == id) {
            SpriteCanvas c(a.size);
            a.paint(c);
            return c;
        }
    return std::nullopt;
}

}  // namespace spritegen
