#pragma once
// A private folder per fuzzing process, where a target writes the files a load reads. It lives in
// memory when the system offers a memory file system: rewriting a file on disk through truncation
// makes the file system flush it on close, which cost most of each execution.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace kavrion {

namespace fuzz {

class PrivateFolder {
public:
    PrivateFolder()
    {
        std::error_code error;
        const std::filesystem::path memory = "/dev/shm";
        const bool inMemory = std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0;
        m_path = (inMemory ? memory : std::filesystem::temp_directory_path()) /
                 ("kavrion-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_path);
    }
    ~PrivateFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline const std::filesystem::path &folder()
{
    static const PrivateFolder dir;
    return dir.path();
}

inline void write(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz

}  // namespace kavrion
