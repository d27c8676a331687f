#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using visual::Shape;

class MeshDataTest : public ::testing::TestWithParam<Shape> {};

// Every triangle must face the way its vertices' normals point (counter-clockwise seen from
// outside), or back-face culling shows the inside of the shape.
TEST_P(MeshDataTest, TrianglesFaceOutwards) {
    const render::MeshData mesh = render::buildMesh(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int wrong = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices.at(mesh.indices[i]);
        const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
        const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
        const eng::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-9f) continue; // a sliver at a pole
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// Instances scale the unit shape to their size, so each shape must fill the unit box exactly.
TEST_P(MeshDataTest, FillsTheUnitBox) {
    const render::MeshData mesh = render::buildMesh(GetParam());
    eng::Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    const bool flat = GetParam() == Shape::Plane;
    for (int axis = 0; axis < 3; ++axis) {
        if (flat && axis == 1) {
            EXPECT_NEAR(lo.y, 0.0f, 1e-5f);
            EXPECT_NEAR(hi.y, 0.0f, 1e-5f);
            continue;
        }
        EXPECT_NEAR(lo[axis], -0.5f, 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], 0.5f, 1e-4f) << "axis " << axis;
    }
    EXPECT_LT(mesh.vertices.size(), 65536u); // 16-bit indices
}

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
    static const char* const kNames[] = {"Box",     "RoundedBox", "Cylinder", "Sphere",
                                         "Capsule", "Cone",       "Plane"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshDataTest,
                         ::testing::Values(Shape::Box, Shape::RoundedBox, Shape::Cylinder, Shape::Sphere,
                                           Shape::Capsule, Shape::Cone, Shape::Plane),
                         shapeName);

} // namespace
