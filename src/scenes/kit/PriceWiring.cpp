/*
 * Completes the wiring addPriceController starts, covering the labels that need no member-pointer
 * table because PriceController itself holds them.
 */
#include "scenes/kit/PriceWiring.h"

#include "platform/ui/TextLabel.h"

namespace scenes {

void wirePriceTexts(PriceController& controller, const PricePanelWidgets& panel) {
    controller.priceText = panel.price;
    controller.costText = panel.cost;
    controller.profitText = panel.profit;
}

} // namespace scenes
