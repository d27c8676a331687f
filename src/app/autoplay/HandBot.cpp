// The hand bot: the autoplay's game played with device events only. Its eyes are the mission
// text, the reticle's target (fpkit's look target), the widgets where they are drawn, the
// objects where the camera shows them and its own place in the shop; its hands are Hand's.
#include "app/autoplay/HandBot.h"
#include "app/autoplay/ShopReading.h"

#include "app/GameHost.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/HandSettings.h"
#include "app/script/Selector.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/RackHolders.h"
#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/LookRay.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AdsOverlay.h"
#include "platform/settings/Report.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

namespace autoplay {

namespace {

// Counted in frames, not by a clock, and set back by progress: on a new mission, a new step, or
// headway in walking, stocking and scanning.
constexpr long long kStuckFrames = 60LL * 60; // 60 s of frames with nothing achieved
// Seconds as waitUntil counts them, at 60 frames each: 6 allows the game 360 frames to react to an
// input, and a customer gets 7200 frames to turn up.
constexpr double kAnswer = 6.0;
constexpr double kCustomer = 120.0;
constexpr int kStages = 3;
// A mission's picture is taken once its text is typed out and its OK is up, or at the latest
// after a few seconds.
constexpr long long kShotEarliestFrames = 60;
constexpr long long kShotLatestFrames = 8LL * 60;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Brings an angle into -180 up to, but not including, 180, so that a turn takes the short way
// round: 350 gives 890, then 170, then -10. The inner fmod leaves a value between -360 and 360,
// and adding 540 makes it positive before the outer one.
float signedDegrees(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

// The shop as a player learns it: places to walk between, on the floor (x, z), and which of
// them are in sight of each other.
struct Spot {
    const char* name;
    eng::Vec2 at;
};
// kPaths names these spots by their index, so a new spot goes at the end or the pairs there must
// be renumbered.
constexpr std::array<Spot, 11> kSpots{{
    {"street", {0.0f, -2.2f}},         // 0
    {"door outside", {0.05f, -0.9f}},  // 1
    {"door inside", {0.05f, 0.9f}},    // 2
    {"middle", {-0.3f, 2.2f}},         // 3
    {"soda aisle", {-3.3f, 1.5f}},     // 4
    {"milk aisle", {-3.3f, 3.2f}},     // 5
    {"crackers aisle", {-3.3f, 4.9f}}, // 6
    {"laptop", {-1.2f, 4.4f}},         // 7
    {"counter", {1.2f, 1.8f}},         // 8
    {"trash", {-0.1f, 3.2f}},          // 9
    {"boxes", {-2.4f, -2.2f}},         // 10
}};
// Each pair is written once and goTo reads it in both directions. A spot that no pair mentions is
// still reachable, but only by a straight walk that knows nothing of what stands between.
constexpr std::array<std::array<int, 2>, 14> kPaths{{
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 4},
    {4, 5},
    {5, 6},
    {3, 5},
    {3, 7},
    {5, 7},
    {3, 8},
    {2, 8},
    {3, 9},
    {0, 10},
    {6, 7},
}};

// Plays the game as a chain of blocking steps. A false from the methods that play means that fail
// has run; failed_ then stays set, the waiting and walking loops stop, and the calls unwind to
// play. Frames are run through hand_, whose rig calls watch after each one, so missions, pictures
// and ads are dealt with inside whatever step is waiting at the time.
class HandBot {
public:
    HandBot(app::GameHost& host, Device device, HandRig rig, std::ostream& out)
        : world_(host.world()), out_(out) {
        // Every frame the hand runs also lets the bot watch and answer what pops up.
        const std::function<void()> step = rig.frame;
        // The wrapper holds this object's address, so a bot must stay where it was built. It has
        // to be in place before the rig is moved into the hand, and so does the copy of the
        // picture function below.
        rig.frame = [this, step] {
            step();
            watch();
        };
        shot_ = rig.shot;
        hand_ = std::make_unique<Hand>(world_, device, std::move(rig));
    }

    bool play(int batches);
    void summary(std::ostream& out, const std::function<void(int, int)>& finished) {
        if (finished) finished(sales_, batches_);
        printSummary(out, sales_, batches_, world_.time().time);
    }
    std::string stuckLine() const { return failure_; }

private:
    // --- eyes ---------------------------------------------------------------------------
    void watch();
    // Empty while there is no quest manager, so callers can compare texts without asking whether
    // the shop is loaded.
    std::string mission() const { return MyQuestManager::ins ? MyQuestManager::ins->quest_ : ""; }
    // The mission's text is typed out and its OK has come up.
    bool missionReadable() const {
        // The label must equal the full mission text, which a half-typed one does not. Where there
        // is no OK button to find, the typed text alone is enough.
        const MyQuestManager* quests = MyQuestManager::ins;
        const ui::TextLabel* shown = quests ? quests->questTextDisplay.get() : nullptr;
        if (shown == nullptr || shown->text != quests->quest_) return false;
        const MyUiTypeWritter* typewriter =
            MySuperMarketGameManager::ins ? MySuperMarketGameManager::ins->myUiTypeWritter.get() : nullptr;
        const ui::Button* ok = typewriter ? typewriter->myButton.get() : nullptr;
        return ok == nullptr || ok->object().activeInHierarchy();
    }
    // The resolver's error text is dropped; callers test for null and report in words of their
    // own.
    eng::SceneObject* find(const std::string& selector) {
        std::string error;
        return script::resolveSelector(world_, selector, error);
    }
    bool isShown(const std::string& selector) {
        eng::SceneObject* object = find(selector);
        return object != nullptr && object->activeInHierarchy();
    }
    eng::SceneObject* player() { return world_.findWithTag("Player"); }
    eng::SceneObject* eye() { return world_.findWithTag("MainCamera"); }
    // The aiming and the failure report both go by this object, so the bot acts on what the game
    // itself says the reticle rests on.
    eng::SceneObject* seen() {
        const fpkit::LookTarget* target = fpkit::lookTarget(world_);
        return target != nullptr ? target->object.get() : nullptr;
    }
    fpkit::Carrier* carrier() {
        eng::SceneObject* body = player();
        return body != nullptr ? body->getComponent<fpkit::Carrier>() : nullptr;
    }
    bool carrying() {
        fpkit::Carrier* hands = carrier();
        return hands != nullptr && hands->carried() != nullptr;
    }

