// What only Windows can show of the file layer: share modes (a file another program holds open),
// read-only and hidden files, the names Windows keeps for devices, and the loaded catalogue
// reached under another spelling (another case, a hard link, the short 8.3 name). In every row
// nothing is lost: the old file stays byte for byte, or the new one is whole, and nothing is left
// beside it.

#include "../ExportTestSupport.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/FileIdentity.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

using namespace kavrion;
using namespace exporttest;

namespace {

// The file held open as another program holds it, until the end of the scope.
class HeldOpen {
public:
    HeldOpen(const fs::path &path, DWORD access, DWORD share)
        : m_handle(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (valid()) ::CloseHandle(m_handle);
    }
    HeldOpen(const HeldOpen &) = delete;
    HeldOpen &operator=(const HeldOpen &) = delete;
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

DWORD attributesOf(const fs::path &path)
{
    return ::GetFileAttributesW(path.c_str());
}

// The short 8.3 name of an existing path, or the path itself where the file system keeps none.
fs::path shortName(const fs::path &path)
{
    std::wstring name(MAX_PATH * 4, L'\0');
    const DWORD length = ::GetShortPathNameW(path.c_str(), name.data(), static_cast<DWORD>(name.size()));
    if (length == 0 || length >= name.size()) return path;
    name.resize(length);
    return name;
}

std::string deviceMessage(const std::string &name)
{
    return "Impossible d'enregistrer dans " + name +
           " : c'est un p\xE9riph\xE9rique, pas un fichier. Choisissez un autre nom";
}

}  // namespace

// Another program that holds the file open without letting it be deleted (most do: an editor, a
// spreadsheet, a viewer) keeps it from being replaced: the save fails with a clear message and
// the file stays as it was. One that lets it be deleted lets it be replaced.
TEST(WindowsSave, FileHeldOpenByAnotherProgram)
{
    struct Case {
        const char *name;
        DWORD access;
        DWORD share;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"read, sharing reading only", GENERIC_READ, FILE_SHARE_READ, false},
        {"written, sharing reading and writing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {"read, sharing nothing", GENERIC_READ, 0, false},
        {"read, sharing everything", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
    };
    TDatas datas;
    fillArticles(datas, 2);
    const SelectionExport exporter(datas.tdm);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = dir.path() / "selection.txt";
        writeFile(target, previousExport());
        {
            const HeldOpen other(target, c.access, c.share);
            ASSERT_TRUE(other.valid());
            if (c.replaced) {
                EXPECT_NO_THROW(exporter.writeFile(target, kCaption, "x"));
            } else {
                try {
                    exporter.writeFile(target, kCaption, "x");
                    ADD_FAILURE() << "replaced";
                } catch (const FileError &error) {
                    EXPECT_EQ(error.message(), "File in use by another program");
                }
            }
        }
        EXPECT_EQ(splitLines(readFile(target)).size(), c.replaced ? 6u : 5000u);
        if (!c.replaced) {
            EXPECT_EQ(readFile(target), previousExport());
        }
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"selection.txt"});
    }
}

// A read-only file is not replaced, although its folder would allow it; a hidden one is, and stays
// hidden, as an editor saving over it leaves it.
TEST(WindowsSave, ReadOnlyFileStaysAndHiddenFileStaysHidden)
{
    TempDir dir;
    const fs::path locked = dir.path() / "protege.txt";
    const fs::path hidden = dir.path() / "cache.txt";
    writeFile(locked, previousExport());
    writeFile(hidden, previousExport());
    ASSERT_TRUE(::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(::SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
    TDatas datas;
    fillArticles(datas, 2);
    const SelectionExport exporter(datas.tdm);

    try {
        exporter.writeFile(locked, kCaption, "x");
        ADD_FAILURE() << "replaced";
    } catch (const FileError &error) {
        EXPECT_EQ(error.message(), "File access denied");
    }
    EXPECT_EQ(readFile(locked), previousExport());
    EXPECT_TRUE(attributesOf(locked) & FILE_ATTRIBUTE_READONLY);

    exporter.writeFile(hidden, kCaption, "x");
    EXPECT_EQ(splitLines(readFile(hidden)).size(), 6u);
    EXPECT_TRUE(attributesOf(hidden) & FILE_ATTRIBUTE_HIDDEN);

    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"cache.txt", "protege.txt"}));
    ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The names Windows keeps for devices, in any case and with any extension, are refused before
// anything is written; nothing is made in the folder.
TEST(WindowsSave, DeviceNamesAreRefused)
{
    TempDir dir;
    TDatas datas;
    fillArticles(datas, 2);
    const SelectionExport exporter(datas.tdm);
    for (const char *name : {"NUL", "CON", "nul.txt", "Com1", "LPT9.txt", "aux", "PRN.log"}) {
        SCOPED_TRACE(name);
        try {
            exporter.writeFile(dir.path() / name, kCaption, "x");
            ADD_FAILURE() << "written";
        } catch (const SaveTargetError &error) {
            EXPECT_EQ(error.message(), deviceMessage(name));
        }
        EXPECT_TRUE(namesIn(dir.path()).empty());
    }
    // Names that only begin like one are ordinary files.
    for (const char *name : {"console.txt", "COM10.txt", "nul_.txt"}) {
        SCOPED_TRACE(name);
        exporter.writeFile(dir.path() / name, kCaption, "x");
        EXPECT_EQ(splitLines(readFile(dir.path() / name)).size(), 6u);
    }
}

