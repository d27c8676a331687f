#include "scenes/ShopSceneContext.h"

namespace scenes {

void buildShopMissions(ShopSceneContext& context) { (void)context; }

} // namespace scenes