    // --- time ---------------------------------------------------------------------------
    bool stuck() const { return failed_; }
    void progress() { sinceProgress_ = 0; }
    // The name ends up in the failure line, and kPictured compares it letter by letter, so
    // renaming a step can lose its picture.
    void step(std::string name) {
        step_ = std::move(name);
        progress();
        pictureOfTheStep();
    }
    void pictureOfTheStep();
    bool wait(double seconds);
    bool waitUntil(const std::function<bool()>& done, double seconds);
    void waitForThePicture();
    bool fail(const std::string& why);

    // --- hands --------------------------------------------------------------------------
    eng::Vec2 pressPoint(const ui::Widget& widget) const;
    bool pressWidget(const std::string& selector);
    // Walks there; stops early once `arrived` holds.
    bool goTo(eng::Vec2 target, float within, const std::function<bool()>& arrived = {});
    bool walkStraight(eng::Vec2 target, float within, const std::function<bool()>& arrived);
    bool aimAt(const eng::SceneObject& target, eng::Vec3 point);
    bool face(eng::Vec3 point);

    // --- the game -----------------------------------------------------------------------
    bool throughTheMenu();
    bool actOnMission();
    bool order();
    bool pickABox();
    bool placeItems();
    bool throwTheBoxAway();
    bool setPrice(eng::SceneObject* badge);
    bool openTheShop();
    bool serveBatch();
    bool serveOne(bool& soldOut);
    bool giveChange();
    bool startOver();

    eng::World& world_;
    std::ostream& out_;
    std::unique_ptr<Hand> hand_;
    std::string step_ = "start";
    std::string lastMission_;
    std::string failure_;
    // Frames since the last progress; watch adds one per frame and gives up past kStuckFrames.
    long long sinceProgress_ = 0;
    bool failed_ = false;
    // Set while watch presses an ad's button. That press runs frames, which call watch again;
    // without the flag the inner call would press too, and so on ever deeper.
    bool answering_ = false;
    bool settingsChosen_ = false;
    std::function<void(const std::string&)> shot_;
    // Set to 480 at a new mission and counted down; 0 means taken. It starts at -1, so waiting for
    // a picture before the first mission ends at once.
    long long shotIn_ = -1; // frames until the picture of the mission step on show
    int shots_ = 0;
    int sales_ = 0;
    int batches_ = 0;
};

// --- eyes and time ----------------------------------------------------------------------

// A picture's name: its number and the mission's first words.
std::string shotName(int number, const std::string& text) {
    // Number 3 with "Good now Order one milk box" gives "03-good-now-order-one-milk-box". Runs of
    // other characters become one dash, and the name stops after six words.
    std::string slug;
    int words = 0;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!slug.empty() && slug.back() != '-' && ++words < 6) {
            slug += '-';
        } else if (words >= 6) {
            break;
        }
    }
    // Text that ends in a full stop or a space leaves a dash behind, which is taken off here.
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return fmt::format("{:02}-{}", number, slug.empty() ? "start" : slug);
}

// The steps the missions do not name get pictures of their own: the registration, the menu and
// the sale at the counter.
void HandBot::pictureOfTheStep() {
    // These must match the names given to step exactly.
    static constexpr std::array<std::string_view, 5> kPictured{"registration", "play", "scanning the items",
                                                               "giving change", "the congratulations panel"};
    if (!shot_ || std::find(kPictured.begin(), kPictured.end(), step_) == kPictured.end()) return;
    shot_(shotName(++shots_, step_));
}

// A mission's picture waits for its text to be typed out: acting first would start the next
// mission and the picture would show its first letters instead.
void HandBot::waitForThePicture() {
    // Costs no frames when no pictures are taken. Running out of time is no failure, since watch
    // takes the picture at the latest by then.
    if (shot_) waitUntil([&] { return shotIn_ <= 0; }, static_cast<double>(kShotLatestFrames) / 60.0);
}

// Runs after each frame the hand plays, in the middle of whatever step is waiting. It notes a new
// mission, takes a picture that is due, checks for a standstill and last of all answers ads, as
// answering runs further frames.
void HandBot::watch() {
    ++sinceProgress_;
    if (const std::string now = mission(); now != lastMission_) {
        // The step before gets its picture now if its time had not come yet.
        if (shot_ && shotIn_ > 0) shot_(shotName(++shots_, lastMission_));
        lastMission_ = now;
        out_ << "mission: " << settings::oneLine(now) << '\n';
        progress();
        // Starts the countdown for the new text. The block below already counts this frame, so the
        // first value it sees is 479.
        shotIn_ = kShotLatestFrames;
    }
    if (shot_ && shotIn_ > 0) {
        --shotIn_;
        // With the limits above, a picture comes between frame 60 and frame 480 after the mission
        // changed: as soon as the text can be read, or at the last frame regardless.
        if (shotIn_ == 0 || (kShotLatestFrames - shotIn_ >= kShotEarliestFrames && missionReadable())) {
            shotIn_ = 0;
            shot_(shotName(++shots_, lastMission_));
        }
    }
    if (sinceProgress_ > kStuckFrames && !failed_) fail("nothing happened for 60 s");
    // A full-screen ad or the consent form is answered as a player would, by its buttons.
    if (answering_) return;
    adsdk::ScreenModel screen;
    adsdk::Network::current().screen(screen);
    if (!screen.fullScreenShown && !screen.consentFormShown) return;
    const render::AdsLayout layout = render::layoutAds(screen, world_.screenSize());
    answering_ = true;
    // The press takes frames of its own, in which a held walk would carry the player on.
    // walkStraight asks for its walk again on its next pass.
    hand_->walk({0.0f, 0.0f});
    // With both on the screen the consent form is answered first; a later frame deals with the ad.
    hand_->press(screen.consentFormShown ? layout.agree.center() : layout.close.center());
    answering_ = false;
}

