#include "app/WindowedSession.h"

#include "app/ComposeCache.h"
#include "app/DataFolder.h"
#include "app/DeviceInput.h"
#include "app/Recording.h"
#include "app/ScreenshotFile.h"
#include "app/WindowSize.h"

#include "platform/ads/Network.h"
#include "platform/ads/ScreenModel.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/settings/Report.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <future>
#include <optional>

namespace app {

struct WindowedSession::Impl : FrameScreen {
    GameHost& host;
    Options options;
    render::Window window;
    render::Renderer renderer;
    std::unique_ptr<input::InputSystem> ownInput;
    std::unique_ptr<physics::PhysicsWorld> ownPhysics;
    std::unique_ptr<DeviceInput> devices;
    std::future<void> soundLibrary; // loading while the window opens
    std::unique_ptr<audio::SdlMixerBackend> sound;
    audio::AudioBackend* previousSound = nullptr;
    adsdk::ScreenModel ads;
    Recorder recorder;
    bool recording = false;
    std::optional<eng::Vec2> replayWindow; // the recorded window's size while replaying
    std::optional<GameFrame> frame;        // once the window is open
    Uint64 lastTick = 0;                   // the real clock at the last frame (frameOnRealClock)
    std::string notice;                    // a line of the window's own on the screen, never in a screenshot
    Uint64 noticeUntil = 0;                // SDL's milliseconds at which it goes
    float lastStep = 0.0f;
    bool quit = false;
    bool sdlStarted = false;
    bool soundTried = false;
    int shownScene = -1; // the scene of the last frame presented

    Impl(GameHost& h, const Options& o) : host(h), options(o) {}

    eng::World& world() { return host.world(); }

    void layout() override {
        window.settle();
        const eng::Vec2 windowSize = replayWindow.value_or(window.windowSize());
        renderer.layout(world(), window.drawableSize(), windowSize);
        devices->sdl().setGeometry(windowSize, world().screenSize());
    }

    void draw() override {
        if (noticeUntil != 0 && SDL_GetTicks64() >= noticeUntil) {
            notice.clear();
            renderer.setNotice({});
            noticeUntil = 0;
        }
        adsdk::Network::current().screen(ads);
        render::UiPointer pointer;
        pointer.position = devices->sdl().pointer();
        pointer.hovering = devices->sdl().mouseInside() && !devices->sdl().pointerCaptured();
        pointer.pressed = devices->router().pressedWidget();
        pointer.focused = devices->router().padFocus();
        if (const auto* chosen = world().service<settings::PlayerSettings>()) {
            renderer.setShadows(chosen->shadows);
            renderer.setRenderScale(chosen->renderScale);
        }
        renderer.draw(world(), window.drawableSize(), pointer, &ads);
    }

    void request(render::SdlInput::Result request) override {
        switch (request) {
        case render::SdlInput::Result::Quit:
            quit = true;
            break;
        case render::SdlInput::Result::ToggleFullscreen:
            window.toggleFullscreen();
            break;
        case render::SdlInput::Result::Screenshot:
            saveNumberedShot();
            break;
        case render::SdlInput::Result::Handled:
            break;
        }
    }

    bool closed() const override { return quit; }

    // The sound device opens once the first frame is on screen: where there is no device, looking
    // for one takes longer than the whole first frame. A loop started before (in that frame)
    // stays silent until it is started again.
    void openSoundOnce() {
        if (soundTried) return;
        // Set before the attempt, so a machine without a sound device is not searched again on
        // later frames.
        soundTried = true;
        sound = std::make_unique<audio::SdlMixerBackend>();
        std::string error;
        if (sound->open(error)) {
            previousSound = world().service<audio::AudioBackend>();
            world().setService<audio::AudioBackend>(sound.get());
        } else {
            eng::Log::write("sound is off: " + error);
            sound.reset();
        }
    }

