// A whole load over a pair of files: the input is cut at the first "\n=====\n" into rub.txt and
// tdm.txt. Every fault must end as a report line or a CatalogueError, never as a crash.
#include "catalogue/CatalogueError.h"
#include "catalogue/UDatas.h"
#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace kavrion;

namespace {

using fuzz::folder;
using fuzz::write;

class Registry : public SeriesRegistry {
public:
    void AddSerie(std::string_view text, std::int32_t number) override { series.addUnique(text, number); }
    void AddTort(std::string_view text, std::int32_t number) override { torts.addUnique(text, number); }
    NumberList series, torts;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto cut = input.find("\n=====\n");
    write(folder() / "rub.txt", cut == std::string_view::npos ? std::string_view{} : input.substr(0, cut));
    write(folder() / "tdm.txt", cut == std::string_view::npos ? input : input.substr(cut + 7));

    TDatas datas;
    Registry registry;
    NumberList rubriques, years;
    datas.RubriqueBox = &rubriques;
    datas.YearBox = &years;
    datas.setSeriesRegistry(&registry);
    try {
        datas.LoadData(folder());
    } catch (const CatalogueError &) {
        return 0;
    }
    if (years.size() > 20000) std::abort();
    for (std::size_t r = 0; r < datas.tdm.size(); ++r) {
        if (datas.tdm.description(r).size() > 250) std::abort();
        (void)datas.tdm.rubriqueAsText(r);
        (void)datas.tdm.monthAsText(r);
    }
    return 0;
}
