// Starts the game on a saved game made from the input and plays a few seconds of frames.
//
// The first byte chooses how the input becomes a saved game and where the game starts:
//   bit 0: the menu or the shop;
//   bit 1: 0 - the rest of the input is the settings file itself, as found on disk (recovery,
//              SQLite's own reading of a hostile file);
//          1 - the rest is a list of entries put into a healthy store: every key the game keeps,
//              or one spelled out, with a float (any bit pattern: NaN, infinities), an int, or a
//              string (up to a megabyte).
#include "app/DataFolder.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 30;
constexpr float kFrameSeconds = 0.1f; // three seconds of game time in few frames

constexpr std::array<std::string_view, 15> kKeys = {prefs::kTotalCurrency,
                                                    prefs::kTotalCash,
                                                    prefs::kSodaPriceValue,
                                                    prefs::kMilkPriceValue,
                                                    prefs::kCrackerzPriceValue,
                                                    prefs::kOrderProducts,
                                                    prefs::kPro,
                                                    prefs::kPro_,
                                                    prefs::kProduct,
                                                    prefs::kNamePlayer,
                                                    prefs::kStoreName,
                                                    prefs::kPlayerAvatar,
                                                    prefs::kRegistrations,
                                                    "adsdk.consent.status",
                                                    "adsdk.consent.personalised"};

// Reads the input front to back; past its end everything reads as zero.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t word() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return value;
    }
    std::string_view bytes(size_t count) {
        const size_t available = at_ < size_ ? size_ - at_ : 0;
        const size_t taken = count < available ? count : available;
        const std::string_view result(reinterpret_cast<const char*>(data_ + at_), taken);
        at_ += taken;
        return result;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

std::string text(Reader& in) {
    const uint8_t length = in.byte();
    // Lengths above 250 stand for 64 KiB to 1 MiB of one repeated byte.
    if (length > 250) return std::string(size_t{1} << (length - 235), static_cast<char>(in.byte()));
    return std::string(in.bytes(length));
}

void putEntries(Reader& in, settings::SettingsStore& store) {
    for (int entries = 0; !in.done() && entries < 64; ++entries) {
        const uint8_t selector = in.byte();
        const std::string key = selector % 16 < kKeys.size() ? std::string(kKeys[selector % 16]) : text(in);
        switch (selector / 16 % 3) {
        case 0:
            store.setFloat(key, std::bit_cast<float>(in.word()));
            break;
        case 1:
            store.setInt(key, static_cast<int32_t>(in.word()));
            break;
        default:
            store.setString(key, text(in));
            break;
        }
    }
}

// Never destroyed, so that the exit handler that removes it can still name it.
const fs::path& folder() {
    static const fs::path* const made = [] {
        auto* path =
            new fs::path(fs::temp_directory_path() / ("supermarket-fuzz-store-" + std::to_string(getpid())));
        fs::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder(), ignored);
        });
        return path;
    }();
    return *made;
}

void clearFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder(), ignored))
        fs::remove_all(entry.path(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Reader in(data + 1, size - 1);
    const bool shop = (data[0] & 1) != 0;
    const bool entries = (data[0] & 2) != 0;

    clearFolder();
    const fs::path file = app::settingsFile(folder());
    if (!entries) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string_view bytes = in.bytes(size);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
        auto store = settings::SettingsStore::open(file);
        putEntries(in, *store);
    }

    app::Options options;
    options.headless = true;
    options.dataDir = folder().string();
    options.scene = shop ? 2 : 1;
    {
        app::GameHost game(options);
        game.world().loadSceneNow(options.scene);
        for (int i = 0; i < kFrames; ++i)
            game.step(kFrameSeconds);
        game.shutdown();
    }
    return 0;
}
