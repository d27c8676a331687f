#pragma once

namespace eng {
class World;
}

namespace rendertest {

inline constexpr int kTestScene = 40;

// A small lit room with one of every shape, a badge with world text and an outline, seen by a
// main camera: enough to tell the renderer's passes apart in a screenshot.
void buildTestScene(eng::World& world);

} // namespace rendertest
