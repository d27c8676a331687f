/*
 * Ties a unique temporary directory's lifetime to an object.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "supermarket-test-XXXXXX").string();
    // mkdtemp replaces the Xs in place; on failure path_ stays unset.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    // Keeps removal errors from throwing in the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

} // namespace testsupport
