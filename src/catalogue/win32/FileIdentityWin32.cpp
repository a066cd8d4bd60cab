/*
 * Identifies the file at a path by opening it and querying the handle.
 */
#include "catalogue/FileIdentity.h"

#include "Win32Files.h"

namespace kavrion {

std::optional<FileIdentity> fileIdentity(const std::filesystem::path &path)
{
    const win32::Handle file(win32::openToLookAt(path));
    if (!file.valid()) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    // A failed query returns the same empty result as a failed open.
    if (!::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return win32::identityOf(info);
}

}  // namespace kavrion