// Gives false in either case, so that callers can write "return fail(...)". The first reason is
// kept: calls made while the steps unwind change nothing, and the line describes the moment things
// went wrong.
bool HandBot::fail(const std::string& why) {
    if (failed_) return false;
    failed_ = true;
    const eng::SceneObject* body = player();
    const eng::Vec3 at = body != nullptr ? body->position() : eng::Vec3(0.0f);
    const eng::SceneObject* target = seen();
    failure_ = fmt::format(
        "stuck at {}: {}; mission \"{}\", reticle on {}, player at ({:.2f}, {:.2f}, {:.2f})", step_, why,
        mission(), target != nullptr ? target->path() : std::string("nothing"), at.x, at.y, at.z);
    return false;
}

// Turns seconds into frames at a fixed 60 a second, so 0.05 is 3 frames whatever the game's own
// clock says. False means the bot failed meanwhile.
bool HandBot::wait(double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds * 60.0));
    for (long long i = 0; i < frames && !failed_; ++i)
        hand_->frames(1);
    return !failed_;
}

// Tests before the first frame and once more after the last, so something already true costs
// nothing. Running out of time gives false without calling fail, because some callers expect that
// and go on.
bool HandBot::waitUntil(const std::function<bool()>& done, double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds * 60.0));
    for (long long i = 0; i <= frames && !failed_; ++i) {
        if (done()) return true;
        hand_->frames(1);
    }
    return false;
}

// --- hands --------------------------------------------------------------------------------

// Where a widget can be pressed: its middle, or the middle of what a banner leaves of it.
eng::Vec2 HandBot::pressPoint(const ui::Widget& widget) const {
    const ui::Rect rect = widget.screenRect();
    adsdk::ScreenModel screen;
    adsdk::Network::current().screen(screen);
    const auto covered = [&](eng::Vec2 point) {
        return std::any_of(screen.banners.begin(), screen.banners.end(), [&](const adsdk::BannerOnScreen& b) {
            return render::bannerRect(b, world_.screenSize()).contains(point);
        });
    };
    // Tries the middle row first, then the rows above and below, with the middle of each row ahead
    // of its sides. On a button whose lower half lies under a banner, the first free point is at
    // three quarters of its height.
    for (float fy : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
        for (float fx : {0.5f, 0.25f, 0.75f}) {
            const eng::Vec2 point{rect.min.x + fx * rect.width(), rect.min.y + fy * rect.height()};
            if (!covered(point)) return point;
        }
    }
    // With all fifteen points covered the middle is used after all, and the caller notices that
    // nothing happened.
    return rect.center();
}

// True says that the press was sent, not that the widget reacted; callers wait for its effect
// themselves. The walk is let go first so that the player stays put during the press.
bool HandBot::pressWidget(const std::string& selector) {
    eng::SceneObject* object = find(selector);
    ui::Widget* widget = object != nullptr ? object->getComponent<ui::Widget>() : nullptr;
    if (widget == nullptr || !widget->visible()) return fail(selector + " is not on the screen");
    hand_->walk({0.0f, 0.0f});
    hand_->press(pressPoint(*widget));
    return !failed_;
}

// Turns towards a point of the world with the look controls; true once the view looks at it.
bool HandBot::face(eng::Vec3 point) {
    eng::SceneObject* camera = eye();
    eng::SceneObject* body = player();
    if (camera == nullptr || body == nullptr) return fail("no player on the screen");
    const auto* walker = body->getComponent<fpkit::FirstPersonWalker>();
    const eng::Vec3 to = point - camera->position();
    // Yaw is 0 along +z and grows towards +x, so a point at (1, 1) on the floor lies at 45
    // degrees. Pitch is the height against the distance on the floor, positive upwards.
    const float yaw = std::atan2(to.x, to.z) * eng::kRadToDeg;
    const float pitch = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * eng::kRadToDeg;
    const eng::Vec2 error{signedDegrees(yaw - walker->yaw()), pitch - walker->pitch()};
    if (std::abs(error.x) < 0.4f && std::abs(error.y) < 0.4f) return true;
    // Most of the way at once, as a steady hand does.
    hand_->turn(glm::clamp(error * 0.7f, eng::Vec2(-30.0f), eng::Vec2(30.0f)));
    // False also after a turn, as the view has to be measured afresh. An error of 40 degrees is
    // turned by 28, then 8.4, and so on until both axes are within 0.4.
    return false;
}

// Success is decided by what the reticle rests on, not by the angle, so a view that points the
// right way at something hidden does not count. After 240 attempts the step fails.
bool HandBot::aimAt(const eng::SceneObject& target, eng::Vec3 point) {
    for (int attempt = 0; attempt < 240 && !failed_; ++attempt) {
        // Compared by address: resting on a child or a neighbour of the target is not enough.
        const eng::SceneObject* on = seen();
        if (on == &target) return true;
        // Nudged over the target's face when its middle is hidden or missed by a hair.
        const float wobble = attempt > 30 ? 0.04f * std::sin(static_cast<float>(attempt)) : 0.0f;
        // Looking at it already: a frame lets the look ray see it.
        if (face(point + eng::Vec3(0.0f, wobble, wobble))) hand_->frames(1);
    }
    return fail("the reticle would not rest on " + target.name());
}

