// The widget painter without a window: what it puts into ImGui's draw lists.
#include "platform/render/UiPainter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Vec2;

constexpr float kScale = 1.0f;
const Vec2 kFramebuffer{1280.0f, 720.0f};

class UiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(painter.init(kScale, error)) << error;
    }
    // A 100 x 40 image centred on the screen, turned by `degrees` about the screen's normal.
    ui::Image& image(float degrees, const char* sprite = "") {
        eng::SceneObject& object = world.createObject("Image");
        object.setLocalEulerAngles({0.0f, 0.0f, degrees});
        auto& made = object.addComponent<ui::Image>();
        made.rect = ui::RectLayout::anchored({0.5f, 0.5f}, size);
        made.sprite = sprite;
        return made;
    }
    // Every vertex painted, in layout pixels relative to the screen's centre (y up).
    std::vector<Vec2> paintedOffsets() {
        painter.paint(world, kFramebuffer, kScale, render::UiPointer{}, nullptr, 0.0);
        std::vector<Vec2> out;
        const ImDrawData& data = *painter.drawData();
        for (int l = 0; l < data.CmdListsCount; ++l) {
            for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer)
                out.push_back(Vec2(v.pos.x, kFramebuffer.y - v.pos.y) - kFramebuffer * 0.5f);
        }
        return out;
    }
    static bool hasVertexNear(const std::vector<Vec2>& vertices, Vec2 point, float tolerance) {
        for (const Vec2& v : vertices) {
            if (glm::distance(v, point) <= tolerance) return true;
        }
        return false;
    }

    Vec2 size{100.0f, 40.0f};
    eng::World world;
    render::UiPainter painter;
};

TEST_F(UiPainterTest, AnImageIsPaintedAsAQuadTurnedAboutItsCentre) {
    struct Case {
        float degrees;
        // Where the corner at the image's right-top goes, as a turn counter-clockwise shows it.
        Vec2 rightTop;
    };
    const Case cases[] = {{0.0f, {50.0f, 20.0f}},
                          {90.0f, {-20.0f, 50.0f}},
                          {180.0f, {-50.0f, -20.0f}},
                          {30.0f,
                           {50.0f * std::cos(0.5236f) - 20.0f * std::sin(0.5236f),
                            50.0f * std::sin(0.5236f) + 20.0f * std::cos(0.5236f)}}};
    for (const Case& c : cases) {
        world.destroy(world.find("Image"));
        world.step(0.0f);
        image(c.degrees);
        const std::vector<Vec2> vertices = paintedOffsets();
        ASSERT_EQ(vertices.size(), 4u) << c.degrees;
        // The four corners, each the turned one of the upright rectangle's.
        for (const Vec2 corner : {c.rightTop, -c.rightTop}) {
            EXPECT_TRUE(hasVertexNear(vertices, corner, 0.01f))
                << c.degrees << "°: " << corner.x << "," << corner.y;
        }
    }
}

TEST_F(UiPainterTest, TheWayArrowsTipFollowsItsTurn) {
    size = {72.0f, 72.0f};
    // Turned as the way indicator turns it: flipped to face the screen, then by the angle.
    struct Case {
        const char* where;
        float angle;
        Vec2 tip;
    };
    const Case cases[] = {{"ahead", 0.0f, {0.0f, 36.0f}},
                          {"to the right", 90.0f, {36.0f, 0.0f}},
                          {"behind", 180.0f, {0.0f, -36.0f}},
                          {"to the left", -90.0f, {-36.0f, 0.0f}}};
    for (const Case& c : cases) {
        world.destroy(world.find("Image"));
        world.step(0.0f);
        ui::Image& arrow = image(0.0f, "arrow");
        arrow.object().setLocalEulerAngles({0.0f, 180.0f, c.angle});
        const std::vector<Vec2> vertices = paintedOffsets();
        EXPECT_TRUE(hasVertexNear(vertices, c.tip, 1.5f)) << c.where;
        EXPECT_FALSE(hasVertexNear(vertices, -c.tip, 1.5f)) << c.where << ": the arrow's back has a tip too";
    }
}

// The mark of the chosen avatar is a ring round the face: drawn all the way round it, and
// leaving the face itself to be seen.
TEST_F(UiPainterTest, TheChosenAvatarsMarkIsARingRoundTheFace) {
    size = {146.0f, 146.0f};
    image(0.0f, "avatar_selected");
    const std::vector<Vec2> vertices = paintedOffsets();
    const float r = size.x * 0.5f;
    for (const Vec2 direction : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
        EXPECT_TRUE(hasVertexNear(vertices, direction * (r - 6.0f), 8.0f))
            << direction.x << "," << direction.y;
    // No triangle covers the middle of the face.
    const ImDrawData& data = *painter.drawData();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            Vec2 p[3];
            for (int k = 0; k < 3; ++k) {
                const ImVec2 v = list.VtxBuffer[list.IdxBuffer[i + k]].pos;
                p[k] = Vec2(v.x, kFramebuffer.y - v.y) - kFramebuffer * 0.5f;
            }
            const auto side = [](Vec2 a, Vec2 b, Vec2 q) {
                return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            };
            const float s0 = side(p[0], p[1], {0, 0}), s1 = side(p[1], p[2], {0, 0}),
                        s2 = side(p[2], p[0], {0, 0});
            const bool covers = (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
            EXPECT_FALSE(covers) << "a triangle covers the face";
        }
    }
}

// A phone of three device pixels per CSS pixel draws the widgets at 2.4 framebuffer pixels per
// layout pixel; every font size made for that would need a texture taller than a GPU takes, and
// 4096 pixels is what every phone's GPU takes.
TEST(UiPainterFonts, TheAtlasFitsATextureOnTheDensestScreens) {
    constexpr int kLargestTexture = 4096;
    for (const float scale : {1.0f, 1.625f, 2.4f, 3.0f}) {
        render::UiPainter painter;
        std::string error;
        ASSERT_TRUE(painter.init(scale, error)) << error;
        const render::FontPixels atlas = painter.fontPixels();
        EXPECT_LE(atlas.width, kLargestTexture) << "at " << scale;
        EXPECT_LE(atlas.height, kLargestTexture) << "at " << scale;
    }
}

} // namespace
