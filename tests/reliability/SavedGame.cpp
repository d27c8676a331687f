/*
 * Prepares bytes and arguments for runs of the game, then judges the data folder a run leaves. The
 * functions share no state and work from the path or text passed in. The playability check works
 * on a temporary copy, so a caller can go on using the original folder afterwards.
 */
#include "reliability/SavedGame.h"

#include "reliability/GameProcess.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace reliability {

namespace fs = std::filesystem;

fs::path storeIn(const fs::path& folder) {
    return folder / "settings.sqlite";
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string randomBytes(size_t size, uint32_t seed) {
    // The standard fixes this generator's sequence, so a seed gives the same bytes on every run.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

std::vector<std::string> nonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<fs::path> keptAside(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error code, a missing folder yields no entries instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos) continue;
        const bool sideFile = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (!sideFile) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps results stable.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> scriptedGame(const fs::path& folder, int scene) {
    return {"--headless", "--scene", std::to_string(scene), "--data-dir", folder.string(), "--script", "-"};
}

std::string cannotPlayOn(const fs::path& folder) {
    testsupport::TempDir copy;
    // Without a saved game the autoplay starts on an empty folder.
    if (fs::exists(folder)) fs::copy(folder, copy.path(), fs::copy_options::recursive);
    const GameEnd end = runGame({"--headless", "--autoplay", "--data-dir", copy.path().string()});
    if (end.exitCode == 0 && end.output.find("summary: ") != std::string::npos) return "";
    const std::string report = end.output + end.errors;
    constexpr size_t kTail = 600;
    // Keeps the end of a long report: of 1000 bytes, those from 400 on.
    return "the autoplay stopped (exit " + std::to_string(end.exitCode) +
           "): " + (report.size() > kTail ? report.substr(report.size() - kTail) : report);
}

} // namespace reliability
