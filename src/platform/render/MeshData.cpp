#include "platform/render/MeshData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24; // around round shapes
constexpr int kRings = 12;    // from pole to pole of a sphere

uint16_t add(MeshData& mesh, eng::Vec3 position, eng::Vec3 normal) {
    mesh.vertices.push_back(MeshVertex{position, normal});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

void quad(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // Counter-clockwise seen from the front: a b c, a c d.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// The six faces of the unit cube as (normal, u axis, v axis), u × v = normal.
struct Face {
    eng::Vec3 normal, u, v;
};
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

MeshData box() {
    MeshData mesh;
    for (const Face& f : kFaces) {
        const eng::Vec3 c = f.normal * 0.5f;
        const uint16_t a = add(mesh, c - f.u * 0.5f - f.v * 0.5f, f.normal);
        const uint16_t b = add(mesh, c + f.u * 0.5f - f.v * 0.5f, f.normal);
        const uint16_t cc = add(mesh, c + f.u * 0.5f + f.v * 0.5f, f.normal);
        const uint16_t d = add(mesh, c - f.u * 0.5f + f.v * 0.5f, f.normal);
        quad(mesh, a, b, cc, d);
    }
    return mesh;
}

// A cube whose edges and corners are rounded with radius kRadius: each face is a grid whose
// outer rows fall inside the rounding zone, and every grid point is pushed onto the rounded
// surface, so neighbouring faces meet with shared positions and normals.
MeshData roundedBox() {
    constexpr float kRadius = 0.1f;
    constexpr float kInner = 0.5f - kRadius;
    constexpr std::array<float, 8> kGrid{-0.5f,  -0.5f + kRadius * 0.3f, -0.5f + kRadius * 0.7f, -kInner,
                                         kInner, 0.5f - kRadius * 0.7f,  0.5f - kRadius * 0.3f,  0.5f};
    MeshData mesh;
    for (const Face& f : kFaces) {
        const auto base = static_cast<uint16_t>(mesh.vertices.size());
        for (float gv : kGrid) {
            for (float gu : kGrid) {
                const eng::Vec3 p = f.normal * 0.5f + f.u * gu + f.v * gv;
                const eng::Vec3 inner = glm::clamp(p, eng::Vec3(-kInner), eng::Vec3(kInner));
                const eng::Vec3 n = glm::normalize(p - inner);
                add(mesh, inner + n * kRadius, n);
            }
        }
        constexpr auto kRow = static_cast<uint16_t>(kGrid.size());
        for (uint16_t j = 0; j + 1 < kRow; ++j) {
            for (uint16_t i = 0; i + 1 < kRow; ++i) {
                const auto a = static_cast<uint16_t>(base + j * kRow + i);
                quad(mesh, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + kRow + 1),
                     static_cast<uint16_t>(a + kRow));
            }
        }
    }
    return mesh;
}

// A flat disc at height y facing up (+1) or down (-1).
void cap(MeshData& mesh, float y, float facing, float radius = 0.5f) {
    const eng::Vec3 n{0.0f, facing, 0.0f};
    const uint16_t centre = add(mesh, {0.0f, y, 0.0f}, n);
    const auto first = static_cast<uint16_t>(mesh.vertices.size());
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        add(mesh, {std::cos(a) * radius, y, std::sin(a) * radius}, n);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = static_cast<uint16_t>(first + i);
        const auto b = static_cast<uint16_t>(first + i + 1);
        if (facing > 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

MeshData cylinder() {
    MeshData mesh;
    const auto first = static_cast<uint16_t>(mesh.vertices.size());
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const eng::Vec3 n{std::cos(a), 0.0f, std::sin(a)};
        add(mesh, n * 0.5f + eng::Vec3(0.0f, -0.5f, 0.0f), n);
        add(mesh, n * 0.5f + eng::Vec3(0.0f, 0.5f, 0.0f), n);
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto b0 = static_cast<uint16_t>(first + 2 * i);
        quad(mesh, b0, static_cast<uint16_t>(b0 + 1), static_cast<uint16_t>(b0 + 3),
             static_cast<uint16_t>(b0 + 2));
    }
    cap(mesh, 0.5f, 1.0f);
    cap(mesh, -0.5f, -1.0f);
    return mesh;
}

// A sphere, or with capHeight below 0.5 a capsule: two half ellipsoids of height capHeight
// joined by a straight middle, always 1 wide and 1 tall.
MeshData roundBody(float capHeight) {
    MeshData mesh;
    const bool capsule = capHeight < 0.5f;
    const float shift = 0.5f - capHeight;
    const int rings = kRings + (capsule ? 1 : 0);
    for (int r = 0; r <= rings; ++r) {
        // A capsule doubles the equator ring: one copy for each half.
        const bool upper = r <= kRings / 2;
        const int ring = capsule && !upper ? r - 1 : r;
        const float polar = kPi * static_cast<float>(ring) / kRings;
        // Exact poles: a rounding error there would give slivers facing the wrong way.
        const bool pole = ring == 0 || ring == kRings;
        const float y = pole ? (ring == 0 ? 1.0f : -1.0f) : std::cos(polar);
        const float s = pole ? 0.0f : std::sin(polar);
        const float centre = capsule ? (upper ? shift : -shift) : 0.0f;
        for (int i = 0; i <= kSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
            const eng::Vec3 onSphere{s * std::cos(a), y, s * std::sin(a)};
            const eng::Vec3 position{onSphere.x * 0.5f, onSphere.y * capHeight + centre, onSphere.z * 0.5f};
            // The normal of an ellipsoid: the sphere's, divided by the radii.
            const eng::Vec3 n =
                glm::normalize(eng::Vec3(onSphere.x / 0.5f, onSphere.y / capHeight, onSphere.z / 0.5f));
            add(mesh, position, n);
        }
    }
    constexpr int kRow = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < kSegments; ++i) {
            const auto a = static_cast<uint16_t>(r * kRow + i);
            const auto below = static_cast<uint16_t>(a + kRow);
            quad(mesh, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(below + 1), below);
        }
    }
    return mesh;
}

