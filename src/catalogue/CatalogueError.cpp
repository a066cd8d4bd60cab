#include "catalogue/CatalogueError.h"

#include <cerrno>

namespace kavrion {

CatalogueError::CatalogueError(const std::string &message)
    : std::runtime_error(message), m_message(std::make_shared<const std::string>(message))
{
}

FileError::FileError(int systemError) : CatalogueError(describe(systemError)), m_systemError(systemError) {}

FileError::FileError(int systemError, const std::string &message) : CatalogueError(message), m_systemError(systemError)
{
}

std::string FileError::describe(int systemError)
{
    switch (systemError) {
        case ENOENT: return "File not found";
        // A folder where a file is expected is refused as access is on the platform whose messages
        // users know, rather than as a bare number.
        case EISDIR:
        case EACCES:
        case EPERM:
        case EROFS: return "File access denied";
#if defined(EDQUOT)  // not among the C library's numbers on Windows
        case EDQUOT:
#endif
        case ENOSPC: return "Disk full";
        default: return "I/O error " + std::to_string(systemError);
    }
}

}  // namespace kavrion
