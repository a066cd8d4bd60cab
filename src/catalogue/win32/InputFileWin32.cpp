#include "catalogue/InputFile.h"

#include "Win32Files.h"
#include "catalogue/FileBuffer.h"

#include <algorithm>
#include <limits>

namespace kavrion {

namespace {

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

InputFile::InputFile(const std::filesystem::path &path)
{
    // Others may go on reading, writing, renaming or deleting the file while it is read: the
    // program holds it for the moment of the load only, and the bytes it keeps are its own.
    win32::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // A folder does not open without the flag for folders: access denied, as on other systems.
    if (!file.valid()) throw win32::lastFileError();
    // A device (NUL, CON, COM1) or a pipe may never end; only a file on a disk is read.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw win32::fileError(ERROR_BAD_FILE_TYPE);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) throw win32::lastFileError();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw win32::fileError(ERROR_ACCESS_DENIED);
    m_identity = win32::identityOf(info);
    m_size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    m_handle = reinterpret_cast<std::intptr_t>(file.release());
}

InputFile::~InputFile()
{
    if (handleOf(m_handle) != INVALID_HANDLE_VALUE) ::CloseHandle(handleOf(m_handle));
}

std::size_t InputFile::read(char *into, std::size_t room)
{
    // One call reads at most 4 GB less a byte.
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(room, std::numeric_limits<DWORD>::max()));
    DWORD got = 0;
    if (!::ReadFile(handleOf(m_handle), into, asked, &got, nullptr)) throw win32::lastFileError();
    return got;
}

bool isRegularFile(const std::filesystem::path &path)
{
    const win32::Handle file(win32::openToLookAt(path));
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(file.get(), &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace kavrion
