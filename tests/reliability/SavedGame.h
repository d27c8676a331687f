#pragma once

// Helpers for tests that prepare a saved game on disk, start the game binary on it and look at
// what it left behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

// Where the game keeps its store inside a data folder.
std::filesystem::path storeIn(const std::filesystem::path& folder);

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string randomBytes(size_t size, uint32_t seed);

// The lines of `text` that are not empty.
std::vector<std::string> nonEmptyLines(const std::string& text);
// The entries of `folder` that a damaged store was moved to ("<name>.damaged-..."), without the
// SQLite side files that went with it.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& folder);

// The arguments that start the game headless on `folder` in `scene`, reading a script from standard input.
std::vector<std::string> scriptedGame(const std::filesystem::path& folder, int scene);

// Whether the game can still be played on from the saved game in `folder`: the autoplay,
// started on a copy of it, plays through what the stored stage has left (at least one batch
// of sales). Empty when it can; otherwise the end of the autoplay's report.
std::string cannotPlayOn(const std::filesystem::path& folder);

} // namespace reliability
