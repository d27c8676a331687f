/*
 * Decides which shadow casters can stay in a depth map kept between frames and which are drawn
 * anew. update() compares each instance with the record left at the same place by the previous
 * call, first working out whether the kept map still holds, then filling the split. It has to run
 * once per frame, since it counts calls as frames. shadowFootprint() stands apart and keeps no
 * state.
 */
#include "platform/render/ShadowCasters.h"

#include <algorithm>
#include <cmath>

namespace render {

TexelRect shadowFootprint(const InstanceLists& casters, const eng::Mat4& lightViewProjection, int size) {
    // Starts inside out, so that the first corner sets both ends; if no caster counts, hi stays
    // below lo and the result is empty.
    eng::Vec2 lo{1e30f}, hi{-1e30f}; // in the light's clip space
    for (const std::vector<Instance>& list : casters) {
        for (const Instance& instance : list) {
            if (instance.params.z <= 0.5f) continue; // the shadow pass throws it out of view
            const eng::Mat4 toLight = lightViewProjection * instance.model;
            for (int corner = 0; corner < 8; ++corner) {
                const eng::Vec4 p =
                    toLight * eng::Vec4((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                        (corner & 4) ? 0.5f : -0.5f, 1.0f);
                const eng::Vec2 xy = eng::Vec2(p) / (p.w > 1e-6f ? p.w : 1e-6f);
                lo = glm::min(lo, xy);
                hi = glm::max(hi, xy);
            }
        }
    }
    if (hi.x < lo.x || hi.y < lo.y) return {};
    const auto texel = [size](float clip) {
        // Clip -1 to 1 becomes 0 to size. With size 1024, bounds of -0.5 and 0.5 give texels 256
        // and 768, widened to 255 and 769.
        return std::clamp(clip * 0.5f + 0.5f, 0.0f, 1.0f) * static_cast<float>(size);
    };
    const TexelRect rect{std::max(static_cast<int>(std::floor(texel(lo.x))) - 1, 0),
                         std::max(static_cast<int>(std::floor(texel(lo.y))) - 1, 0),
                         std::min(static_cast<int>(std::ceil(texel(hi.x))) + 1, size),
                         std::min(static_cast<int>(std::ceil(texel(hi.y))) + 1, size)};
    return rect.empty() ? TexelRect{} : rect;
}

void ShadowCasters::update(const FrameScene& scene, const eng::Mat4& lightViewProjection,
                           ShadowCasterSplit& out) {
    bool bakedStands = haveBaked_ && lightViewProjection == light_;
    bool settled = false; // a caster has come to rest outside the baked map
    for (size_t s = 0; s < casters_.size(); ++s) {
        const std::vector<Instance>& opaque = scene.opaque[s];
        const std::vector<Instance>& outlined = scene.outlined[s];
        const size_t count = opaque.size() + outlined.size();
        std::vector<Caster>& casters = casters_[s];
        // Records past the new count are about to be dropped; a baked one among them leaves a
        // shadow in the map that must go.
        for (size_t i = count; i < casters.size(); ++i)
            bakedStands = bakedStands && !casters[i].baked;
        casters.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const Instance& instance = i < opaque.size() ? opaque[i] : outlined[i - opaque.size()];
            Caster& caster = casters[i];
            const bool still = caster.model == instance.model && caster.castsShadow == instance.params.z;
            // Capped at kSettleFrames, which the tests for equality rely on and which keeps the
            // counter from wrapping.
            caster.stillFrames = still ? std::min<uint16_t>(caster.stillFrames + 1, kSettleFrames) : 0;
            bakedStands = bakedStands && (still || !caster.baked);
            settled = settled || (!caster.baked && caster.stillFrames == kSettleFrames);
            caster.model = instance.model;
            caster.castsShadow = instance.params.z;
        }
    }
    out.clear();
    // Known only after every list has been looked at, hence the second pass. A changed light alone
    // also redraws the map, but leaves the still counts as they are.
    out.rebake = !bakedStands || settled;
    for (size_t s = 0; s < casters_.size(); ++s) {
        const std::vector<Instance>& opaque = scene.opaque[s];
        const std::vector<Instance>& outlined = scene.outlined[s];
        for (size_t i = 0; i < casters_[s].size(); ++i) {
            Caster& caster = casters_[s][i];
            // Membership changes only along with a redraw, so the flags keep matching what the map
            // holds.
            if (out.rebake) caster.baked = caster.stillFrames == kSettleFrames;
            const Instance& instance = i < opaque.size() ? opaque[i] : outlined[i - opaque.size()];
            if (!caster.baked) {
                out.moving[s].push_back(instance);
            } else if (out.rebake) {
                out.baked[s].push_back(instance);
            }
        }
    }
    light_ = lightViewProjection;
    haveBaked_ = true;
}

} // namespace render
