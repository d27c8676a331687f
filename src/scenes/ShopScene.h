/*
 * Fills a world with the playable shop, dressing its objects last.
 */
#pragma once

namespace eng {
class World;
}

namespace scenes {
void buildShopScene(eng::World& world);
}
