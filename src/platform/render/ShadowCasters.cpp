#include "platform/render/ShadowCasters.h"

#include <algorithm>

namespace render {

void ShadowCasters::update(const FrameScene& scene, const eng::Mat4& lightViewProjection,
                           ShadowCasterSplit& out) {
    bool bakedStands = haveBaked_ && lightViewProjection == light_;
    bool settled = false; // a caster has come to rest outside the baked map
    for (size_t s = 0; s < casters_.size(); ++s) {
        const std::vector<Instance>& opaque = scene.opaque[s];
        const std::vector<Instance>& outlined = scene.outlined[s];
        const size_t count = opaque.size() + outlined.size();
        std::vector<Caster>& casters = casters_[s];
        for (size_t i = count; i < casters.size(); ++i)
            bakedStands = bakedStands && !casters[i].baked;
        casters.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const Instance& instance = i < opaque.size() ? opaque[i] : outlined[i - opaque.size()];
            Caster& caster = casters[i];
            const bool still = caster.model == instance.model && caster.castsShadow == instance.params.z;
            caster.stillFrames = still ? std::min<uint16_t>(caster.stillFrames + 1, kSettleFrames) : 0;
            bakedStands = bakedStands && (still || !caster.baked);
            settled = settled || (!caster.baked && caster.stillFrames == kSettleFrames);
            caster.model = instance.model;
            caster.castsShadow = instance.params.z;
        }
    }
    out.clear();
    out.rebake = !bakedStands || settled;
    for (size_t s = 0; s < casters_.size(); ++s) {
        const std::vector<Instance>& opaque = scene.opaque[s];
        const std::vector<Instance>& outlined = scene.outlined[s];
        for (size_t i = 0; i < casters_[s].size(); ++i) {
            Caster& caster = casters_[s][i];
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
