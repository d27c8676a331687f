#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

class MyOrderProducts;

// Puts the boxes paid for in an earlier run back outside the shop when the shop starts (see
// OrderedBoxes.h), with the order buttons as those orders left them. Once the milk or the
// crackers box is back there is nothing to order on this visit: the first job is to pick the
// order up, instead of the laptop, which has no way out but an order.
class WaitingBoxes : public eng::Cloneable<WaitingBoxes, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<MyOrderProducts> orders;
    eng::ObjectRef startButton; // hands out the first job; hidden when the pick-up is the job

    void start() override;

private:
    eng::Sequence handOutThePickUp(eng::ObjectRef box);
};