// Steers towards a floor point, measuring position and heading again on each pass, because the
// game may push the player about. It lets the walk go on arrival, so the next step starts from
// standing.
bool HandBot::walkStraight(eng::Vec2 target, float within, const std::function<bool()>& arrived) {
    // Far larger than any distance in the shop, so the first pass counts as headway.
    float best = 1e9f;
    int since = 0;
    int sidesteps = 0;
    while (!failed_) {
        eng::SceneObject* body = player();
        if (body == nullptr) return fail("no player on the screen");
        const eng::Vec3 p = body->position();
        // A floor point has x and z for its two parts, so y here and in the yaw below is the
        // world's z.
        const eng::Vec2 to = target - eng::Vec2(p.x, p.z);
        const float distance = glm::length(to);
        if (distance < within || (arrived && arrived())) {
            hand_->walk({0.0f, 0.0f});
            return true;
        }
        const auto* walker = body->getComponent<fpkit::FirstPersonWalker>();
        const float yaw = std::atan2(to.x, to.y) * eng::kRadToDeg;
        const float error = signedDegrees(yaw - walker->yaw());
        // Turn while walking; stop to turn round.
        const float level = -walker->pitch() * 0.5f;
        if (std::abs(error) > 1.0f || std::abs(level) > 1.0f)
            hand_->turn({std::clamp(error * 0.5f, -20.0f, 20.0f), std::clamp(level, -10.0f, 10.0f)});
        // Beyond 40 degrees off course the player stands and turns, rather than walking a wide arc
        // into a shelf.
        hand_->walk({0.0f, std::abs(error) < 40.0f ? 1.0f : 0.0f});
        hand_->frames(1);
        // Headway means beating the best distance by more than 0.05. Smaller gains do not count,
        // so rubbing along an obstacle still leads to a step aside after 90 frames.
        if (distance < best - 0.05f) {
            best = distance;
            since = 0;
            progress();
        } else if (++since > 90) {
            // Someone stands in the way: a step aside, then on.
            if (++sidesteps > 6)
                return fail("cannot get through to " + fmt::format("({:.1f}, {:.1f})", target.x, target.y));
            // Goes left first, then right, in turns. The count is not reset by headway: six steps
            // aside are allowed for the whole walk and the seventh blockage fails it.
            hand_->walk({sidesteps % 2 == 0 ? 1.0f : -1.0f, -0.3f});
            wait(0.6);
            // The best distance is kept, so after a step aside the player must get nearer than
            // before to count as moving again.
            since = 0;
        }
    }
    return false;
}

// Walks from spot to spot of the shop's plan, then to the target.
bool HandBot::goTo(eng::Vec2 target, float within, const std::function<bool()>& arrived) {
    eng::SceneObject* body = player();
    if (body == nullptr) return fail("no player on the screen");
    // Measured in a straight line, without regard to walls; on equal distances the earlier spot
    // wins.
    const auto nearest = [](eng::Vec2 at) {
        int best = 0;
        for (int i = 1; i < static_cast<int>(kSpots.size()); ++i) {
            if (glm::length(kSpots[i].at - at) < glm::length(kSpots[best].at - at)) best = i;
        }
        return best;
    };
    const int from = nearest({body->position().x, body->position().z});
    const int to = nearest(target);
    // Fewest spots between, by a breadth-first walk of the plan.
    std::array<int, kSpots.size()> previous{};
    // -1 marks a spot not reached yet. The start points to itself, which keeps the search from
    // entering it again.
    previous.fill(-1);
    previous[static_cast<size_t>(from)] = from;
    std::vector<int> queue{from};
    // The vector serves as the queue: head moves on while new spots are added at the end. From the
    // soda aisle (4) to the counter (8), spot 3 is entered from 4 and spot 8 from 3, which gives
    // the route 3, 8.
    for (size_t head = 0; head < queue.size(); ++head) {
        for (const auto& path : kPaths) {
            for (int side = 0; side < 2; ++side) {
                const int a = path[static_cast<size_t>(side)], b = path[static_cast<size_t>(1 - side)];
                if (a == queue[head] && previous[static_cast<size_t>(b)] < 0) {
                    previous[static_cast<size_t>(b)] = a;
                    queue.push_back(b);
                }
            }
        }
    }
    std::vector<int> route;
    // Follows the links back from the goal and puts each spot in front, so the route reads
    // forwards. The start is left out, and the route is empty when both ends share a nearest spot.
    for (int at = to; at != from && at >= 0; at = previous[static_cast<size_t>(at)])
        route.insert(route.begin(), at);
    const eng::Vec2 here{body->position().x, body->position().z};
    // Straight on when the target is nearer than the first spot's detour.
    if (glm::length(target - here) > 1.0f) {
        if (glm::length(kSpots[static_cast<size_t>(from)].at - here) > 0.6f && route.empty())
            route.push_back(from);
        for (int spot : route) {
            // A spot this close to the target is left to the final walk, which keeps to the
            // caller's own tolerance instead of the looser 0.45 used along the way.
            if (glm::length(kSpots[static_cast<size_t>(spot)].at - target) < 0.3f) break;
            if (!walkStraight(kSpots[static_cast<size_t>(spot)].at, 0.45f, arrived)) return false;
            // walkStraight is also true when the spot itself was reached, so the condition has to
            // be asked again to tell the two apart.
            if (arrived && arrived()) return true;
        }
    }
    return walkStraight(target, within, arrived);
}

// --- the menu -----------------------------------------------------------------------------

