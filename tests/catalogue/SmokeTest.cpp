/*
 * Loads a folder that does not exist and expects an error and no articles.
 */
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

using namespace kavrion;

TEST(Smoke, EmptyFolderReportsBothFilesMissing)
{
    TDatas datas;
    datas.LoadData(KAVRION_TEST_DATA "/does-not-exist");
    EXPECT_TRUE(datas.errorFound());
    EXPECT_EQ(datas.tdm.size(), 0u);
}
