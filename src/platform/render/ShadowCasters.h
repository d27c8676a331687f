#pragma once

#include "platform/render/FrameScene.h"

#include <array>
#include <cstdint>
#include <vector>

namespace render {

// This frame's shadow casters sorted for a two-layer shadow map: those that stood still lie in
// a baked depth map, drawn again only when it must change; the rest are drawn over a copy of it
// every frame.
struct ShadowCasterSplit {
    InstanceLists moving; // drawn every frame
    InstanceLists baked;  // what the baked map holds; filled only when `rebake`
    bool rebake = false;  // the baked map must be drawn again, from `baked`

    void clear() {
        for (size_t s = 0; s < moving.size(); ++s) {
            moving[s].clear();
            baked[s].clear();
        }
        rebake = false;
    }
};

// A rectangle of shadow-map texels, columns x0 to x1 and rows y0 to y1 (the ends excluded).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const TexelRect&) const = default;
};

// The texels of a `size` by `size` shadow map whose depth the casters' shadows can change: the
// light-space bounds of each caster's unit box, and a texel more on every side, within the map.
// Casters that cast no shadow count for nothing; empty when there are none.
TexelRect shadowFootprint(const InstanceLists& casters, const eng::Mat4& lightViewProjection, int size);

// Tells the casters that stood still from those that move, frame to frame. A caster is known
// by its place in its shape's list (opaque meshes, then outlined ones), as the scene collects
// them in the same order each frame; one added, removed or moved in front of a baked caster
// makes it change place, which redraws the baked map.
class ShadowCasters {
public:
    // Frames a caster must keep still to go into the baked map.
    static constexpr uint16_t kSettleFrames = 30;

    void update(const FrameScene& scene, const eng::Mat4& lightViewProjection, ShadowCasterSplit& out);

private:
    struct Caster {
        eng::Mat4 model{1.0f};
        float castsShadow = -1.0f; // never an instance's (0 or 1): a new caster has not stood still

        uint16_t stillFrames = 0;
        bool baked = false;
    };
    std::array<std::vector<Caster>, visual::kShapeCount> casters_;
    eng::Mat4 light_{0.0f};
    bool haveBaked_ = false;
};

} // namespace render
