/*
 * Draws small pictures by name, built from ImGui shapes, strokes and a text glyph. drawSprite() is
 * the way in: it tests the name against one group after another, hands the box to the matching
 * helper and tells by its result whether the name was known. The helpers place their parts as
 * fractions of the box or of a radius taken from it, so a picture scales with its box. Nothing is
 * kept between calls, and within a picture the order of calls matters, as later shapes cover
 * earlier ones.
 */
#include "platform/render/Sprites.h"

#include "platform/visual/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

namespace sp = visual::sprites;

// Scales red, green and blue by `factor`, stopping at full brightness, and the opacity by `alpha`.
// A factor of 0.8 turns a channel of 200 into 160.
ImU32 shade(ImU32 color, float factor, float alpha = 1.0f) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::min(1.0f, c.x * factor), std::min(1.0f, c.y * factor),
                                                 std::min(1.0f, c.z * factor), c.w * alpha));
}

// Takes a fraction for each axis, so (tx, ty) is a place in the box from a to b, with y running
// down. For a box from (10, 20) to (110, 70), the fractions 0.5 and 0.2 give (60, 30). Corners
// given in swapped order mirror the picture, which the downward arrows below rely on.
ImVec2 lerp(ImVec2 a, ImVec2 b, float tx, float ty) {
    return ImVec2(a.x + (b.x - a.x) * tx, a.y + (b.y - a.y) * ty);
}

// Faces: a skin tone, a hair colour and a shirt colour each.
struct AvatarLook {
    ImU32 skin, hair, shirt;
};
// The index wraps round the length of this table, so adding a row changes the face that higher
// numbers get: with six rows 7 is the second face, with seven it would be the first.
constexpr std::array<AvatarLook, 6> kAvatars{{
    {IM_COL32(241, 194, 155, 255), IM_COL32(92, 58, 33, 255), IM_COL32(66, 135, 245, 255)},
    {IM_COL32(198, 134, 92, 255), IM_COL32(30, 24, 20, 255), IM_COL32(237, 85, 101, 255)},
    {IM_COL32(255, 219, 180, 255), IM_COL32(235, 190, 80, 255), IM_COL32(76, 196, 120, 255)},
    {IM_COL32(141, 85, 36, 255), IM_COL32(20, 16, 14, 255), IM_COL32(250, 170, 50, 255)},
    {IM_COL32(234, 180, 140, 255), IM_COL32(170, 70, 40, 255), IM_COL32(150, 95, 220, 255)},
    {IM_COL32(224, 172, 105, 255), IM_COL32(120, 120, 120, 255), IM_COL32(40, 170, 190, 255)},
}};

void avatar(ImDrawList& l, int index, ImVec2 a, ImVec2 b) {
    const AvatarLook& look = kAvatars[static_cast<size_t>(index) % kAvatars.size()];
    const float w = b.x - a.x, h = b.y - a.y;
    // Half the shorter side, so the face stays round and centred in a box that is not square.
    const float r = std::min(w, h) * 0.5f;
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    // A bust: the shoulders are cut off at the picture's edge.
    l.PushClipRect(ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), true);
    l.AddCircleFilled(c, r, IM_COL32(255, 255, 255, 235), 40);
    // Centred almost on the lower edge of the picture and reaching to 1.64 r below the middle; the
    // clip rectangle cuts it at r.
    l.AddCircleFilled(ImVec2(c.x, c.y + r * 0.98f), r * 0.66f, look.shirt, 40);
    l.AddCircleFilled(ImVec2(c.x, c.y - r * 0.12f), r * 0.42f, look.skin, 36);
    // Angles are in radians and grow clockwise on screen, so 3.4 to 6.03 runs over the top of the
    // head. Filling the arc closes it with a straight edge about 0.32 r above the middle, which
    // leaves the eyes at 0.12 r free.
    l.PathArcTo(ImVec2(c.x, c.y - r * 0.2f), r * 0.46f, 3.4f, 6.03f, 20);
    l.PathFillConvex(look.hair);
    l.AddCircleFilled(ImVec2(c.x - r * 0.15f, c.y - r * 0.12f), r * 0.05f, IM_COL32(40, 30, 30, 255));
    l.AddCircleFilled(ImVec2(c.x + r * 0.15f, c.y - r * 0.12f), r * 0.05f, IM_COL32(40, 30, 30, 255));
    // The same angles below the centre, 0.4 to 2.74, bend the line into a smile.
    l.PathArcTo(ImVec2(c.x, c.y - r * 0.02f), r * 0.16f, 0.4f, 2.74f, 12);
    l.PathStroke(IM_COL32(150, 60, 60, 255), 0, std::max(1.0f, r * 0.04f));
    l.PopClipRect();
    l.AddCircle(c, r, IM_COL32(0, 0, 0, 60), 40, std::max(1.0f, r * 0.04f));
}

