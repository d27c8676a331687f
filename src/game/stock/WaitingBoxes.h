#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

class MyOrderProducts;

// Puts the boxes paid for in an earlier run back outside the shop when the shop starts (see
// OrderedBoxes.h), with the order buttons as those orders left them. A box that is back is the
// first job: to pick the order up. Once the milk or the crackers box is back there is nothing
// to order on this visit, and the laptop's spot is put away until a mission asks for it.
class WaitingBoxes : public eng::Cloneable<WaitingBoxes, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<MyOrderProducts> orders;
    eng::ObjectRef startButton; // hands out the first job; hidden when the pick-up is the job

    void start() override;

private:
    eng::Sequence handOutThePickUp(eng::ObjectRef box, bool nothingToOrder);
};
