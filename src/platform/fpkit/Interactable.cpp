/*
 * Tells whether an object is being carried and ends the carrying from the object's side, both
 * through the carrier link kept in carry_.
 */
#include "platform/fpkit/Interactable.h"

#include "platform/fpkit/Carrier.h"

namespace fpkit {

const eng::ClassInfo& Interactable::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Interactable>("Interactable")
                                           .operation<&Interactable::clearPickedUp>("clearPickedUp")
                                           .field<&Interactable::onPickedUp>("onPickedUp")
                                           .field<&Interactable::onDropped>("onDropped");
    return info;
}

// A link alone is not enough: the carrier must also name this object as its load.
bool Interactable::isPickedUp() const {
    const Carrier* carrier = carry_.carrier.get();
    return carrier != nullptr && carrier->carried() == this;
}

// Without a linked carrier this changes nothing.
void Interactable::clearPickedUp() {
    if (Carrier* carrier = carry_.carrier.get()) carrier->forget(*this);
    carry_.carrier = nullptr;
}

} // namespace fpkit