bool HandBot::throughTheMenu() {
    step("reaching the menu");
    if (!waitUntil([&] { return world_.sceneIndex() == 1; }, 15.0)) return fail("the menu did not load");
    step("registration");
    // The panel not showing up is no failure: the bot waits out the 3 s and goes on to the
    // settings.
    if (waitUntil([&] { return isShown("Canvas/RegisPnl"); }, 3.0)) {
        const std::string window = "Canvas/RegisPnl/Window/";
        // Presses the field to focus it, types, then confirms. type returns nothing, so the comma
        // gives it a true value to sit in the chain, which stops at the first press that fails.
        const auto fill = [&](const char* field, const char* text, const char* ok) {
            return pressWidget(window + field) && (hand_->type(text), true) && pressWidget(window + ok);
        };
        if (!fill("NameInput", "Robin", "NameOkBtn") || !fill("StoreInput", "Corner Market", "StoreOkBtn") ||
            !pressWidget(window + "Avatar2") || !pressWidget(window + "ConfirmBtn"))
            return false;
        wait(0.5);
    }
    // A player's own settings, away from the defaults, before the first game; the picture ones
    // stay as they are when the bot takes pictures for others to look at.
    if (!settingsChosen_) {
        step("settings");
        // An empty answer means success; anything else is the reason for the failure.
        if (const std::string why = chooseSettings(world_, *hand_, !shot_); !why.empty()) return fail(why);
        settingsChosen_ = true;
    }
    step("play");
    if (!waitUntil([&] { return isShown("Canvas/PlayBtn"); }, kAnswer) || !pressWidget("Canvas/PlayBtn"))
        return fail("no play button");
    // The scene number alone is not enough, as the steps that follow use the manager without
    // checking it.
    if (!waitUntil([&] { return world_.sceneIndex() == 2 && MySuperMarketGameManager::ins != nullptr; },
                   15.0))
        return fail("the shop did not load after the play button");
    return wait(0.5);
}

// --- the shop -----------------------------------------------------------------------------

bool HandBot::order() {
    step("ordering at the laptop");
    MySuperMarketGameManager& m = *MySuperMarketGameManager::ins;
    // With the laptop already open there is nothing to walk to, and ordering starts straight away.
    if (!shown(m.Screen_panel)) {
        if (!waitUntil([&] { return shown(m.Screen_destination); }, kAnswer))
            return fail("the laptop's floor disc is not there");
        const eng::Vec3 disc = m.Screen_destination->position();
        // The walk may end before the disc's middle, as soon as the panel opens; the wait after it
        // covers a panel that comes up a little later.
        if (!goTo({disc.x, disc.z}, 0.3f, [&] { return shown(m.Screen_panel); })) return false;
        if (!waitUntil([&] { return shown(m.Screen_panel); }, kAnswer))
            return fail("standing on the disc did not open the laptop");
        waitForThePicture(); // opening the laptop starts a mission of its own
    }
    const std::string market = "Canvas/Screen_panel/Market_panel";
    // Read only now that the laptop is open: opening it starts a mission as well, and that change
    // must not pass for the answer to the order.
    const std::string before = mission();
    // The kind the mission names, else the first that can be ordered.
    const std::string asked = mission();
    // "ilk" matches both "Milk" and "milk". Crackers are looked for first, and null leaves the
    // choice to the order of the list below.
    const char* named = asked.find("Crackerz") != std::string::npos  ? "Order_crackerz"
                        : asked.find("ilk") != std::string::npos     ? "Order_milk"
                        : asked.find("Sodacan") != std::string::npos ? "Order_sodacan"
                                                                     : nullptr;
    std::string usable;
    // Leaves the full path in usable when it finds a button that takes input. With a kind named by
    // the mission, the other kinds are passed over even if they could be ordered.
    const auto findUsable = [&] {
        for (const char* item : {"Order_sodacan", "Order_milk", "Order_crackerz"}) {
            if (named != nullptr && std::string(named) != item) continue;
            eng::SceneObject* button = find(market + "/" + item);
            auto* control = button ? button->getComponent<ui::Selectable>() : nullptr;
            if (control != nullptr && control->acceptsInput()) {
                usable = market + "/" + item;
                return true;
            }
        }
        return false;
    };
    // A press swallowed by something over the screen (an ad's countdown) opens nothing: again.
    for (int tries = 0; tries < 5 && !findUsable(); ++tries) {
        // The app is pressed only while its panel is closed; a panel already open just needs time
        // for its button to accept input.
        if (!isShown(market) && !pressWidget("Canvas/Screen_panel/MarketApp")) return false;
        waitUntil(findUsable, 1.0);
    }
    if (!findUsable()) return fail("no order button can be pressed");
    if (!pressWidget(usable)) return false;
    return waitUntil([&] { return mission() != before; }, kAnswer) ||
           fail("the order did not change the mission");
}

bool HandBot::pickABox() {
    step("picking up a box");
    // Takes the first box in the table's order that is active, so boxes already used up are passed
    // over.
    for (const BoxKind& kind : kBoxes) {
        eng::SceneObject* box = find(std::string("Outside/Boxes/") + kind.box);
        if (box == nullptr || !box->activeInHierarchy()) continue;
        const eng::Vec3 at = box->position();
        // Stands 0.9 further along z than the box: one at z -3.1 is picked up from about z -2.2.
        if (!goTo({at.x, at.z + 0.9f}, 0.25f) || !aimAt(*box, at)) return false;
        hand_->act(Hand::Action::PickUp);
        // Two answers are awaited, the box in the hands and then the new mission, so that a
        // failure tells which of them was missing.
        if (!waitUntil([&] { return carrying(); }, 1.0))
            return fail("the pick-up control did not take the box");
        return waitUntil([&] { return mission() == kPlace; }, kAnswer) || fail("the mission did not go on");
    }
    return fail("no box waits outside the shop");
}