    // The screenshot key: a new picture in the user's pictures folder each time, and a line on
    // the screen and on standard error that says where it went.
    void saveNumberedShot() {
        const std::filesystem::path folder = screenshotFolder(picturesFolder(), dataFolder(options.dataDir));
        const std::filesystem::path path = freeScreenshotPath(folder, std::time(nullptr));
        std::string error;
        const bool saved = saveShot(path.string(), error);
        const std::string line = saved ? "screenshot saved to " + path.string() : "no screenshot: " + error;
        eng::Log::write(line);
        settings::reportLine("supermarket: " + line);
        constexpr Uint64 kNoticeMilliseconds = 4000;
        notice = saved ? "Screenshot saved to\n" + shortPath(path) : "The screenshot could not be saved";
        renderer.setNotice(notice);
        noticeUntil = SDL_GetTicks64() + kNoticeMilliseconds;
    }

    // A path under the home folder as ~/...
    static std::string shortPath(const std::filesystem::path& path) {
        std::string text = path.string();
        const std::string home = processEnvironment("HOME");
        if (home.size() > 1 && text.size() > home.size() && text.compare(0, home.size(), home) == 0 &&
            text[home.size()] == '/')
            text.replace(0, home.size(), "~"); // in place: GCC 12 at -O3 misreads "~" + substr
        return text;
    }

    // Presents the frame drawn; the first frame of each scene on screen is logged (the start-up
    // benchmark times a start to the menu's). After the first, the sound device is looked for.
    void present() override {
        window.swap();
        if (world().sceneIndex() != shownScene) {
            shownScene = world().sceneIndex();
            eng::Log::write("on screen: scene " + std::to_string(shownScene));
        }
        openSoundOnce();
    }

