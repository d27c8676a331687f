#pragma once

#include <filesystem>

namespace app {

// At the window's start SDL opens the X input method, and Xlib parses the locale's whole Compose
// table (thousands of lines, read a character at a time) unless it finds a cache of it. It keeps
// one only in the folder XCOMPOSECACHE names (or ~/.compose-cache, where that exists), and never
// for root. Unless the user has chosen a folder, the game keeps that cache in `dataFolder`: the
// same table, typed text composes as before, and later starts map it instead of parsing.
void useComposeCache(const std::filesystem::path& dataFolder);

} // namespace app