bool HandBot::placeItems() {
    fpkit::Carrier* hands = carrier();
    const BoxKind* kind = nullptr;
    // The box in the hands decides the shelf, by its name, and not the mission text.
    for (const BoxKind& k : kBoxes) {
        if (hands != nullptr && hands->carried() && hands->carried()->object().name() == k.box) kind = &k;
    }
    if (kind == nullptr) return fail("the player holds no box to empty");
    step(std::string("stocking the ") + kind->kind + " shelf");
    eng::SceneObject* aisle = find(kind->aisle);
    if (aisle == nullptr || !goTo({aisle->position().x, aisle->position().z}, 0.3f)) return false;
    const std::string shelf = std::string("Shop/Shelves/") + kind->kind + "Shelf/" + kind->kind + "Tray";
    // Trays are numbered from 1 and filled in turn until the mission asks for the box to be
    // dropped. Running out of trays before that is a failure.
    for (int number = 1; mission() != kDropTheBox; ++number) {
        eng::SceneObject* tray = find(shelf + std::to_string(number));
        if (tray == nullptr) return fail("the box did not empty onto the trays");
        // The front of the tray's compartment, as it shows from the aisle.
        if (!aimAt(*tray, tray->position() + eng::Vec3(0.25f, 0.15f, 0.0f))) return false;
        // Ends when the box is empty, when the game says that the tray is full, or after 40
        // presses, so that a tray that takes nothing cannot hold the bot for good.
        for (int presses = 0; presses < 40 && mission() != kDropTheBox && !isShown("Canvas/TrayFull");
             ++presses) {
            // Aims again only when the reticle has slid off, which saves the turning on most
            // presses of a steady view.
            if (seen() != tray && !aimAt(*tray, tray->position() + eng::Vec3(0.25f, 0.15f, 0.0f)))
                return false;
            hand_->act(Hand::Action::Place);
            // Counts as headway even though the mission text stays the same, or stocking a large
            // box could run into the 60 s limit.
            progress();
            wait(0.05);
        }
        // The notice must be gone before the next tray, or the loop above would end there without
        // a press. The result is not checked.
        waitUntil([&] { return !isShown("Canvas/TrayFull"); }, kAnswer);
    }
    return wait(1.5); // the last item glides onto its tray
}

bool HandBot::throwTheBoxAway() {
    step("throwing the empty box away");
    eng::SceneObject* trash = find("Shop/Trashbox");
    if (trash == nullptr) return fail("no trash box");
    // Taken before the walk, since the box may go in, and the mission change, at any point from
    // here on.
    const std::string before = mission();
    const eng::Vec3 at = trash->position();
    // Up to the bin with the box held out in front: it goes in as it meets the bin.
    if (!goTo({at.x - 1.1f, at.z}, 0.2f)) return false;
    // Up to three goes at it: aim, walk forward for 0.4 s, then let go of the box if it is still
    // in hand. The aim comes first because the walk goes where the view points.
    for (int tries = 0; tries < 3 && carrying(); ++tries) {
        if (!aimAt(*trash, at + eng::Vec3(0.0f, 0.9f, 0.0f))) return false;
        hand_->walk({0.0f, 1.0f});
        wait(0.4);
        hand_->walk({0.0f, 0.0f});
        if (carrying()) hand_->act(Hand::Action::Drop);
        wait(0.6);
    }
    // The last box of a pair ends on the congratulations panel instead of a new mission.
    return waitUntil(
               [&] { return mission() != before || shown(MySuperMarketGameManager::ins->Congrats_panel); },
               kAnswer) ||
           fail("the trash box did not take the box");
}

// Ties a badge's tag to the place to stand, the panel that opens and the price to set there.
struct PriceKind {
    const char* tag;
    const char* aisle;
    const char* panel;
    float price;
};
constexpr PriceKind kPrices[] = {
    {"Sodapriceset", "@Cans_destination", "Soda_setprice_panel", 2.5f},
    {"Milkpriceset", "@Milks_destination", "Milk_setprice_panel", 3.5f},
    {"Crackerzpriceset", "@Crackerz_destination", "Crackerz_setprice_panel", 4.5f},
};

bool HandBot::setPrice(eng::SceneObject* badge) {
    const PriceKind* kind = nullptr;
    for (const PriceKind& k : kPrices) {
        if (badge != nullptr && badge->compareTag(k.tag)) kind = &k;
    }
    if (kind == nullptr) return fail("the mission's target is not a price badge");
    step("setting the price on " + badge->name());
    eng::SceneObject* aisle = find(kind->aisle);
    const std::string panel = std::string("Canvas/PriceSetting/") + kind->panel;
    // Takes x from the aisle and z from the badge, so that the player stands in the aisle straight
    // across from the badge.
    if (aisle == nullptr || !goTo({aisle->position().x, badge->position().z}, 0.3f) ||
        !aimAt(*badge, badge->position()))
        return false;
    hand_->walk({0.0f, 0.0f});
    wait(0.1);
    hand_->tapAim();
    if (!waitUntil([&] { return isShown(panel); }, 1.0))
        return fail("a tap on the badge did not open its panel");
    // The slider's knob to the price, by where the value lies along it.
    eng::SceneObject* sliderObject = find(panel + "/PriceSlider");
    auto* slider = sliderObject ? sliderObject->getComponent<ui::Slider>() : nullptr;
    if (slider == nullptr) return fail("the price panel has no slider");
    const ui::Rect rect = slider->screenRect();
    // On a slider from 0 to 10 a price of 2.5 lies at 0.25, so with a width of 200 the press lands
    // 50 pixels from its left edge. Prices outside the range go to the nearer end.
    const float fraction = std::clamp(
        (kind->price - slider->minValue()) / (slider->maxValue() - slider->minValue()), 0.0f, 1.0f);
    hand_->press({rect.min.x + fraction * rect.width(), rect.center().y});
    if (!pressWidget(panel + "/Done")) return false;
    return waitUntil([&] { return !isShown(panel); }, kAnswer) || fail("the price panel stayed open");
}

