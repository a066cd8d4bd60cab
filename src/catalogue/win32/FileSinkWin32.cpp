#include "catalogue/OutputSink.h"

#include "Win32Files.h"
#include "catalogue/SaveRefusal.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <limits>
#include <string_view>

namespace kavrion {

namespace {

namespace fs = std::filesystem;

HANDLE handleOf(std::intptr_t file)
{
    return reinterpret_cast<HANDLE>(file);
}

// A name that Windows keeps for a device in every folder: CON, PRN, AUX, NUL, COM1 to COM9, LPT1
// to LPT9, whatever the case and the extension ("nul.txt" is the null device too on most
// versions).
bool isDeviceName(const fs::path &path)
{
    std::wstring stem = path.filename().wstring();
    stem = stem.substr(0, stem.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (wchar_t &c : stem) c = static_cast<wchar_t>(std::towupper(c));
    static constexpr std::array<std::wstring_view, 6> kPlain = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end()) return true;
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) && stem[3] >= L'1' &&
           stem[3] <= L'9';
}

// The name the open file has at the end of its links and junctions, with its own case and long
// name: replacing "ANCIEN~1.TXT" must keep the file's long name. The path as given where the
// system cannot say.
fs::path finalName(HANDLE file, const fs::path &path)
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
        if (length == 0) return path;
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(length);
    }
}

// Whether another handle holds the file open without letting it be deleted: then it cannot be
// replaced either.
bool heldWithoutDelete(const fs::path &path)
{
    const win32::Handle probe(::CreateFileW(path.c_str(), DELETE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
    return !probe.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

FileSink::FileSink(const fs::path &path, std::span<const GuardedFile> guarded)
{
    m_target = path;
    if (isDeviceName(path)) throw SaveTargetError(notAFileMessage(path, NotAFile::Device));
    {
        const win32::Handle existing(win32::openToLookAt(path));
        if (!existing.valid()) {
            // A missing file is a new one; a missing folder is "File not found".
            if (::GetLastError() != ERROR_FILE_NOT_FOUND) throw win32::lastFileError();
        } else {
            const DWORD type = ::GetFileType(existing.get());
            if (type != FILE_TYPE_DISK) {
                throw SaveTargetError(
                    notAFileMessage(path, type == FILE_TYPE_PIPE ? NotAFile::Pipe : NotAFile::Device));
            }
            BY_HANDLE_FILE_INFORMATION info{};
            if (!::GetFileInformationByHandle(existing.get(), &info)) throw win32::lastFileError();
            if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw win32::fileError(ERROR_ACCESS_DENIED);
            if (const GuardedFile *file = guardedAmong(win32::identityOf(info), guarded)) {
                throw SaveTargetError(guardedMessage(path, *file));
            }
            // A read-only file stays as it is, although its folder would let it be replaced.
            if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) throw win32::fileError(ERROR_ACCESS_DENIED);
            m_target = finalName(existing.get(), path);
        }
    }

    for (int attempt = 0;; ++attempt) {
        m_temporary = temporaryNameBeside(m_target);
        // Nobody else opens the file while it is written.
        const HANDLE file =
            ::CreateFileW(m_temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_file = reinterpret_cast<std::intptr_t>(file);
            break;
        }
        const DWORD error = ::GetLastError();
        m_temporary.clear();
        if (error == ERROR_FILE_EXISTS && attempt < 100) continue;
        throw win32::fileError(error);
    }
}

FileSink::~FileSink()
{
    if (handleOf(m_file) != INVALID_HANDLE_VALUE) ::CloseHandle(handleOf(m_file));
    if (!m_placed && !m_temporary.empty()) ::DeleteFileW(m_temporary.c_str());
}

void FileSink::write(std::string_view bytes)
{
    if (handleOf(m_file) == INVALID_HANDLE_VALUE) throw win32::fileError(ERROR_INVALID_HANDLE);
    while (!bytes.empty()) {
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!::WriteFile(handleOf(m_file), bytes.data(), asked, &written, nullptr)) throw win32::lastFileError();
        // A write that stores nothing without an error means the device is full.
        if (written == 0) throw win32::fileError(ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
}

void FileSink::close()
{
    if (m_placed) return;
    const HANDLE file = handleOf(m_file);
    if (file == INVALID_HANDLE_VALUE) throw win32::fileError(ERROR_INVALID_HANDLE);
    // A file in place keeps its date of creation and its attributes (hidden, say), as an editor
    // saving over it leaves them.
    WIN32_FILE_ATTRIBUTE_DATA old{};
    const bool replacing = ::GetFileAttributesExW(m_target.c_str(), GetFileExInfoStandard, &old);
    if (replacing) ::SetFileTime(file, &old.ftCreationTime, nullptr, nullptr);
    // Some file systems report a full disk only when the data reaches it.
    if (!::FlushFileBuffers(file)) throw win32::lastFileError();
    m_file = -1;
    if (!::CloseHandle(file)) throw win32::lastFileError();
    if (replacing) {
        // Another program that holds the file open without letting it be deleted (most do) keeps
        // it from being replaced: that is said as such, not as the denied access the rename would
        // report, and the file stays as it was.
        if (heldWithoutDelete(m_target)) throw win32::fileError(ERROR_SHARING_VIOLATION);
        constexpr DWORD kKept =
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (old.dwFileAttributes & kKept) ::SetFileAttributesW(m_temporary.c_str(), old.dwFileAttributes & kKept);
    }
    if (!::MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        // A file that another program holds open while letting it be deleted cannot be renamed
        // over, but it can be replaced.
        if (!replacing || error != ERROR_ACCESS_DENIED ||
            !::ReplaceFileW(m_target.c_str(), m_temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr)) {
            throw win32::fileError(error);
        }
    }
    m_placed = true;
}

}  // namespace kavrion
