// Whole loads over the folders of the test data: each folder holds rub.txt and tdm.txt (either
// may be missing), the expected report lines and the expected dump of the tables. Every folder
// with an expected report is a case; none can be left out by forgetting to list it.

#include "LoadTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

using namespace kavrion;

namespace {

namespace fs = std::filesystem;
using namespace loadtest;

std::vector<std::string> goldenCases()
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(KAVRION_TEST_DATA)) {
        if (entry.is_directory() && fs::exists(entry.path() / "expected-report.txt")) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// On a mismatch the actual text lands beside the expected one, ready for a diff.
void compareWithFile(const fs::path &expectedPath, const std::string &actual)
{
    const fs::path actualPath =
        fs::path(expectedPath)
            .replace_filename("actual" + expectedPath.filename().string().substr(std::string("expected").size()));
    const std::string expected = readFile(expectedPath);
    if (expected == actual) {
        std::error_code ignored;
        fs::remove(actualPath, ignored);
        return;
    }
    writeFile(actualPath, actual);
    ADD_FAILURE() << "differs from " << expectedPath << "\n  diff " << expectedPath.string() << " "
                  << actualPath.string() << "\n--- expected\n"
                  << expected << "--- actual\n"
                  << actual;
}

class GoldenLoad : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenLoad, ReportAndTablesMatch)
{
    const fs::path folder = fs::path(KAVRION_TEST_DATA) / GetParam();
    Load load;
    load.run(folder);
    compareWithFile(folder / "expected-report.txt", joinLines(load.report.lines));
    compareWithFile(folder / "expected-table.txt", dump(load));
}

INSTANTIATE_TEST_SUITE_P(Data, GoldenLoad, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(GoldenLoad, FoldersArePresent)
{
    // An empty or misplaced data folder would silently run no case at all.
    EXPECT_GE(goldenCases().size(), 10u);
}

}  // namespace