bool HandBot::openTheShop() {
    step("turning the shop sign to open");
    MySuperMarketGameManager& m = *MySuperMarketGameManager::ins;
    // The floor spot is where to stand and the closed sign is what to tap. Success is read from a
    // third object, the open sign showing.
    eng::SceneObject* spot = m.Shopbadge_destination.get();
    eng::SceneObject* sign = m.Shop_closed_badge.get();
    if (spot == nullptr || sign == nullptr) return fail("no shop sign");
    if (!goTo({spot->position().x, spot->position().z}, 0.3f) || !aimAt(*sign, sign->position()))
        return false;
    wait(0.1);
    hand_->tapAim();
    return waitUntil([&] { return shown(m.Shop_open_badge); }, kAnswer) ||
           fail("a tap on the closed sign did not open the shop");
}

bool HandBot::giveChange() {
    MySuperMarketGameManager& m = *MySuperMarketGameManager::ins;
    eng::SceneObject* panel = m.Sodacan_billcurrency_panel.get();
    // Gives an empty text when the panel, the row or its label is missing. An unreadable amount
    // due thus fails below, before the panel's path is used.
    const auto shownText = [&](const char* name) {
        eng::SceneObject* row = panel != nullptr ? panel->findChild(name) : nullptr;
        auto* label = row != nullptr ? row->getComponent<ui::WorldText>() : nullptr;
        return label != nullptr ? label->text : std::string();
    };
    const std::string due = shownText("Change_cash");
    float amount = 0.0f;
    // The first character is skipped as the currency sign, so "$2.75" is read as 2.75.
    if (due.size() < 2 || !numfmt::parseDecimal(due.substr(1), amount))
        return fail("the change due cannot be read");
    struct Value {
        long cents;
        const char* button;
    };
    // Largest first and ending with one cent, so that any whole number of cents comes out exactly.
    // 8.75 is paid as 5, 1, 1, 1, 50c and 25c.
    constexpr Value kValues[] = {{1000, "10"}, {500, "5"},  {100, "1"}, {50, "50c"},
                                 {25, "25c"},  {10, "10c"}, {5, "5c"},  {1, "1c"}};
    const std::string pad = panel->path() + "/Bill_buttons/Bill_";
    // Rounded, not cut: 0.29 held as a float comes to just under 29 cents, and cutting would lose
    // one. Whole cents also keep the subtraction below exact.
    long cents = std::lround(static_cast<double>(amount) * 100.0);
    for (const Value& value : kValues) {
        for (; cents >= value.cents; cents -= value.cents) {
            // A press that something swallowed (an ad's countdown over the screen) shows no new
            // amount: press again, as a player would.
            const std::string before = shownText("Giving_cash");
            // One coin or note has to show in the amount given before the next is pressed;
            // otherwise the count kept here and the panel's would part ways.
            bool taken = false;
            for (int tries = 0; tries < 8 && !taken; ++tries) {
                if (!pressWidget(pad + value.button)) return false;
                taken = waitUntil([&] { return shownText("Giving_cash") != before; }, 0.5);
            }
            if (!taken) return fail(std::string("the ") + value.button + " button did not count");
        }
    }
    // Only presses confirm; serveOne checks that the panel closes.
    return pressWidget(pad + "confirm");
}

// Serves one customer from the first item to the change. True with soldOut set means that there
// was nobody to serve and no sale was made, which the caller must check before waiting for the
// sale to be booked.
bool HandBot::serveOne(bool& soldOut) {
    MySuperMarketGameManager& m = *MySuperMarketGameManager::ins;
    step("waiting for a customer at the counter");
    // Cash already held out counts as ready too: the scanning loop then finds nothing to do and
    // the bot goes straight to the payment.
    const auto ready = [] { return !unscannedCopies().empty() || cashHeldOut() != nullptr; };
    if (!waitUntil([&] { return ready() || outOfStock(); }, kCustomer))
        return fail("no customer brought items to the counter");
    // A customer who is ready comes before empty shelves, since the last goods may be lying on the
    // counter.
    soldOut = !ready();
    if (soldOut) return true;
    step("scanning the items");
    // The list is read again after each scan, so scanned items drop out and items laid down
    // meanwhile are picked up.
    for (std::vector<eng::SceneObject*> copies = unscannedCopies(); !copies.empty();
         copies = unscannedCopies()) {
        eng::SceneObject& copy = *copies.front();
        const auto* box = copy.getComponent<physics::BoxCollider>();
        // Aims above the item's own position by a quarter of its collider's height, 0.1 for a
        // height of 0.4.
        const float up = box != nullptr ? box->size.y * 0.25f : 0.0f;
        if (!aimAt(copy, copy.position() + eng::Vec3(0.0f, up, 0.0f))) return false;
        hand_->tapAim();
        progress();
        if (!waitUntil([&] { return copy.getComponent<MyCounterProductTouch>()->scanned(); }, 0.5))
            return fail("a tap on " + copy.name() + " did not scan it");
    }
    step("taking the cash");
    if (!waitUntil([] { return cashHeldOut() != nullptr; }, kAnswer))
        return fail("the customer did not hold out the cash");
    // The reticle has to rest on the payment object, while the point aimed at is the cash that the
    // customer holds out.
    eng::SceneObject* payment = find("Shop/Customer_payment");
    if (payment == nullptr || !aimAt(*payment, cashHeldOut()->position())) return false;
    hand_->tapAim();
    if (!waitUntil([&] { return shown(m.Sodacan_billcurrency_panel); }, kAnswer))
        return fail("a tap on the cash did not open the bill panel");
    step("giving change");
    if (!giveChange()) return false;
    // The closing panel is the sign that the change was accepted; only then is the sale counted.
    if (!waitUntil([&] { return !shown(m.Sodacan_billcurrency_panel); }, kAnswer))
        return fail("the bill panel refused the change");
    ++sales_;
    return true;
}

