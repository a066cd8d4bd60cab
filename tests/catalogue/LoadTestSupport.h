#pragma once
// What the loader tests share: a report recorder, a series registry, temporary folders, and a
// text dump of everything a load leaves behind.

#include "TempFolder.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/LoadReport.h"
#include "catalogue/NumberList.h"
#include "catalogue/UDatas.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;

namespace loadtest {

// The data module with its loader's working state and line rule in reach, as the loader sees them.
class LoaderProbe : public TDatas {
public:
    using TDatas::CheckField;
    using TDatas::CheckFields;
    using TDatas::ErrorFlag;
    using TDatas::FieldCaptions;
    using TDatas::FieldCount;
    using TDatas::FieldValues;
    using TDatas::LineFields;
    using TDatas::LineNo;
    using TDatas::LineText;
    using TDatas::SplitLine;
};

// Records the report lines and the window's calls, and keeps the gauge as the window does.
class Recorder : public LoadReport {
public:
    void clear() override
    {
        lines.clear();
        lineCount = 0;
        calls += "clear ";
    }
    void show() override { calls += "show "; }
    void appendLine(std::string_view line) override
    {
        ++lineCount;
        if (onLine) onLine(line);
        if (keepLines) lines.emplace_back(line);
    }
    void setProgress(std::int32_t value) override { gauge.setProgress(value); }
    void setMaxValue(std::int32_t value) override { gauge.setMaxValue(value); }
    void advance() override
    {
        gauge.addProgress(1);
        ++advances;
    }
    void hide() override { calls += "hide "; }

    std::vector<std::string> lines;
    std::size_t lineCount = 0;
    bool keepLines = true;
    std::function<void(std::string_view)> onLine;
    std::string calls;
    GaugeState gauge;
    int advances = 0;
};

// The main window's series and torts lists: the first text given for a number stays.
class Registry : public SeriesRegistry {
public:
    void readingFile(const std::shared_ptr<const FileBuffer> &file) override
    {
        series.holdBuffer(file);
        torts.holdBuffer(file);
    }
    void AddSerie(std::string_view text, std::int32_t number) override
    {
        ++serieCalls;
        if (onSerie) onSerie(text, number);
        series.addUnique(text, number);
    }
    void AddTort(std::string_view text, std::int32_t number) override
    {
        ++tortCalls;
        torts.addUnique(text, number);
    }

    NumberList series, torts;
    std::size_t serieCalls = 0, tortCalls = 0;
    std::function<void(std::string_view, std::int32_t)> onSerie;
};

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() : m_path(makeTempFolder("kavrion-test-")) {}
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        for (const auto &entry : std::filesystem::directory_iterator(m_path, ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline void writeFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A loader wired as the main window wires it: report, filter lists, series and torts.
struct Load {
    LoaderProbe datas;
    Recorder report;
    Registry registry;
    NumberList rubriqueBox, yearBox;
    std::optional<std::string> raised;  // the message of the error that ended the load

    Load()
    {
        datas.setLoadReport(&report);
        datas.setSeriesRegistry(&registry);
        datas.RubriqueBox = &rubriqueBox;
        datas.YearBox = &yearBox;
    }

    Load &run(const std::filesystem::path &folder)
    {
        try {
            datas.LoadData(folder);
        } catch (const CatalogueError &error) {
            raised = error.message();
        }
        return *this;
    }
};

inline std::string nullable(std::optional<std::int32_t> value)
{
    return value ? std::to_string(*value) : "null";
}

// Everything a load leaves behind apart from the report lines, one item per line, fields apart
// by " | ". Texts are the stored bytes.
inline std::string dump(const Load &load)
{
    const TDatas &d = load.datas;
    std::string out;
    const auto list = [&](std::string_view name, const NumberList &items) {
        out += std::string(name) + " " + std::to_string(items.size()) + "\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += "  " + std::to_string(items[i].number) + " | " + std::string(items[i].text) + "\n";
        }
    };

    out += "Rub " + std::to_string(d.Rub.size()) + "\n";
    for (std::size_t r = 0; r < d.Rub.size(); ++r) {
        out += "  " + std::to_string(d.Rub.id(r)) + " | " + std::string(d.Rub.description(r)) + "\n";
    }
    out += "tdm " + std::to_string(d.tdm.size()) + "\n";
    for (std::size_t r = 0; r < d.tdm.size(); ++r) {
        out += "  " + std::to_string(d.tdm.id(r)) + " | " + std::string(d.tdm.description(r)) + " | " +
               std::to_string(d.tdm.rubrique(r)) + " | " + std::to_string(d.tdm.year(r)) + " | " +
               std::to_string(d.tdm.month(r)) + " | " + std::to_string(d.tdm.page(r)) + " | " +
               nullable(d.tdm.serie(r)) + " | " + nullable(d.tdm.tort(r)) + " | " +
               std::string(d.tdm.rubriqueAsText(r)) + " | " + std::string(d.tdm.monthAsText(r)) + "\n";
    }
    list("SeriesList", load.registry.series);
    list("TortsList", load.registry.torts);
    list("RubriqueBox", load.rubriqueBox);
    list("YearBox", load.yearBox);
    const auto current = d.tdm.currentRecord();
    out += "Current " + (current ? std::to_string(*current) : std::string("none")) + "\n";
    out += "Gauge " + std::to_string(load.report.gauge.progress()) + " of " +
           std::to_string(load.report.gauge.maxValue()) + "\n";
    out += "Window " + load.report.calls + "\n";
    out += std::string("Views ") + (d.tdm.viewUpdatesSuspended() ? "suspended" : "live") + ", dsRub " +
           (d.dsRub.Enabled() ? "on" : "off") + ", dstdm " + (d.dstdm.Enabled() ? "on" : "off") + "\n";
    out += "Raised " + load.raised.value_or("nothing") + "\n";
    return out;
}

inline std::string joinLines(const std::vector<std::string> &lines)
{
    std::string out;
    for (const auto &line : lines) out += line + "\n";
    return out;
}

}  // namespace loadtest
