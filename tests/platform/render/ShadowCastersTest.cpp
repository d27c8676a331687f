// The split of shadow casters between the baked depth map and the per-frame pass: what stood
// still long enough is baked, and anything that would leave the baked map wrong redraws it.
#include "platform/render/ShadowCasters.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

namespace {

using render::FrameScene;
using render::ShadowCasters;
using render::ShadowCasterSplit;

constexpr size_t kBox = static_cast<size_t>(visual::Shape::Box);
constexpr size_t kSphere = static_cast<size_t>(visual::Shape::Sphere);

render::Instance at(float x) {
    render::Instance instance;
    instance.model = glm::translate(eng::Mat4(1.0f), eng::Vec3(x, 0.0f, 0.0f));
    return instance;
}

size_t total(const render::InstanceLists& lists) {
    size_t n = 0;
    for (const auto& list : lists)
        n += list.size();
    return n;
}

struct Case {
    const char* name;
    std::function<void(FrameScene&, eng::Mat4&)> change; // applied to a settled scene
    size_t movingAfter;                                  // casters drawn every frame after it
};

class ShadowCastersTest : public ::testing::TestWithParam<Case> {
protected:
    // Three boxes and a sphere, still long enough to be baked.
    void settle() {
        scene_.opaque[kBox] = {at(0), at(1), at(2)};
        scene_.outlined[kSphere] = {at(3)};
        for (int i = 0; i < ShadowCasters::kSettleFrames; ++i) {
            casters_.update(scene_, light_, split_);
            EXPECT_EQ(split_.rebake, i == 0) << "frame " << i; // an empty baked map at first
            EXPECT_EQ(total(split_.moving), 4u);
        }
        casters_.update(scene_, light_, split_);
        ASSERT_TRUE(split_.rebake);
        EXPECT_EQ(total(split_.baked), 4u);
        EXPECT_EQ(total(split_.moving), 0u);
        casters_.update(scene_, light_, split_);
        ASSERT_FALSE(split_.rebake);
        EXPECT_EQ(total(split_.baked), 0u); // nothing to draw into a map that stands
    }

    FrameScene scene_;
    eng::Mat4 light_{1.0f};
    ShadowCasters casters_;
    ShadowCasterSplit split_;
};

TEST_P(ShadowCastersTest, RedrawsTheBakedMapWhenItWouldBeWrong) {
    settle();
    GetParam().change(scene_, light_);
    casters_.update(scene_, light_, split_);
    EXPECT_TRUE(split_.rebake);
    EXPECT_EQ(total(split_.moving), GetParam().movingAfter);
    EXPECT_EQ(total(split_.baked) + total(split_.moving), total(scene_.opaque) + total(scene_.outlined));
    // What moved once and then stands still is baked again after settling.
    for (int i = 0; i < ShadowCasters::kSettleFrames; ++i)
        casters_.update(scene_, light_, split_);
    EXPECT_EQ(total(split_.moving), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShadowCastersTest,
    ::testing::Values(
        Case{"OneMoves", [](FrameScene& s, eng::Mat4&) { s.opaque[kBox][1] = at(1.5f); }, 1},
        Case{"OneStopsCasting", [](FrameScene& s, eng::Mat4&) { s.opaque[kBox][2].params.z = 0.0f; }, 1},
        Case{"OneGoes", [](FrameScene& s, eng::Mat4&) { s.opaque[kBox].pop_back(); }, 0},
        // The later ones change place: they count as moved.
        Case{"OneGoesFromTheFront",
             [](FrameScene& s, eng::Mat4&) { s.opaque[kBox].erase(s.opaque[kBox].begin()); }, 2},
        Case{"TheSunTurns", [](FrameScene&, eng::Mat4& light) { light[3][0] = 0.5f; }, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ShadowCasters, AMovingCasterStaysOutOfTheBakedMap) {
    FrameScene scene;
    ShadowCasters casters;
    ShadowCasterSplit split;
    const eng::Mat4 light{1.0f};
    scene.opaque[kBox] = {at(0), at(10)};
    int rebakes = 0;
    for (int frame = 0; frame < 3 * ShadowCasters::kSettleFrames; ++frame) {
        scene.opaque[kBox][1] = at(10.0f + 0.01f * static_cast<float>(frame));
        casters.update(scene, light, split);
        rebakes += split.rebake ? 1 : 0;
        ASSERT_EQ(split.moving[kBox].size(), frame < ShadowCasters::kSettleFrames ? 2u : 1u);
        EXPECT_EQ(split.moving[kBox].back().model, scene.opaque[kBox][1].model);
    }
    EXPECT_EQ(rebakes, 2); // the first frame and once the still box settled
}

// The texels a frame's moving casters can darken, which the next frame puts back from the
// baked map: with the identity for the light, clip space is the world, so a unit box at the
// origin covers the middle half of the map.
struct FootprintCase {
    const char* name;
    std::vector<render::Instance> boxes;
    render::TexelRect expected;
};

render::Instance notCasting(render::Instance instance) {
    instance.params.z = 0.0f;
    return instance;
}

class ShadowFootprintTest : public ::testing::TestWithParam<FootprintCase> {};

TEST_P(ShadowFootprintTest, CoversTheCastersAndNoMore) {
    render::InstanceLists casters;
    casters[kBox] = GetParam().boxes;
    EXPECT_EQ(render::shadowFootprint(casters, eng::Mat4(1.0f), 64), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Casters, ShadowFootprintTest,
    ::testing::Values(FootprintCase{"None", {}, {}},
                      // A texel more on each side than the box: the filtered lookups reach that far.
                      FootprintCase{"OneInTheMiddle", {at(0.0f)}, {15, 15, 49, 49}},
                      FootprintCase{"TwoMakeOneRectangle", {at(-0.25f), at(0.25f)}, {7, 15, 57, 49}},
                      FootprintCase{"CutAtTheMapsEdge", {at(1.0f)}, {47, 15, 64, 49}},
                      FootprintCase{"OneThatCastsNoShadow", {notCasting(at(0.0f))}, {}}),
    [](const ::testing::TestParamInfo<FootprintCase>& info) { return info.param.name; });

} // namespace