// Draws a ring with a ticked badge and leaves the middle open, so that it can lie over a picture
// already drawn in the same box.
void chosenRing(ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 color) {
    const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float thickness = std::max(2.0f, r * 0.09f);
    // A stroke is centred on its radius, so half the thickness is taken off to keep it within the
    // box: r = 50 gives a thickness of 4.5 and a radius of 47.75.
    l.AddCircle(c, r - thickness * 0.5f, color, 48, thickness);
    // The badge sits on the ring, up and to the right.
    const float badge = r * 0.3f;
    // 0.7071 is the cosine and sine of 45 degrees, which puts the badge's centre at distance r
    // from the middle.
    const ImVec2 at(c.x + r * 0.7071f, c.y - r * 0.7071f);
    l.AddCircleFilled(at, badge, color, 24);
    l.PathLineTo(ImVec2(at.x - badge * 0.5f, at.y));
    l.PathLineTo(ImVec2(at.x - badge * 0.12f, at.y + badge * 0.4f));
    l.PathLineTo(ImVec2(at.x + badge * 0.5f, at.y - badge * 0.38f));
    l.PathStroke(IM_COL32_WHITE, 0, std::max(1.5f, badge * 0.22f));
}

void coin(ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 color) {
    const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    // Plain opaque white counts as "no tint" and gives the gold; any other colour, even a
    // translucent white, becomes the coin's own. The rim and the sign are darker shades of
    // whichever it is.
    const ImU32 gold = (color == IM_COL32_WHITE) ? IM_COL32(255, 196, 40, 255) : color;
    l.AddCircleFilled(c, r, shade(gold, 0.8f), 32);
    l.AddCircleFilled(c, r * 0.82f, gold, 32);
    // Text is placed by its top left corner, so the offsets move the sign back by roughly half its
    // size to centre it.
    l.AddText(nullptr, r * 1.2f, ImVec2(c.x - r * 0.34f, c.y - r * 0.62f), shade(gold, 0.6f), "$");
}

// The tip lies on a's edge and the shaft ends on b's, so passing a box with its y values swapped
// makes the arrow point down. Head and shaft overlap between 0.5 and 0.55, which leaves no gap.
void arrow(ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 color) {
    const ImVec2 tip = lerp(a, b, 0.5f, 0.0f);
    l.AddTriangleFilled(tip, lerp(a, b, 1.0f, 0.55f), lerp(a, b, 0.0f, 0.55f), color);
    l.AddRectFilled(lerp(a, b, 0.32f, 0.5f), lerp(a, b, 0.68f, 1.0f), color);
}

// The triangle tapers to the middle of the box's lower edge, so that is the spot the picture
// points at. The disc goes on top of it and hides the triangle's flat upper side.
void marker(ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 color) {
    const float r = (b.x - a.x) * 0.42f;
    const ImVec2 c = lerp(a, b, 0.5f, 0.36f);
    l.AddTriangleFilled(lerp(a, b, 0.16f, 0.45f), lerp(a, b, 0.84f, 0.45f), lerp(a, b, 0.5f, 1.0f), color);
    l.AddCircleFilled(c, r, color, 28);
    l.AddCircleFilled(c, r * 0.45f, IM_COL32(255, 255, 255, 230), 20);
}

