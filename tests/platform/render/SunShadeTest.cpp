// Which boxes and planes the cheaper shader may light: only where every face the camera sees
// turns from the sun, else a lit face would lose its sunlight, highlight and shadow.
#include "platform/render/SunShade.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using visual::Shape;

// The sun shines down and towards +z.
const eng::Vec3 kSun = glm::normalize(eng::Vec3(0.0f, -1.0f, 1.0f));

render::Instance placed(eng::Vec3 centre, eng::Vec3 size, float turnDegrees = 0.0f) {
    render::Instance instance;
    instance.model = glm::scale(glm::rotate(glm::translate(eng::Mat4(1.0f), centre),
                                            glm::radians(turnDegrees), eng::Vec3(0.0f, 1.0f, 0.0f)),
                                size);
    return instance;
}

struct Case {
    const char* name;
    Shape shape;
    render::Instance instance;
    eng::Vec3 camera;
    bool inShade;
};

class SunShadeTest : public ::testing::TestWithParam<Case> {};

TEST_P(SunShadeTest, OnlyFacesTurnedFromTheSunAreSeen) {
    const Case& c = GetParam();
    EXPECT_EQ(render::seenOnlyInShade(c.shape, c.instance, c.camera, kSun), c.inShade);
}

// A wall across z at z = 5, 0.2 thick: the sun, shining towards +z, falls on its -z side.
const render::Instance kWall = placed({0.0f, 1.5f, 5.0f}, {8.0f, 3.0f, 0.2f});

// The camera behind the wall (z = 10) sees its shaded side; in front (z = 0), its sunny one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SunShadeTest,
    ::testing::Values(Case{"WallsShadedSide", Shape::Box, kWall, {0.0f, 1.5f, 10.0f}, true},
                      Case{"WallsSunnySide", Shape::Box, kWall, {0.0f, 1.5f, 0.0f}, false},
                      // From above, the wall's top is seen too, and the sun falls on it.
                      Case{"WallFromAboveSeesItsTop", Shape::Box, kWall, {0.0f, 6.0f, 10.0f}, false},
                      // From beside its end, the end is seen: edge-on to this sun, it counts as lit.
                      Case{"WallFromBesideItsEnd", Shape::Box, kWall, {9.0f, 1.5f, 10.0f}, false},
                      Case{"CeilingFromBelow",
                           Shape::Plane,
                           placed({0.0f, 3.0f, 0.0f}, {10.0f, 1.0f, 10.0f}),
                           {0.0f, 1.7f, 0.0f},
                           true},
                      Case{"FloorFromAbove",
                           Shape::Plane,
                           placed({0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f}),
                           {0.0f, 1.7f, 0.0f},
                           false},
                      // Turned half round, its axes point the other way: its shaded side still, by where the
                      // face points, not by the signs of its axes.
                      Case{"TurnedWall",
                           Shape::Box,
                           placed({0.0f, 1.5f, 5.0f}, {8.0f, 3.0f, 0.2f}, 180.0f),
                           {0.0f, 1.5f, 10.0f},
                           true},
                      // Mirrored, the winding and the shader's normals disagree with the axes: never split.
                      Case{"MirroredWall",
                           Shape::Box,
                           placed({0.0f, 1.5f, 5.0f}, {-8.0f, 3.0f, 0.2f}),
                           {0.0f, 1.5f, 10.0f},
                           false},
                      Case{"RoundedBoxIsNeverSplit", Shape::RoundedBox, kWall, {0.0f, 1.5f, 10.0f}, false},
                      Case{"FlattenedBox",
                           Shape::Box,
                           placed({0.0f, 1.5f, 5.0f}, {8.0f, 0.0f, 0.2f}),
                           {0.0f, 1.5f, 10.0f},
                           false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SunShade, AShearedBoxIsNeverSplit) {
    render::Instance sheared = kWall;
    sheared.model[1] += 0.5f * sheared.model[0]; // the y axis leans along x
    ASSERT_TRUE(render::seenOnlyInShade(Shape::Box, kWall, {0.0f, 1.5f, 10.0f}, kSun));
    EXPECT_FALSE(render::seenOnlyInShade(Shape::Box, sheared, {0.0f, 1.5f, 10.0f}, kSun));
}

} // namespace
