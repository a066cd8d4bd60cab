// Folders and files named in any script: the catalogue is read from them, the export is written
// and replaced in them, and the loaded catalogue is recognised in them, on every system.

#include "ExportTestSupport.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/FileIdentity.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace kavrion;
using namespace exporttest;

namespace {

// A path from UTF-8 text, whatever the system's own encoding of names.
fs::path named(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

const std::string kRub = "1\tUn\r\n";
const std::string kTdm = "header\r\n1\tTitre\t1\t1998\t2\t10\r\n";

}  // namespace

TEST(FilePaths, CatalogueInAFolderOfAnyScriptLoadsAndIsGuarded)
{
    for (const char *name : {"\xC3\x89lectronique", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
                             "\xE6\x9D\x82\xE8\xAA\x8C \xE7\x9B\xAE\xE6\xAC\xA1"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const fs::path folder = dir.path() / named(name);
        fs::create_directory(folder);
        writeFile(folder / "rub.txt", kRub);
        writeFile(folder / "tdm.txt", kTdm);

        EXPECT_TRUE(isRegularFile(folder / "tdm.txt"));
        EXPECT_EQ(FileBuffer::open(folder / "tdm.txt")->bytes(), kTdm);
        TDatas datas;
        datas.LoadData(folder);
        ASSERT_EQ(datas.tdm.RecordCount(), 1u);
        EXPECT_EQ(datas.tdm.description(0), "Titre");

        const auto identity = fileIdentity(folder / "tdm.txt");
        ASSERT_TRUE(identity);
        EXPECT_EQ(identity, fileIdentity(folder / ".." / named(name) / "tdm.txt"));
        EXPECT_NE(identity, fileIdentity(folder / "rub.txt"));

        const SelectionExport exporter(datas.tdm);
        EXPECT_THROW(exporter.writeFile(folder / "tdm.txt", kCaption, "x", datas.catalogueFiles()), SaveTargetError);
        EXPECT_EQ(readFile(folder / "tdm.txt"), kTdm);
    }
}

// A file of any script is written, then replaced whole; its name in the refusal is the name in the
// code page, where the code page holds it.
TEST(FilePaths, ExportOfAnyNameIsWrittenAndReplacedWhole)
{
    TempDir dir;
    const fs::path folder = dir.path() / named("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC");
    fs::create_directory(folder);
    TDatas datas;
    fillArticles(datas, 3);
    const SelectionExport exporter(datas.tdm);
    for (const char *name : {"s\xC3\xA9lection \xC3\x89lectronique.txt",
                             "\xCE\xB5\xCF\x80\xCE\xB9\xCE\xBB\xCE\xBF"
                             "\xCE\xB3\xCE\xAE.txt"}) {
        SCOPED_TRACE(name);
        const fs::path target = folder / named(name);
        exporter.writeFile(target, kCaption, "x");
        EXPECT_EQ(splitLines(readFile(target)).size(), 7u);
        writeFile(target, previousExport());
        exporter.writeFile(target, kCaption, "x");
        EXPECT_EQ(splitLines(readFile(target)).size(), 7u);
    }
    EXPECT_EQ(namesIn(folder).size(), 2u);

    const fs::path own = folder / named("s\xC3\xA9lection \xC3\x89lectronique.txt");
    const std::vector<GuardedFile> guarded = {{*fileIdentity(own), "tdm.txt"}};
    try {
        exporter.writeFile(own, kCaption, "x", guarded);
        ADD_FAILURE() << "written";
    } catch (const SaveTargetError &error) {
        EXPECT_EQ(error.message(),
                  "Impossible d'enregistrer dans s\xE9lection \xC9lectronique.txt : c'est le fichier "
                  "tdm.txt du catalogue charg\xE9. Choisissez un autre nom");
    }
}
