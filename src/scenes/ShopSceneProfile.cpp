// The player's profile on a board on the shop's back wall: avatar, player name, store name.
#include "frontend/GameRegistrations.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/WorldText.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

#include <string>

namespace scenes {

namespace {

constexpr size_t kAvatarCount = 4; // as many as the menu offers, in the same order

} // namespace

void buildShopProfile(ShopSceneContext& context) {
    eng::World& world = context.world;
    // High on the back wall, read by a player who looks along +z from the entrance.
    eng::SceneObject& board = makeObject(world, "ProfileBoard", &context.shop, {0.0f, 2.4f, 6.0f});
    context.profileBoard = &board;
    auto& profile = board.addComponent<GameRegistrations>();
    for (size_t i = 0; i < kAvatarCount; ++i) {
        eng::SceneObject& avatar = makeHidden(world, "Avatar" + std::to_string(i), &board);
        avatar.setLocalPosition({-1.2f, 0.05f, 0.0f});
        profile.avatar.emplace_back(avatar);
    }
    profile.names = &worldText(world, "PlayerName", board, {-0.7f, 0.2f, 0.0f}, "",
                               {0.22f, ui::TextAlignment::MiddleLeft});
    profile.storename = &worldText(world, "StoreName", board, {-0.7f, -0.15f, 0.0f}, "",
                                   {0.16f, ui::TextAlignment::MiddleLeft});
}

} // namespace scenes