MeshData cone() {
    MeshData mesh;
    // The slant's normal leans up by the cone's half angle (radius 0.5 over height 1).
    const float ny = 0.5f / std::sqrt(1.25f);
    const float nr = 1.0f / std::sqrt(1.25f);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSegments;
        const float am = (a0 + a1) * 0.5f;
        const uint16_t tip = add(mesh, {0.0f, 0.5f, 0.0f}, {nr * std::cos(am), ny, nr * std::sin(am)});
        const uint16_t b0 = add(mesh, {std::cos(a0) * 0.5f, -0.5f, std::sin(a0) * 0.5f},
                                {nr * std::cos(a0), ny, nr * std::sin(a0)});
        const uint16_t b1 = add(mesh, {std::cos(a1) * 0.5f, -0.5f, std::sin(a1) * 0.5f},
                                {nr * std::cos(a1), ny, nr * std::sin(a1)});
        mesh.indices.insert(mesh.indices.end(), {tip, b1, b0});
    }
    cap(mesh, -0.5f, -1.0f);
    return mesh;
}

// Both faces, so that a plane reads from above and below alike.
MeshData plane() {
    MeshData mesh;
    for (float facing : {1.0f, -1.0f}) {
        const eng::Vec3 n{0.0f, facing, 0.0f};
        const uint16_t a = add(mesh, {-0.5f, 0.0f, -0.5f}, n);
        const uint16_t b = add(mesh, {0.5f, 0.0f, -0.5f}, n);
        const uint16_t c = add(mesh, {0.5f, 0.0f, 0.5f}, n);
        const uint16_t d = add(mesh, {-0.5f, 0.0f, 0.5f}, n);
        if (facing > 0.0f) {
            quad(mesh, a, d, c, b);
        } else {
            quad(mesh, a, b, c, d);
        }
    }
    return mesh;
}

} // namespace

MeshData buildMesh(visual::Shape shape) {
    switch (shape) {
    case visual::Shape::Box:
        return box();
    case visual::Shape::RoundedBox:
        return roundedBox();
    case visual::Shape::Cylinder:
        return cylinder();
    case visual::Shape::Sphere:
        return roundBody(0.5f);
    case visual::Shape::Capsule:
        return roundBody(0.25f);
    case visual::Shape::Cone:
        return cone();
    case visual::Shape::Plane:
        return plane();
    }
    return box();
}

} // namespace render