void star(ImDrawList& l, ImVec2 a, ImVec2 b, ImU32 color) {
    const ImVec2 c = lerp(a, b, 0.5f, 0.52f);
    const float r = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    for (int i = 0; i < 5; ++i) {
        // Starts straight up (minus a quarter turn) and goes on by a fifth of a turn, 1.2566
        // radians, for each point.
        const float t0 = -1.5708f + static_cast<float>(i) * 1.2566f;
        const ImVec2 outer(c.x + std::cos(t0) * r, c.y + std::sin(t0) * r);
        // The notches lie a tenth of a turn to either side at 0.42 of the radius, so neighbouring
        // points meet there. Each point is two triangles from the centre, because the star's
        // outline is not convex and cannot be filled as one convex path.
        const ImVec2 left(c.x + std::cos(t0 - 0.628f) * r * 0.42f, c.y + std::sin(t0 - 0.628f) * r * 0.42f);
        const ImVec2 right(c.x + std::cos(t0 + 0.628f) * r * 0.42f, c.y + std::sin(t0 + 0.628f) * r * 0.42f);
        l.AddTriangleFilled(outer, right, c, color);
        l.AddTriangleFilled(outer, c, left, color);
    }
}

// Draws the picture for a name from the list that drawSprite() checks, and nothing for other
// names. The last few pictures have fixed, opaque colours and take no notice of `color`.
void icon(ImDrawList& l, std::string_view name, ImVec2 a, ImVec2 b, ImU32 color) {
    // The base line width and corner rounding: 9% of the shorter side, so 3.6 for a 40 pixel box,
    // and never under one pixel.
    const float w = std::max(1.0f, std::min(b.x - a.x, b.y - a.y) * 0.09f);
    if (name == sp::kCheck) {
        l.PathLineTo(lerp(a, b, 0.2f, 0.55f));
        l.PathLineTo(lerp(a, b, 0.42f, 0.78f));
        l.PathLineTo(lerp(a, b, 0.82f, 0.25f));
        l.PathStroke(color, 0, w * 1.4f);
    } else if (name == sp::kCross) {
        l.AddLine(lerp(a, b, 0.22f, 0.22f), lerp(a, b, 0.78f, 0.78f), color, w * 1.4f);
        l.AddLine(lerp(a, b, 0.78f, 0.22f), lerp(a, b, 0.22f, 0.78f), color, w * 1.4f);
    } else if (name == sp::kPause) {
        l.AddRectFilled(lerp(a, b, 0.28f, 0.2f), lerp(a, b, 0.44f, 0.8f), color, w);
        l.AddRectFilled(lerp(a, b, 0.56f, 0.2f), lerp(a, b, 0.72f, 0.8f), color, w);
    } else if (name == sp::kPlay) {
        l.AddTriangleFilled(lerp(a, b, 0.3f, 0.18f), lerp(a, b, 0.82f, 0.5f), lerp(a, b, 0.3f, 0.82f), color);
    } else if (name == sp::kHand) {
        l.AddRectFilled(lerp(a, b, 0.3f, 0.45f), lerp(a, b, 0.72f, 0.85f), color, w * 2.0f);
        for (int i = 0; i < 4; ++i) {
            const float x = 0.3f + 0.105f * static_cast<float>(i);
            // The two outer bars start 0.08 lower than the inner ones. All four run down to 0.55,
            // past the top of the block at 0.45, so they join it.
            l.AddRectFilled(lerp(a, b, x, 0.15f + (i == 0 || i == 3 ? 0.08f : 0.0f)),
                            lerp(a, b, x + 0.085f, 0.55f), color, w);
        }
        l.AddRectFilled(lerp(a, b, 0.16f, 0.5f), lerp(a, b, 0.34f, 0.62f), color, w);
    } else if (name == sp::kDrop) {
        arrow(l, lerp(a, b, 0.22f, 0.7f), lerp(a, b, 0.78f, 0.1f), color); // upside down: points down
        l.AddRectFilled(lerp(a, b, 0.15f, 0.82f), lerp(a, b, 0.85f, 0.9f), color);
    } else if (name == sp::kPlace) {
        l.AddRectFilled(lerp(a, b, 0.15f, 0.6f), lerp(a, b, 0.85f, 0.68f), color);
        l.AddRectFilled(lerp(a, b, 0.3f, 0.3f), lerp(a, b, 0.46f, 0.6f), color, w);
        l.AddRectFilled(lerp(a, b, 0.54f, 0.22f), lerp(a, b, 0.7f, 0.6f), color, w);
        l.AddRectFilled(lerp(a, b, 0.15f, 0.68f), lerp(a, b, 0.22f, 0.85f), color);
        l.AddRectFilled(lerp(a, b, 0.78f, 0.68f), lerp(a, b, 0.85f, 0.85f), color);
    } else if (name == sp::kRun) {
        l.AddCircleFilled(lerp(a, b, 0.6f, 0.18f), (b.x - a.x) * 0.09f, color, 16);
        // The strokes share end points, such as (0.45, 0.58) where the trunk meets both legs; move
        // one and the others that meet there have to follow.
        l.AddLine(lerp(a, b, 0.55f, 0.3f), lerp(a, b, 0.45f, 0.58f), color, w * 1.3f);
        l.AddLine(lerp(a, b, 0.45f, 0.58f), lerp(a, b, 0.65f, 0.72f), color, w * 1.1f);
        l.AddLine(lerp(a, b, 0.65f, 0.72f), lerp(a, b, 0.6f, 0.9f), color, w * 1.1f);
        l.AddLine(lerp(a, b, 0.45f, 0.58f), lerp(a, b, 0.3f, 0.85f), color, w * 1.1f);
        l.AddLine(lerp(a, b, 0.53f, 0.36f), lerp(a, b, 0.75f, 0.45f), color, w);
        l.AddLine(lerp(a, b, 0.53f, 0.36f), lerp(a, b, 0.32f, 0.42f), color, w);
    } else if (name == sp::kJump) {
        arrow(l, lerp(a, b, 0.22f, 0.12f), lerp(a, b, 0.78f, 0.72f), color);
        l.AddRectFilled(lerp(a, b, 0.15f, 0.8f), lerp(a, b, 0.85f, 0.88f), color);
    } else if (name == sp::kMission) {
        l.AddRectFilled(lerp(a, b, 0.25f, 0.15f), lerp(a, b, 0.75f, 0.85f), color, w);
        for (int i = 0; i < 3; ++i) {
            const float y = 0.32f + 0.18f * static_cast<float>(i);
            // The bars start at 0.32, 0.50 and 0.68, the last ending at 0.74, inside the sheet's
            // lower edge at 0.85.
            l.AddRectFilled(lerp(a, b, 0.33f, y), lerp(a, b, 0.67f, y + 0.06f), shade(color, 0.45f));
        }
    } else if (name == sp::kWay) {
        l.AddCircle(lerp(a, b, 0.5f, 0.5f), (b.x - a.x) * 0.36f, color, 28, w);
        l.AddTriangleFilled(lerp(a, b, 0.5f, 0.2f), lerp(a, b, 0.62f, 0.55f), lerp(a, b, 0.38f, 0.55f),
                            color);
        // The two needles overlap between 0.45 and 0.55, and the darker one, drawn second, covers
        // the middle.
        l.AddTriangleFilled(lerp(a, b, 0.5f, 0.8f), lerp(a, b, 0.38f, 0.45f), lerp(a, b, 0.62f, 0.45f),
                            shade(color, 0.5f));
    } else if (name == sp::kCart) {
        l.AddLine(lerp(a, b, 0.1f, 0.2f), lerp(a, b, 0.25f, 0.2f), color, w);
        l.AddQuadFilled(lerp(a, b, 0.25f, 0.3f), lerp(a, b, 0.9f, 0.3f), lerp(a, b, 0.8f, 0.65f),
                        lerp(a, b, 0.32f, 0.65f), color);
        l.AddCircleFilled(lerp(a, b, 0.38f, 0.8f), (b.x - a.x) * 0.07f, color, 12);
        l.AddCircleFilled(lerp(a, b, 0.75f, 0.8f), (b.x - a.x) * 0.07f, color, 12);
    } else if (name == sp::kLaptop) {
        l.AddRectFilled(lerp(a, b, 0.2f, 0.2f), lerp(a, b, 0.8f, 0.65f), color, w);
        l.AddRectFilled(lerp(a, b, 0.25f, 0.25f), lerp(a, b, 0.75f, 0.6f), shade(color, 0.4f));
        l.AddRectFilled(lerp(a, b, 0.1f, 0.68f), lerp(a, b, 0.9f, 0.76f), color, w);
    } else if (name == sp::kSodaCan) {
        l.AddRectFilled(lerp(a, b, 0.3f, 0.12f), lerp(a, b, 0.7f, 0.88f), IM_COL32(220, 40, 50, 255),
                        w * 2.0f);
        l.AddRectFilled(lerp(a, b, 0.3f, 0.4f), lerp(a, b, 0.7f, 0.55f), IM_COL32(255, 255, 255, 255));
        l.AddRectFilled(lerp(a, b, 0.34f, 0.08f), lerp(a, b, 0.66f, 0.14f), IM_COL32(190, 190, 200, 255));
    } else if (name == sp::kMilk) {
        l.AddRectFilled(lerp(a, b, 0.28f, 0.3f), lerp(a, b, 0.72f, 0.9f), IM_COL32(250, 250, 250, 255), w);
        l.AddTriangleFilled(lerp(a, b, 0.28f, 0.3f), lerp(a, b, 0.5f, 0.1f), lerp(a, b, 0.72f, 0.3f),
                            IM_COL32(60, 130, 230, 255));
        l.AddRectFilled(lerp(a, b, 0.28f, 0.5f), lerp(a, b, 0.72f, 0.65f), IM_COL32(60, 130, 230, 255));
    } else if (name == sp::kCrackers) {
        l.AddRectFilled(lerp(a, b, 0.18f, 0.2f), lerp(a, b, 0.82f, 0.8f), IM_COL32(245, 170, 40, 255), w);
        l.AddRectFilled(lerp(a, b, 0.28f, 0.35f), lerp(a, b, 0.72f, 0.65f), IM_COL32(250, 220, 140, 255), w);
    } else if (name == sp::kBanknote) {
        l.AddRectFilled(lerp(a, b, 0.05f, 0.25f), lerp(a, b, 0.95f, 0.75f), IM_COL32(110, 190, 110, 255), w);
        l.AddCircle(lerp(a, b, 0.5f, 0.5f), (b.y - a.y) * 0.16f, IM_COL32(40, 110, 50, 255), 20, w);
    } else {
        return;
    }
}

} // namespace

