// The autoplay plays batch after batch in one process. Each time the bot reports a mission, the
// number of live scene objects and the resident memory are taken: every time the same mission
// comes round again in a later batch, the same number of objects must be alive; the resident
// memory may have grown by at most 1 MiB over what it was after the first batch, and over the
// second half of the run (once caches have settled) by at most 1 KiB per batch on average, so a
// slow leak shows in a short run too. Under AddressSanitizer the process also ends with
// LeakSanitizer's check.
//
// SUPERMARKET_SOAK_BATCHES sets the number of batches (200 by default, `scripts/soak.sh` plays
// 1,000; 5 under the sanitizers, which make a batch some sixty times slower and resident memory
// meaningless: there only the object counts and the leak check apply).

#include "app/GameHost.h"
#include "app/Options.h"
#include "app/autoplay/Autoplay.h"
#include "platform/engine/ObjectId.h"
#include "reliability/Sanitizers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using reliability::kSanitized;

constexpr long kMaxGrowthBytes = 1L << 20;
constexpr long kMaxGrowthPerLateBatchBytes = 1L << 10;
// The mission the bot is given when a batch of the last stage is over and the next one begins.
constexpr const char* kNextBatch = "mission: Go at counter and wait for the customers";

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int batchesToPlay() {
    if (const char* wanted = std::getenv("SUPERMARKET_SOAK_BATCHES")) return std::atoi(wanted);
    return kSanitized ? 5 : 200;
}

// Hands every complete line written to it to `onLine`, as it is written.
class LineTap : public std::streambuf {
public:
    explicit LineTap(std::function<void(const std::string&)> onLine) : onLine_(std::move(onLine)) {}

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        if (c == '\n') {
            onLine_(line_);
            line_.clear();
        } else {
            line_.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::function<void(const std::string&)> onLine_;
    std::string line_;
};

struct Sample {
    size_t objects;
    long resident;
};

TEST(AutoplaySoak, ObjectsReturnAndMemoryStaysFlatBatchAfterBatch) {
    const int batches = batchesToPlay();
    ASSERT_GT(batches, 1);
    testsupport::TempDir data;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.autoplayBatches = batches;
    options.dataDir = data.path().string();

    // Mission text -> the samples taken each time it was reported.
    std::map<std::string, std::vector<Sample>> samples;
    int batchesBegun = 0;
    long residentAfterFirstBatch = 0;
    long mostResident = 0;
    std::vector<long> residentAtBatch; // as each batch of the last stage begins
    std::string lastLine;
    LineTap tap([&](const std::string& line) {
        lastLine = line;
        if (line.rfind("mission: ", 0) != 0) return;
        if (line == kNextBatch && ++batchesBegun == 1) residentAfterFirstBatch = residentBytes();
        // The first batch of the last stage begins with the shop as the earlier stages left it;
        // from the next one on, each batch must leave it as the one before did.
        if (batchesBegun < 2) return;
        const Sample sample{eng::ObjectRegistry::liveCount(), residentBytes()};
        if (line == kNextBatch) residentAtBatch.push_back(sample.resident);
        if (line == kNextBatch && batchesBegun % 100 == 0) {
            std::printf("batch %d of the last stage: %zu objects, %ld KiB resident\n", batchesBegun,
                        sample.objects, sample.resident / 1024);
        }
        mostResident = std::max(mostResident, sample.resident);
        samples[line].push_back(sample);
    });
    std::ostream out(&tap);
    std::ostringstream errors;

    int code = -1;
    {
        app::GameHost host(options);
        host.world().loadSceneNow(options.scene);
        code = autoplay::run(host, batches, out, errors);
        host.shutdown();
    }
    ASSERT_EQ(code, 0) << errors.str();
    EXPECT_NE(lastLine.find("batches " + std::to_string(batches)), std::string::npos) << lastLine;
    // A batch that begins with the mission text of the one before is not reported again.
    ASSERT_GE(batchesBegun, 2) << "the last stage's batches were not seen";

    for (const auto& [mission, seen] : samples) {
        for (size_t i = 1; i < seen.size(); ++i) {
            if (seen[i].objects != seen[0].objects) {
                ADD_FAILURE() << "at \"" << mission << "\" occurrence " << i + 1 << " of " << seen.size()
                              << ", " << seen[i].objects << " objects are alive, and " << seen[0].objects
                              << " the first time";
                break;
            }
        }
    }
    const long growth = mostResident - residentAfterFirstBatch;
    std::printf(
        "%d batches; resident memory after the first batch %ld KiB, at most %ld KiB later (+%ld KiB)\n",
        batches, residentAfterFirstBatch / 1024, mostResident / 1024, growth / 1024);
    // From the middle of the run on: the most it reached over what it was at the middle.
    const size_t middle = residentAtBatch.size() / 2;
    const long lateBatches = static_cast<long>(residentAtBatch.size() - middle);
    const long lateGrowth =
        lateBatches > 0 ? *std::max_element(residentAtBatch.begin() + static_cast<std::ptrdiff_t>(middle),
                                            residentAtBatch.end()) -
                              residentAtBatch[middle]
                        : 0;
    std::printf("over the last %ld batches: +%ld KiB\n", lateBatches, lateGrowth / 1024);
    if (!kSanitized) {
        EXPECT_LE(growth, kMaxGrowthBytes);
        EXPECT_LE(lateGrowth, lateBatches * kMaxGrowthPerLateBatchBytes);
    }
}

} // namespace