bool HandBot::serveBatch() {
    MySuperMarketGameManager& m = *MySuperMarketGameManager::ins;
    step("walking to the counter");
    if (!waitUntil([&] { return shown(m.Counter_destination); }, kAnswer))
        return fail("the counter's floor disc is not there");
    const eng::Vec3 disc = m.Counter_destination->position();
    if (!goTo({disc.x, disc.z}, 0.3f)) return false;
    while (!shown(m.Congrats_panel)) {
        // Read before serving, because the game may book the sale while serveOne is still
        // finishing.
        const int countBefore = m.Count;
        bool soldOut = false;
        if (!serveOne(soldOut)) return false;
        // Ends this call without counting a batch; play then goes on from whatever mission the
        // reloaded shop shows.
        if (soldOut) return startOver();
        step("the customers leaving");
        if (!waitUntil([&] { return m.Count != countBefore; }, kAnswer))
            return fail("the sale was not booked");
        // Gives the panel a second to come up after the last sale, or the loop would start waiting
        // for another customer. Most of the decision is left to the loop's own condition, so the
        // result is not needed here.
        waitUntil([&] { return shown(m.Congrats_panel); }, 1.0);
    }
    ++batches_;
    return true;
}

// The shelves are empty and the stage orders nothing new: back to the menu and play again.
bool HandBot::startOver() {
    step("starting over from the menu for new stock");
    // Esc pauses as the pause button does, and lets a captured mouse go.
    if (hand_->device() == Device::Mouse) {
        hand_->escape();
    } else if (!pressWidget("Canvas/PauseBtn")) {
        return false;
    }
    if (!pressWidget("Canvas/PausePnl/HomeBtn")) return false;
    if (!waitUntil([&] { return world_.sceneIndex() == 1; }, kAnswer)) return fail("the menu did not load");
    if (!waitUntil([&] { return isShown("Canvas/PlayBtn"); }, kAnswer) || !pressWidget("Canvas/PlayBtn"))
        return false;
    // Both are asked for again, since a manager that exists while the menu is still up does not
    // mean that the shop is ready.
    if (!waitUntil([&] { return world_.sceneIndex() == 2 && MySuperMarketGameManager::ins != nullptr; },
                   12.0))
        return fail("the shop did not load again");
    return wait(0.5);
}

// Reads the mission and carries out the one job it names; play calls it again for the next. The
// texts are the only link between the game's missions and these jobs, so a reworded mission needs
// its match changed here or in the shared constants.
bool HandBot::actOnMission() {
    MySuperMarketGameManager& m = *MySuperMarketGameManager::ins;
    waitForThePicture();
    const std::string now = mission();
    // Looked at before the mission text, which may still be that of the job just finished.
    if (shown(m.Congrats_panel)) {
        step("the congratulations panel");
        if (!pressWidget("Canvas/Congrats_panel/Continue")) return false;
        return waitUntil([&] { return !shown(m.Congrats_panel); }, kAnswer) ||
               fail("the congratulations panel stayed after Continue");
    }
    // For jobs that do not wait for the next mission themselves. Without it play could read the
    // old text again and do the same job twice.
    const auto changed = [&] {
        return waitUntil([&] { return mission() != now || shown(m.Congrats_panel); }, kAnswer) ||
               fail("the game did not answer");
    };
    if (now == kWelcome) {
        step("starting the first job");
        return pressWidget("Canvas/StartMission") && changed();
    }
    if (now == kOrderOneType || now == kToTheLaptop || startsWith(now, "Order one box of") ||
        now == "Good now Order one milk box")
        return order();
    if (now == kPickTheOrder || now == kPickTheNextBox) return pickABox();
    if (now == kPlace) return placeItems();
    if (now == kDropTheBox) return throwTheBoxAway();
    if (now == kSetPrices) return setPrice(m.Price_badges.empty() ? nullptr : m.Price_badges[0].get());
    // The later prices take their badge from the quest's current target, while the first one comes
    // from the list of badges. A missing target is passed on as null and fails in setPrice.
    if (now == kSetTheOther || now == kSetCrackerz)
        return setPrice(m.Quest ? m.Quest->currentQuestPosition.get() : nullptr) && changed();
    // Matched by its opening words, so the rest of the text may differ.
    if (startsWith(now, "Now go outside the shop")) return openTheShop();
    if (now == kToTheCounter || now == kBackAtTheCounter) return serveBatch();
    // An unknown text fails at once, so the report names it instead of a 60 s standstill.
    return fail("no idea what to do for this mission");
}

bool HandBot::play(int batches) {
    if (!throughTheMenu()) return false;
    // Kept within 0 to 2, so a stored number outside the stages cannot upset the count below.
    const int stage = std::clamp(settings::store().getInt(prefs::kOrderProducts), 0, kStages - 1);
    // A positive request wins. Otherwise the stages left are played: a saved stage of 1 gives 3 -
    // 1 = 2 batches.
    const int goal = batches > 0 ? batches : std::max(1, kStages - stage);
    // Counts finished batches, not missions, so starting over for new stock does not bring the end
    // nearer.
    while (!failed_ && batches_ < goal) {
        if (!actOnMission()) return false;
    }
    return !failed_;
}

} // namespace

// Gives 0 when the bot played to its goal and 1 when it got stuck, with the reason as one line in
// errors. The counts are handed over only after a full run.
int runByHand(app::GameHost& host, Device device, HandRig rig, int batches, std::ostream& out,
              std::ostream& errors) {
    // Taken out before the rig is moved into the bot, as it is needed once the playing is over.
    const std::function<void(int, int)> finished = std::move(rig.finished);
    HandBot bot(host, device, std::move(rig), out);
    const bool played = bot.play(batches);
    // Brings the mission lines out before the failure line, so that the two streams read in order.
    out.flush();
    if (!played) {
        errors << "hand: " << settings::oneLine(bot.stuckLine()) << std::endl;
        return 1;
    }
    bot.summary(out, finished);
    return 0;
}

} // namespace autoplay