    bool saveShot(const std::string& path, std::string& error) {
        renderer.setNotice({});
        layout();
        draw();
        renderer.setNotice(notice);
        render::Pixels pixels;
        if (!renderer.readPixels(window.drawableSize(), pixels)) {
            error = "the window has no pixels to save";
            return false;
        }
        return render::savePng(path, pixels, error);
    }
};

WindowedSession::WindowedSession(GameHost& host, const Options& options)
    : impl_(std::make_unique<Impl>(host, options)) {}

WindowedSession::~WindowedSession() {
    if (!impl_) return;
    eng::World& world = impl_->world();
    if (impl_->sound && world.service<audio::AudioBackend>() == impl_->sound.get())
        world.setService<audio::AudioBackend>(impl_->previousSound);
    impl_->frame.reset();
    impl_->devices.reset();
#if !defined(__EMSCRIPTEN__)
    // The page decides a browser's canvas: only a desktop window's size is kept for next time.
    if (impl_->window.isOpen()) {
        const render::ScreenBox box = impl_->window.windowedBox();
        keepWindowSize({box.width, box.height});
    }
#endif
    impl_->window.close();
    // The host's world outlives the session: leave its physics and input in place while it
    // still has objects that may use them, and let them go with the session otherwise.
    impl_->ownPhysics.reset();
    impl_->ownInput.reset();
    impl_->sound.reset();
    if (impl_->sdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool WindowedSession::open(std::string& error) {
    Impl& s = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    s.sdlStarted = true;
    // SDL_mixer and its codec libraries load on a thread of their own while the window opens;
    // the device itself is looked for after the first frame (openSoundOnce).
    s.soundLibrary = audio::SdlMixerBackend::preloadLibrary();
    useComposeCache(dataFolder(s.options.dataDir));
    render::WindowOptions windowOptions;
    windowOptions.gles = s.options.gles;
#if !defined(__EMSCRIPTEN__)
    chooseWindowSize(s.options.window, windowOptions);
#endif
    if (!s.window.open(windowOptions, error)) return false;
    eng::Log::write("window: " + s.window.versionString());
    if (!s.renderer.init(s.window, error)) return false;

    eng::World& world = s.world();
    if (world.service<input::InputState>() == nullptr)
        s.ownInput = std::make_unique<input::InputSystem>(world);
    if (physics::PhysicsWorld::of(world) == nullptr)
        s.ownPhysics = std::make_unique<physics::PhysicsWorld>(world);
    s.devices = std::make_unique<DeviceInput>(world);
    s.frame.emplace(s.host, s.devices.get(), &s);

    s.layout();
    return true;
}

void WindowedSession::pumpEvents() {
    impl_->frame->readEvents();
}

bool WindowedSession::frame(float seconds, bool shown) {
    return impl_->frame->run(seconds, shown);
}

void WindowedSession::present() {
    impl_->frame->show();
}

bool WindowedSession::frameOnRealClock() {
    Impl& s = *impl_;
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first call measures 0 and so takes a fixed step below.
    if (s.lastTick == 0) s.lastTick = now;
    // A stall (a dragged window, a breakpoint, a hidden tab) must not throw the game a huge step.
    const float dt = std::clamp(static_cast<float>(static_cast<double>(now - s.lastTick) /
                                                   static_cast<double>(SDL_GetPerformanceFrequency())),
                                0.0f, 0.1f);
    s.lastTick = now;
    // A recorded run takes fixed steps whatever the clock says, because a replay steps by the same
    // fixed frame and would drift from a run with varying steps. Otherwise a stall of 0.25 s
    // becomes a step of 0.1 s.
    s.lastStep = dt > 0.0f && !s.recording ? dt : GameHost::kFixedFrame;
    return frame(s.lastStep);
}

// Zero or less means no limit. The limit counts the game's own steps, so outside a recording a
// stall of 2 s adds just 0.1 s.
int WindowedSession::run(double seconds) {
    double played = 0.0;
    while (seconds <= 0.0 || played < seconds) {
        if (!frameOnRealClock()) break;
        played += impl_->lastStep;
    }
    return 0;
}

bool WindowedSession::record(const std::string& path, std::string& error) {
    Impl& s = *impl_;
    if (!s.recorder.open(path, recordingHeader(s.options, s.window.windowSize()), error)) return false;
    s.devices->recordTo(&s.recorder);
    s.recording = true;
    return true;
}

bool WindowedSession::finishRecording(int sales, int batches, std::string& error) {
    // Needs the devices made by open, whose frame count goes into the end line. Without a
    // recording this succeeds and writes nothing.
    return impl_->recorder.finish(impl_->devices->frames(), sales, batches, error);
}

void WindowedSession::replay(ReplayFile& recording) {
    impl_->replayWindow = recording.header().windowSize;
    impl_->devices->replay(&recording.reader());
}

bool WindowedSession::saveScreenshot(const std::string& path, std::string& error) {
    return impl_->saveShot(path, error);
}

bool WindowedSession::saveScreenshot(const std::string& path) {
    std::string error;
    if (saveScreenshot(path, error)) return true;
    eng::Log::write("screenshot: " + error);
    return false;
}

const render::FrameStats& WindowedSession::stats() const {
    return impl_->renderer.stats();
}

const FrameTimes& WindowedSession::times() const {
    return impl_->frame->times();
}

// In drawable pixels, which can outnumber the units of windowSize on a high-density display.
float WindowedSession::framebufferWidth() const {
    return impl_->window.drawableSize().x;
}

float WindowedSession::framebufferHeight() const {
    return impl_->window.drawableSize().y;
}

eng::Vec2 WindowedSession::windowSize() const {
    return impl_->window.windowSize();
}

bool WindowedSession::pointerCaptured() const {
    // The devices exist only after open; before that the answer is false.
    return impl_->devices && impl_->devices->sdl().pointerCaptured();
}

const ui::Widget* WindowedSession::padFocus() {
    return impl_->devices ? impl_->devices->router().padFocus() : nullptr;
}

} // namespace app
