#pragma once

#include "game/stock/OrderedBoxes.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

namespace eng {
class Camera;
}
namespace audio {
class AudioSource;
}
namespace settings {
class SettingsStore;
}
class MyQuestManager;

// What sets the three box kinds apart besides their class and holder names.
struct PlacementKind {
    std::string_view className;
    ordered_boxes::Kind box;
    eng::Vec3 landedEuler;                                  // the items' world rotation on the tray, degrees
    void (*writeStockingMarkers)(settings::SettingsStore&); // once the box is empty
};

// Empties a carried box onto the shelf trays of its kind, one item per press of the place
// control: the tray in the middle of the view is highlighted, the next item glides into a
// random free slot of it and joins the kind's shelf stock. An empty box switches the trays
// off and sends the player to the trash box.
//
// The three kinds (MySodaCanPlacing, MilkboxPlacing, MyCrackerzboxPlacing) share this
// implementation and keep their own class and holder names.
class ShelfPlacement : public eng::Behaviour {
public:
    std::vector<eng::ObjectRef> sodacans;                // the items in the box, in placing order
    std::vector<eng::ObjectRef> trays;                   // first child of each: the slot holder
    std::vector<eng::ObjectRef> trayColors;              // highlight object per tray
    std::vector<eng::ObjectRef> icecreamPriceObjects;    // price object per tray
    std::vector<eng::ObjectRef> icecreamArrowIndicators; // hidden once the box is empty
    uint32_t trayLayerMask = 0xFFFFFFFFu;
    float moveDuration = 1.0f;
    float maxRaycastDistance = 10.0f;
    eng::Ref<MyQuestManager> Quest;
    eng::Ref<eng::Camera> mainCamera; // taken at first activation
    audio::AudioClipPtr placeSound;
    eng::ObjectRef placeProducts; // the place prompt, shown while a tray of this kind is aimed at
    eng::ObjectRef noMorespace;   // shown when the aimed tray is full
    eng::ObjectRef trashBox;

    void onEnable() override;
    void update() override;

    void PlaceNextSodacansOnTray();
    eng::SceneObject* GetHitTray();
    int GetRandomUnusedChildIndex(int trayIndex);
    eng::Sequence MoveSodacanToTray(eng::ObjectRef item, eng::ObjectRef tray, eng::Vec3 targetPosition);
    void UpdateTrayMaterials(eng::SceneObject* hitTray);
    void UpdateIcecreamPriceObjects(int trayIndex);

    int32_t placedCount() const { return placing_.counter; }
    bool completed() const { return placing_.completed; }
    const PlacementKind& kind() const { return *kind_; }

protected:
    explicit ShelfPlacement(const PlacementKind& kind) : kind_(&kind) {}
    // Hands a placed item to the kind's shelf stock holder.
    virtual void addToShelf(eng::ObjectRef item) = 0;

    // The fields every kind shows by name; each class adds its holder on top.
    template <class T> static auto sharedClassInfo(eng::ClassInfo::Builder<T>&& builder);

private:
    void setUp();
    void completeOnce();
    // Whether the trays answer the aim: while the box is carried (or cannot be carried at all).
    bool inHand() const;
    int trayIndexOf(const eng::SceneObject* tray) const;

    const PlacementKind* kind_;
    // A copy has the scene's settings and starts afresh: set up again, nothing placed.
    struct Placing {
        std::vector<std::vector<eng::ObjectRef>> trayChildren;
        std::vector<std::set<int>> usedChildIndices;
        int32_t counter = 0;
        eng::Ref<audio::AudioSource> audioSource;
        bool completed = false;
        bool setUp = false;
    };
    eng::RunState<Placing> placing_;
};

template <class T> auto ShelfPlacement::sharedClassInfo(eng::ClassInfo::Builder<T>&& builder) {
    return std::move(builder)
        .template operation<&T::PlaceNextSodacansOnTray>("PlaceNextSodacansOnTray")
        .template field<&T::sodacans>("sodacans")
        .template field<&T::trays>("trays")
        .template field<&T::trayColors>("trayColors")
        .template field<&T::icecreamPriceObjects>("icecreamPriceObjects")
        .template field<&T::icecreamArrowIndicators>("icecreamArrowIndicators")
        .template field<&T::Quest>("Quest")
        .template field<&T::mainCamera>("mainCamera")
        .template field<&T::placeProducts>("placeProducts")
        .template field<&T::noMorespace>("noMorespace")
        .template field<&T::trashBox>("trashBox");
}
