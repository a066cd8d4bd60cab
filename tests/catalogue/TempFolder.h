#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, named after the prefix and a random number.
inline std::filesystem::path makeTempFolder(std::string_view prefix)
{
    static std::mt19937 generator{std::random_device{}()};
    for (;;) {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(generator()));
        if (std::filesystem::create_directory(path)) return path;
    }
}
