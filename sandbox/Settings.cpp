/*
 * Places the default content folder beside the running executable, or in the working directory
 * when the link to it cannot be read.
 */
#include "sandbox/Settings.h"

namespace sandbox {

std::filesystem::path Settings::DefaultContentFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : program.parent_path()) / "sandbox-content";
}

} // namespace sandbox
