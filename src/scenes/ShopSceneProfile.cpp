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
// The board's face, a hand's breadth off the back wall (whose inside is at z 6.5) with the
// board itself behind it; it faces into the shop, along its own +z.
constexpr eng::Vec3 kBoardFace{0.0f, 2.4f, 6.44f};
// The labels stand this far in front of the face: on it, and never inside it.
constexpr float kTextLift = 0.01f;
// Sized to read from across the shop: from 2.5 m a line is a tenth of a metre or more.
constexpr float kNameSize = 0.22f;
constexpr float kStoreNameSize = 0.16f;

} // namespace

void buildShopProfile(ShopSceneContext& context) {
    eng::World& world = context.world;
    // High on the back wall, read by a player who looks along +z from the entrance. Seen from
    // the front, the board's +x is on the reader's left: the avatar first, the names after it.
    eng::SceneObject& board = makeObject(world, "ProfileBoard", &context.shop, kBoardFace);
    board.setEulerAngles({0.0f, 180.0f, 0.0f});
    context.profileBoard = &board;
    auto& profile = board.addComponent<GameRegistrations>();
    for (size_t i = 0; i < kAvatarCount; ++i) {
        eng::SceneObject& avatar = makeHidden(world, "Avatar" + std::to_string(i), &board);
        avatar.setLocalPosition({1.2f, 0.05f, 0.0f});
        profile.avatar.emplace_back(avatar);
    }
    profile.names = &worldText(world, "PlayerName", board, {0.7f, 0.2f, kTextLift}, "",
                               {kNameSize, ui::TextAlignment::MiddleLeft});
    profile.storename = &worldText(world, "StoreName", board, {0.7f, -0.15f, kTextLift}, "",
                                   {kStoreNameSize, ui::TextAlignment::MiddleLeft});
}

} // namespace scenes
