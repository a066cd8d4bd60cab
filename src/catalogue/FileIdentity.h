#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace kavrion {

// A file as the system knows it, whatever it is reached by: a hard link, a symbolic link or
// another spelling of its path gives the same identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    // A defaulted comparison takes its operands by reference.
    // clazy:excludeall=function-args-by-value
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of the file that the path names, links followed; none when there is no such file.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path &path);

// A file that an export must never replace, with the name that the refusal gives it.
struct GuardedFile {
    FileIdentity identity;
    std::string name;
};

}  // namespace kavrion
