/*
 * Gives the export tests byte-exact file access, a folder that cleans up after itself and
 * ready-made content. Tests usually create a TempDir, write or export into its path, then read the
 * result back and split it into lines.
 */
#pragma once
// What the export tests share: the caption, files read and written whole, a temporary folder and
// a previous export to save over.

#include "TempFolder.h"

#include "catalogue/UDatas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace exporttest {

using namespace kavrion;
namespace fs = std::filesystem;

inline const std::string kCaption = "Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]";

// Binary mode keeps CR LF as it is on every system. A file that cannot be opened reads as an empty
// string.
inline std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const fs::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A closing CR LF adds no empty entry, so the size is the number of lines. An unfinished last line
// is marked: "a\r\nb" gives "a" and "b<no CR LF>".
inline std::vector<std::string> splitLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() : path_(makeTempFolder("kavrion-export-")) {}
    ~TempDir()
    {
        // Error codes replace exceptions, since a destructor must not throw. The owner's rights
        // are restored first, in case a test took them from the folder.
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object may still be using
    // it.
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const fs::path &path() const { return path_; }

private:
    fs::path path_;
};

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A previous export of 5,000 lines.
inline std::string previousExport()
{
    std::string bytes;
    for (int i = 1; i <= 5000; ++i)
        bytes += "Ancien article " + std::to_string(i) + "  Janvier     1998  " + std::to_string(i) + "\r\n";
    return bytes;
}

// Adds to the rows already there; pages run from 0 to count - 1, so rows stay distinguishable.
inline void fillArticles(TDatas &datas, int count)
{
    for (int i = 0; i < count; ++i) {
        ArticleRecord record;
        record.Description = "Un titre assez long pour remplir la ligne";
        record.Year = 2000;
        record.Month = 1;
        record.Page = i;
        datas.tdm.append(record);
    }
}

}  // namespace exporttest
