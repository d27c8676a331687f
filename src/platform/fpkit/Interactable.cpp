/*
 * Registers the events and release call by name, and answers carried questions through the
 * carrier's own record rather than the stored link.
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

Interactable::Interactable(const Interactable& other)
    : eng::Cloneable<Interactable>(other), onPickedUp(other.onPickedUp), onDropped(other.onDropped) {}

bool Interactable::isPickedUp() const {
    // A link alone is not enough: the carrier must also name this very object as the one it holds.
    const Carrier* carrier = carrier_.get();
    return carrier != nullptr && carrier->carried() == this;
}

void Interactable::clearPickedUp() {
    // Told before the link is cleared, since the link is the way to reach it.
    if (Carrier* carrier = carrier_.get()) carrier->forget(*this);
    carrier_ = nullptr;
}

} // namespace fpkit