// The loaded catalogue is refused under every spelling that reaches it: another case, another way
// through the folders, forward slashes, a hard link, the short name of its folder.
TEST(WindowsSave, TheLoadedCatalogueIsNeverReplaced)
{
    const std::string rub = "1\tUn\r\n";
    const std::string tdm = "header\r\n1\tA\t1\t1990\t1\t1\r\n";
    TempDir dir;
    const fs::path folder = dir.path() / "Catalogue de la revue";
    fs::create_directory(folder);
    writeFile(folder / "rub.txt", rub);
    writeFile(folder / "tdm.txt", tdm);
    fs::create_hard_link(folder / "tdm.txt", folder / "copie.txt");
    TDatas datas;
    datas.LoadData(folder);
    ASSERT_EQ(datas.tdm.RecordCount(), 1u);
    const SelectionExport exporter(datas.tdm);
    const auto before = namesIn(folder);

    std::vector<fs::path> spellings = {
        folder / "TDM.TXT",
        folder / "Rub.Txt",
        dir.path() / "Catalogue de la revue" / ".." / "CATALOGUE DE LA REVUE" / "tdm.txt",
        fs::path(folder.generic_wstring() + L"/rub.txt"),
        folder / "copie.txt",
    };
    const fs::path shortFolder = shortName(folder);
    if (shortFolder != folder) {
        spellings.push_back(shortFolder / "tdm.txt");
    } else {
        std::printf("The file system gives no short name here: the short-name row is not run.\n");
    }
    for (const auto &chosen : spellings) {
        SCOPED_TRACE(chosen.string());
        EXPECT_THROW(exporter.writeFile(chosen, kCaption, "x", datas.catalogueFiles()), SaveTargetError);
        EXPECT_EQ(readFile(folder / "rub.txt"), rub);
        EXPECT_EQ(readFile(folder / "tdm.txt"), tdm);
        EXPECT_EQ(namesIn(folder), before);
    }
}

// A file replaced through its short name, or through another case, keeps its own name.
TEST(WindowsSave, ReplacedFileKeepsItsOwnName)
{
    TempDir dir;
    const fs::path own = fs::path(std::u8string(u8"Sélection de l'année.txt"));
    writeFile(dir.path() / own, previousExport());
    TDatas datas;
    fillArticles(datas, 2);
    const SelectionExport exporter(datas.tdm);

    std::vector<fs::path> spellings = {dir.path() / fs::path(std::u8string(u8"SÉLECTION DE L'ANNÉE.TXT"))};
    const fs::path shortPath = shortName(dir.path() / own);
    if (shortPath != dir.path() / own) spellings.push_back(shortPath);
    for (const auto &chosen : spellings) {
        SCOPED_TRACE(chosen.string());
        writeFile(dir.path() / own, previousExport());
        exporter.writeFile(chosen, kCaption, "x");
        EXPECT_EQ(splitLines(readFile(dir.path() / own)).size(), 6u);
        ASSERT_EQ(namesIn(dir.path()).size(), 1u);
        EXPECT_EQ(fs::path(*fs::directory_iterator(dir.path())).filename(), own);
    }
}

// A catalogue that another program holds open for writing, letting others read it, is read; one
// held without letting others read is a clear error. Devices and folders are no catalogue.
TEST(WindowsRead, SharedAndUnsharedFilesDevicesAndFolders)
{
    TempDir dir;
    const fs::path file = dir.path() / "tdm.txt";
    writeFile(file, "header\r\n");
    {
        const HeldOpen writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(writer.valid());
        EXPECT_EQ(FileBuffer::open(file)->bytes(), "header\r\n");
    }
    {
        const HeldOpen exclusive(file, GENERIC_READ, 0);
        ASSERT_TRUE(exclusive.valid());
        try {
            FileBuffer::open(file);
            ADD_FAILURE() << "read";
        } catch (const FileError &error) {
            EXPECT_EQ(error.message(), "File in use by another program");
        }
    }
    fs::create_directory(dir.path() / "dossier");
    EXPECT_FALSE(isRegularFile(dir.path() / "dossier"));
    EXPECT_THROW(FileBuffer::open(dir.path() / "dossier"), FileError);
    for (const char *device : {"NUL", "CON"}) {
        SCOPED_TRACE(device);
        EXPECT_FALSE(isRegularFile(device));
        EXPECT_THROW(FileBuffer::open(device), FileError);
    }
    EXPECT_TRUE(isRegularFile(file));
}