// Draws into the box from min to max and returns true, or returns false with nothing drawn when
// the name is empty or unknown, so the caller can do something else instead.
bool drawSprite(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color) {
    if (name.empty()) return false;
    if (name == sp::kRounded) {
        list.AddRectFilled(min, max, color, std::min(max.x - min.x, max.y - min.y) * 0.22f);
        return true;
    }
    if (name == sp::kCircle) {
        const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
        list.AddCircleFilled(ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f), r, color, 40);
        return true;
    }
    if (name == sp::kCoin) {
        coin(list, min, max, color);
        return true;
    }
    if (name == sp::kArrow) {
        arrow(list, min, max, color);
        return true;
    }
    if (name == sp::kHintTap || name == sp::kHintOpenDoor || name == sp::kHintDropBox) {
        // A round badge with the hint's picture.
        const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
        const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
        list.AddCircleFilled(c, r, IM_COL32(20, 30, 50, 200), 36);
        list.AddCircle(c, r, color, 36, std::max(1.0f, r * 0.06f));
        // The picture's square has a half side of 0.6 r, so its corners are about 0.85 r from the
        // centre, inside the badge.
        const ImVec2 a(c.x - r * 0.6f, c.y - r * 0.6f), b(c.x + r * 0.6f, c.y + r * 0.6f);
        if (name == sp::kHintTap) {
            icon(list, sp::kHand, a, b, color);
            list.AddCircle(lerp(a, b, 0.45f, 0.12f), r * 0.18f, color, 20, std::max(1.0f, r * 0.05f));
        } else if (name == sp::kHintOpenDoor) {
            list.AddRect(lerp(a, b, 0.25f, 0.05f), lerp(a, b, 0.75f, 0.95f), color, 0.0f, 0,
                         std::max(1.0f, r * 0.07f));
            // The left edge keeps the frame's full height while the free edge sits lower, from
            // 0.18 to 0.98, which makes the panel look swung open.
            list.AddQuadFilled(lerp(a, b, 0.25f, 0.05f), lerp(a, b, 0.6f, 0.18f), lerp(a, b, 0.6f, 0.98f),
                               lerp(a, b, 0.25f, 0.95f), color);
        } else {
            list.AddRectFilled(lerp(a, b, 0.15f, 0.5f), lerp(a, b, 0.85f, 0.95f), shade(color, 0.75f),
                               r * 0.05f);
            // Swapped y values again: the tip is at 0.4, just above the box that begins at 0.5.
            arrow(list, lerp(a, b, 0.3f, 0.4f), lerp(a, b, 0.7f, 0.0f), color);
        }
        return true;
    }
    if (name == sp::kMarker || name == sp::kDestination) {
        marker(list, min, max, color);
        return true;
    }
    if (name == sp::kStar) {
        star(list, min, max, color);
        return true;
    }
    // Tested ahead of the prefix: a name that begins with the prefix but goes on in letters would
    // fail the digit check below.
    if (name == sp::kAvatarSelected) {
        chosenRing(list, min, max, color);
        return true;
    }
    if (name.substr(0, sp::kAvatarPrefix.size()) == sp::kAvatarPrefix) {
        std::string_view digits = name.substr(sp::kAvatarPrefix.size());
        // One underscore between prefix and number may be there or not, so "_3" and "3" after the
        // prefix give the same face. A second underscore fails as a non-digit.
        if (!digits.empty() && digits.front() == '_') digits.remove_prefix(1);
        // The bare prefix names no face.
        if (digits.empty()) return false;
        int index = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            // Builds the number from the left: "12" goes 0, 1, 12, and avatar() then wraps 12 to
            // the first face.
            index = index * 10 + (c - '0');
        }
        avatar(list, index, min, max);
        return true;
    }
    const ImVec2 a = min, b = max;
    static constexpr std::array<std::string_view, 14> kIcons{
        sp::kCheck, sp::kCross, sp::kPause,   sp::kPlay, sp::kHand, sp::kDrop,   sp::kPlace,
        sp::kRun,   sp::kJump,  sp::kMission, sp::kWay,  sp::kCart, sp::kLaptop, sp::kSodaCan};
    // icon() returns nothing, so the names are checked here and must match its branches. A branch
    // missing from this check is never reached, and a name without a branch would report true with
    // nothing drawn.
    const bool known = std::find(kIcons.begin(), kIcons.end(), name) != kIcons.end() || name == sp::kMilk ||
                       name == sp::kCrackers || name == sp::kBanknote;
    if (!known) return false;
    icon(list, name, a, b, color);
    return true;
}

} // namespace render
