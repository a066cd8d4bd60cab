#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kavrion {

// A file as the system knows it, whatever it is reached by: a hard link, a symbolic link or
// another spelling of its path (another case, a short name on Windows) gives the same identity.
// The volume and the file's number on it: device and inode on POSIX systems, volume serial
// number and file index on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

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
