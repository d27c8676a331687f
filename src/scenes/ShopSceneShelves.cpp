#include "scenes/ShopSceneContext.h"

namespace scenes {

void buildShopShelves(ShopSceneContext& context) { (void)context; }

} // namespace scenes
