#pragma once

#include "catalogue/ArticleTable.h"
#include "catalogue/Dataset.h"
#include "catalogue/FileIdentity.h"
#include "catalogue/LineReader.h"
#include "catalogue/LoadReport.h"
#include "catalogue/NumberList.h"
#include "catalogue/RubriqueTable.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

// The data module: both tables for the whole run, their data sources, and the loader that fills
// them from rub.txt and tdm.txt.
class TDatas {
public:
    TDatas();
    TDatas(const TDatas &) = delete;
    TDatas &operator=(const TDatas &) = delete;

    // The data module's fields, under the names the windows and the design know them by: the
    // windows are made over these tables and sources, and set the two lists before a load.
    // NOLINTBEGIN(misc-non-private-member-variables-in-classes)
    ArticleTable tdm;
    RubriqueTable Rub;
    DataSource dstdm{tdm};
    DataSource dsRub{Rub};

    // The item lists of the rubrique and year filters, which the loader fills; set before
    // LoadData.
    ItemList *RubriqueBox = nullptr;
    ItemList *YearBox = nullptr;
    // NOLINTEND(misc-non-private-member-variables-in-classes)

    // Where the loader writes its report and registers series and torts; both may stay unset.
    void setLoadReport(LoadReport *report) { m_report = report ? report : &m_silentReport; }
    void setSeriesRegistry(SeriesRegistry *registry) { m_registry = registry; }

    // Reads rub.txt and tdm.txt of the folder (the current one by default). Faults of the input
    // become report lines; a malformed rubrique number throws ConversionError and a file-system
    // failure throws FileError, leaving the views suspended and the data sources disabled.
    void LoadData(const std::filesystem::path &folder = ".");

    // The catalogue's files, which an export must never replace: the files the last load read,
    // and whatever now bears the names rub.txt and tdm.txt in its folder. Empty before a load.
    std::vector<GuardedFile> catalogueFiles() const;

    // Whether the last load wrote an error line.
    bool errorFound() const { return ErrorFlag; }

    // The calculated field MonthAsText: the French name of the month, "?" outside 1 to 12.
    static std::string_view tdmCalcFields(const ArticleTable &table, std::size_t record);
    static std::string_view monthName(std::int32_t month);

protected:
    // ---- The loader's working state and the operations that only the loader uses; tests and
    // fuzzers check the line rule through a subclass. The line's texts are views into the file
    // being read: LoadData empties them when it leaves a file, so they hold nothing once it
    // returns or throws.
    // NOLINTBEGIN(misc-non-private-member-variables-in-classes): open to that subclass by design.
    bool ErrorFlag = false;
    std::array<std::string_view, 9> LineFields{};
    std::array<std::string, 9> FieldCaptions{};
    std::array<std::int32_t, 9> FieldValues{};
    std::int32_t FieldCount = 0;
    std::int64_t LineNo = 0;
    std::string_view LineText;
    std::int32_t MinYear = 2100;
    std::int32_t MaxYear = 1899;
    // NOLINTEND(misc-non-private-member-variables-in-classes)

    void AddLoadInfo(std::string_view text);
    void LogError(std::string_view text);

    // A line becomes fields in one of three ways, all with the same result:
    //   SplitLine         the rule itself: cuts at tabs, fills LineFields and FieldCount. Serves
    //                     rub.txt, and tests and fuzzers as the reference.
    //   takePlainArticle  tdm.txt's common line (six to eight fields of plain digits) converted
    //                     straight from the tabs the LineReader found, without LineFields.
    //   splitAtTabs       every other tdm.txt line: SplitLine's fields from the reader's tabs,
    //                     then CheckFields reports what is wrong with them.
    void SplitLine(std::string_view line);
    bool CheckField(int index);
    bool CheckFields();

private:
    class SilentReport : public LoadReport {
    public:
        void clear() override {}
        void show() override {}
        void appendLine(std::string_view) override {}
        void appendQuotingLine(std::string_view, std::string_view, std::string_view,
                               const std::shared_ptr<const FileBuffer> &) override
        {
        }
        void appendNumberedLines(std::string_view, std::uint64_t, std::string_view, std::uint64_t) override {}
        void setProgress(std::int32_t) override {}
        void setMaxValue(std::int32_t) override {}
        void advance() override {}
        void hide() override {}
    };

    // Empties the line state, which points into the file being read.
    void clearLineState();
    // Appends a whole error line, "Erreur : " included.
    void logErrorLine(std::string_view line);
    // Appends the error line m_errorHead (which ends with an opening bracket), LineText, "]".
    void logErrorQuotingLine();
    // Reports the empty lines that follow the one just read, up to the gauge's next step.
    void reportEmptyLines(LineReader &reader);

    void splitAtTabs(std::string_view line, const LineReader::Tabs &tabs);
    bool takePlainArticle(std::string_view line, const LineReader::Tabs &tabs, std::string_view &title);
    void loadRubriques(const std::filesystem::path &path);
    void loadArticles(const std::filesystem::path &path);
    void fillYearList();
    void noteValidYear(std::int32_t year);

    // The folder of the last load, made absolute, and the identities of the files it read.
    std::filesystem::path m_folder;
    std::vector<GuardedFile> m_loadedFiles;

    // The bytes of the article file, where CheckFields may read eight bytes from a field's start.
    const char *m_wideReadBegin = nullptr;
    const char *m_wideReadEnd = nullptr;
    // The article file while it is read, which a report line quoting LineText may refer to, and
    // the text of such a line before its quote, kept to save an allocation a line.
    std::shared_ptr<const FileBuffer> m_articleFile;
    std::string m_errorHead;

    SilentReport m_silentReport;
    LoadReport *m_report = &m_silentReport;
    SeriesRegistry *m_registry = nullptr;

    // Years of the lines without a bad field, for a year range too wide to list in full.
    std::vector<std::uint64_t> m_commonYears;  // bit per year 0 to 65535
    std::vector<std::int32_t> m_otherYears;
};

}  // namespace kavrion
