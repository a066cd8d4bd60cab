#include "catalogue/UDatas.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/Cp1252.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/IntegerField.h"
#include "catalogue/LineReader.h"
#include "catalogue/MonthNames.h"
#include "catalogue/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <utility>

namespace kavrion {

namespace {

// A wider range lists only the years that occur, so that no input can make the list huge.
constexpr std::int64_t kFullYearListSpan = 10000;

// The common number field: one to nine decimal digits and nothing else, always valid. Anything
// else goes through the full conversion.
inline bool plainDecimal(std::string_view field, std::int32_t &value)
{
    if (field.empty() || field.size() > 9) return false;
    std::uint32_t v = 0;
    for (const char c : field) {
        const auto d = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
        if (d > 9) return false;
        v = v * 10 + d;
    }
    value = static_cast<std::int32_t>(v);
    return true;
}

// The same for a field of at most eight bytes when eight bytes can be read from its start: the
// digits are checked and converted eight at a time.
inline bool plainDecimal8(const char *p, std::size_t length, std::int32_t &value)
{
    if (length - 1 >= 8) return false;
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    const std::uint64_t used = length == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * length)) - 1;
    v -= 0x3030303030303030ull;
    // A byte is a digit when it is at most 9 after the subtraction, without wrapping below 0.
    if (((v + 0x7676767676767676ull) | v) & 0x8080808080808080ull & used) return false;
    // Digits to the top bytes; the cleared low bytes act as leading zeros.
    v = (v & used) << (64 - 8 * length);
    v = ((v & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    value = static_cast<std::int32_t>(((v & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32);
    return true;
}

constexpr std::string_view kErrorPrefix = "Erreur : ";

// The start of the line that reports an article line with too few fields, up to its number.
// Converted once: a file of empty lines reports every one of them.
const std::string &missingInformationHead()
{
    static const std::string head =
        std::string(kErrorPrefix) + std::string("Il manque une information à la ligne "_cp1252);
    return head;
}

void appendLineNo(std::string &out, std::int64_t lineNo)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, lineNo);
    out.append(digits, result.ptr);
}

// Runs its action when it goes, whether the scope is left normally or by an error.
template <typename Action>
class OnExit {
public:
    explicit OnExit(Action action) : m_action(std::move(action)) {}
    ~OnExit() { m_action(); }
    OnExit(const OnExit &) = delete;
    OnExit &operator=(const OnExit &) = delete;

private:
    Action m_action;
};

}  // namespace

// The line state points into a file's bytes, or into the reader's copy of a line that held a
// lone CR; neither outlives the pass over the file. Leaving a pass, normally or by an error,
// empties it, so that nothing can read a released file through it.
void TDatas::clearLineState()
{
    LineText = {};
    LineFields = {};
    FieldCount = 0;
}

TDatas::TDatas()
{
    tdm.setLookupTable(&Rub);
    tdm.setOnCalcFields(&TDatas::tdmCalcFields);
}

std::string_view TDatas::monthName(std::int32_t month)
{
    return kavrion::monthName(month);
}

std::string_view TDatas::tdmCalcFields(const ArticleTable &table, std::size_t record)
{
    return monthName(table.month(record));
}

void TDatas::AddLoadInfo(std::string_view text)
{
    m_report->appendLine(text);
}

void TDatas::LogError(std::string_view text)
{
    std::string line(kErrorPrefix);
    line.append(text);
    logErrorLine(line);
}

void TDatas::logErrorLine(std::string_view line)
{
    AddLoadInfo(line);
    ErrorFlag = true;
}

void TDatas::logErrorQuotingLine()
{
    m_report->appendQuotingLine(m_errorHead, LineText, "]", m_articleFile);
    ErrorFlag = true;
}

void TDatas::SplitLine(std::string_view line)
{
    // Fields past the new count are emptied; the count is public, so it is trusted no further
    // than the nine fields there are.
    const std::int32_t previous = std::clamp<std::int32_t>(FieldCount, 0, 9);
    FieldCount = 0;
    const char *p = line.data();
    const char *end = p + line.size();
    while (FieldCount < 9) {
        const void *tab = std::memchr(p, '\t', static_cast<std::size_t>(end - p));
        if (!tab) {
            // The text after the last tab is a field only when it is not empty; a line without
            // any tab has no field at all.
            if (FieldCount > 0 && p < end) LineFields[FieldCount++] = {p, static_cast<std::size_t>(end - p)};
            break;
        }
        const char *t = static_cast<const char *>(tab);
        LineFields[FieldCount++] = {p, static_cast<std::size_t>(t - p)};
        p = t + 1;
    }
    for (std::int32_t i = FieldCount; i < previous; ++i) LineFields[i] = {};
}

bool TDatas::CheckField(int index)
{
    std::int32_t value = -1;
    bool ok = false;
    if (!LineFields[index].empty()) {
        const IntegerField field = IntegerField::parse(LineFields[index]);
        ok = field.valid;
        value = field.value;
    }
    if (!ok && index <= 5) {
        m_errorHead = kErrorPrefix;
        m_errorHead += "Ligne ";
        appendLineNo(m_errorHead, LineNo);
        m_errorHead += " : Champs : ";
        appendPadded(m_errorHead, FieldCaptions[index], 15);
        m_errorHead += " [";
        logErrorQuotingLine();
    }
    FieldValues[index] = value;
    return ok;
}

void TDatas::splitAtTabs(std::string_view line, const LineReader::Tabs &tabs)
{
    // The same fields as SplitLine, from the tabs the reader found. Lines taken by the plain
    // path leave LineFields alone, so every field past the new count is cleared.
    const char *const base = line.data();
    std::size_t from = 0;
    const std::size_t count = tabs.count;
    for (std::size_t i = 0; i < count; ++i) {
        LineFields[i] = std::string_view(base + from, tabs.at[i] - from);
        from = tabs.at[i] + 1;
    }
    FieldCount = static_cast<std::int32_t>(count);
    if (count > 0 && count < 9 && from < line.size()) {
        LineFields[FieldCount++] = std::string_view(base + from, line.size() - from);
    }
    for (std::int32_t i = FieldCount; i < 9; ++i) LineFields[i] = {};
}

bool TDatas::takePlainArticle(std::string_view line, const LineReader::Tabs &tabs, std::string_view &title)
{
    // Six to eight fields, every number field one to eight plain digits (series and tort may
    // also be empty), and eight bytes readable past the line: the common line, converted without
    // LineFields. Any other line goes through SplitLine's and CheckField's rules.
    const std::size_t n = tabs.count;
    if (n < 5 || n > 8) return false;
    const char *const base = line.data();
    if (base < m_wideReadBegin || base + line.size() + 8 > m_wideReadEnd) return false;
    const bool trailing = tabs.at[n - 1] + 1 < line.size();
    const std::size_t fields = n + (trailing ? 1 : 0);
    if (fields < 6 || fields > 8) return false;
    std::int32_t values[8];
    std::size_t from = 0;
    for (std::size_t i = 0; i < fields; ++i) {
        const std::size_t to = i < n ? tabs.at[i] : line.size();
        if (i == 1) {
            title = std::string_view(base + from, to - from);
        } else if (to == from && i >= 6) {
            values[i] = -1;
        } else if (!plainDecimal8(base + from, to - from, values[i])) {
            return false;
        }
        from = to + 1;
    }
    FieldCount = static_cast<std::int32_t>(fields);
    for (std::size_t i = 0; i < fields; ++i) {
        if (i != 1) FieldValues[i] = values[i];
    }
    return true;
}

bool TDatas::CheckFields()
{
    bool bad = false;
    // Eight bytes may be read from a field's start when the whole line lies that far before the
    // end of the file.
    const bool wide = FieldCount > 0 && LineFields[0].data() >= m_wideReadBegin &&
                      LineFields[FieldCount - 1].data() + LineFields[FieldCount - 1].size() + 8 <= m_wideReadEnd;
    for (int i = 0; i < FieldCount; i += i == 0 ? 2 : 1) {
        const std::string_view field = LineFields[i];
        if (wide ? plainDecimal8(field.data(), field.size(), FieldValues[i]) : plainDecimal(field, FieldValues[i])) {
            continue;
        }
        const bool ok = CheckField(i);
        if (i <= 5 && !ok) bad = true;
    }
    return bad;
}

void TDatas::LoadData(const std::filesystem::path &folder)
{
    static constexpr std::string_view kCaptions[] = {
        "N° article"_cp1252, "Libellé"_cp1252, "Rubrique", "Année"_cp1252, "Mois", "Page", "Série"_cp1252, "Tort"};
    for (std::size_t i = 0; i < 8; ++i) FieldCaptions[i] = kCaptions[i];

    m_report->clear();
    m_report->show();

    ErrorFlag = false;
    MinYear = 2100;
    MaxYear = 1899;
    m_commonYears.assign(65536 / 64, 0);
    m_otherYears.clear();

    std::error_code noFolder;
    m_folder = std::filesystem::absolute(folder, noFolder);
    if (noFolder) m_folder = folder;
    m_loadedFiles.clear();

    const auto rubPath = folder / "rub.txt";
    const auto tdmPath = folder / "tdm.txt";
    if (!isRegularFile(rubPath)) LogError("Le fichier rub.txt est absent");
    if (!isRegularFile(tdmPath)) LogError("Le fichier tdm.txt est absent");

    if (!ErrorFlag) {
        m_report->setProgress(0);
        tdm.suspendViewUpdates();
        loadRubriques(rubPath);
        loadArticles(tdmPath);
        AddLoadInfo(" ");
        if (MinYear > MaxYear) {
            LogError(std::string("Problème avec les année ?"_cp1252));
        } else {
            AddLoadInfo(std::string("Première année : "_cp1252) + decimal(MinYear));
            AddLoadInfo(std::string("Dernière année : "_cp1252) + decimal(MaxYear));
            fillYearList();
        }
        tdm.First();
        tdm.resumeViewUpdates();
    }
    dsRub.setEnabled(true);
    dstdm.setEnabled(true);
    m_report->hide();
}

std::vector<GuardedFile> TDatas::catalogueFiles() const
{
    std::vector<GuardedFile> files = m_loadedFiles;
    if (m_folder.empty()) return files;
    // A file put in the catalogue's place since the load is what the next start reads.
    for (const char *name : {"rub.txt", "tdm.txt"}) {
        if (const auto identity = fileIdentity(m_folder / name)) files.push_back({*identity, name});
    }
    return files;
}

void TDatas::loadRubriques(const std::filesystem::path &path)
{
    const auto buffer = FileBuffer::open(path);
    m_loadedFiles.push_back({buffer->identity(), "rub.txt"});
    AddLoadInfo("Charge les rubriques");
    const OnExit reset([this] { clearLineState(); });
    LineReader reader(buffer->bytes());
    std::string_view line;
    while (reader.next(line)) {
        // A blank line, such as one at the end of the file, names no rubrique.
        if (line.empty()) continue;
        LineText = line;
        SplitLine(LineText);
        const IntegerField number = IntegerField::parse(LineFields[0]);
        if (!number.valid) {
            throw ConversionError("'" + std::string(LineFields[0]) + "' is not a valid integer value");
        }
        Rub.append(number.value, LineFields[1]);
        if (RubriqueBox) RubriqueBox->appendItem(LineFields[1], number.value);
    }
}

void TDatas::loadArticles(const std::filesystem::path &path)
{
    const auto buffer = FileBuffer::open(path);
    m_loadedFiles.push_back({buffer->identity(), "tdm.txt"});
    AddLoadInfo(std::string("Charge la table des matières"_cp1252));

    // Counting first lets the gauge know its maximum before the real pass.
    std::string_view text;
    const std::size_t lines = LineReader::countLines(buffer->bytes(), text);
    m_report->setMaxValue(static_cast<std::int32_t>(std::min<std::size_t>(lines / 100, INT32_MAX)));
    AddLoadInfo(std::to_string(lines > 0 ? lines - 1 : 0) + " articles");

    LineNo = 2;
    m_report->setProgress(2);

    tdm.adoptBuffer(buffer);
    // An article line holds at least five tabs and one more byte, so a file of empty lines
    // cannot make the table reserve room for records that never come.
    const std::size_t mostArticles = buffer->bytes().size() / 6 + 1;
    tdm.reserve(std::min(lines > 0 ? lines - 1 : 0, mostArticles));
    const OnExit reset([this] { clearLineState(); });
    LineReader reader(text, LineReader::AlreadyReadable{});
    m_wideReadBegin = buffer->bytes().data();
    m_wideReadEnd = m_wideReadBegin + buffer->bytes().size();
    m_articleFile = buffer;
    if (m_registry) m_registry->readingFile(buffer);
    const OnExit clearWideRead([this] {
        m_wideReadBegin = m_wideReadEnd = nullptr;
        m_articleFile.reset();
    });
    std::string_view line;
    if (!reader.next(line)) return;  // the header line, whatever it holds
    LineReader::Tabs tabs;
    std::string_view title;
    while (reader.next(line, tabs)) {
        LineText = line;
        const bool plain = takePlainArticle(line, tabs, title);
        if (!plain) {
            splitAtTabs(LineText, tabs);
            title = LineFields[1];
        }
        if (FieldCount >= 6) {
            const bool bad = !plain && CheckFields();
            ArticleRecord record;
            record.Id = FieldValues[0];
            record.Description = title;
            record.Rubrique = FieldValues[2];
            record.Year = FieldValues[3];
            record.Month = FieldValues[4];
            record.Page = FieldValues[5];
            if (FieldCount >= 7) record.Serie = FieldValues[6];
            if (FieldCount >= 8) record.Tort = FieldValues[7];
            tdm.append(record);
            if (m_registry) {
                if (FieldCount >= 7) m_registry->AddSerie(title, FieldValues[6]);
                if (FieldCount >= 8) m_registry->AddTort(title, FieldValues[7]);
            }
            if (!bad) {
                if (FieldValues[3] < MinYear) MinYear = FieldValues[3];
                if (FieldValues[3] > MaxYear) MaxYear = FieldValues[3];
                noteValidYear(FieldValues[3]);
            }
        } else {
            m_errorHead = missingInformationHead();
            appendLineNo(m_errorHead, LineNo);
            m_errorHead += "     [";
            logErrorQuotingLine();
        }
        ++LineNo;
        if (LineNo % 100 == 0) m_report->advance();
        if (line.empty()) reportEmptyLines(reader);
    }
}

void TDatas::reportEmptyLines(LineReader &reader)
{
    // The empty lines that follow, up to the gauge's next step, are reported in one call: each
    // one is the line "missing information" quoting nothing, with its own number.
    const std::int64_t toStep = 100 - LineNo % 100;
    const std::size_t count = reader.skipEmptyLines(static_cast<std::size_t>(toStep));
    if (count == 0) return;
    m_report->appendNumberedLines(missingInformationHead(), static_cast<std::uint64_t>(LineNo), "     []", count);
    ErrorFlag = true;
    LineNo += static_cast<std::int64_t>(count);
    if (LineNo % 100 == 0) m_report->advance();
}

void TDatas::noteValidYear(std::int32_t year)
{
    if (year >= 0 && year < 65536) {
        m_commonYears[static_cast<std::size_t>(year) >> 6] |= std::uint64_t{1} << (year & 63);
    } else if (m_otherYears.empty() || m_otherYears.back() != year) {
        m_otherYears.push_back(year);
    }
}

void TDatas::fillYearList()
{
    if (!YearBox) return;
    if (static_cast<std::int64_t>(MaxYear) - MinYear < kFullYearListSpan) {
        for (std::int64_t year = MinYear; year <= MaxYear; ++year) {
            YearBox->appendItem(std::to_string(year), static_cast<std::int32_t>(year));
        }
        return;
    }
    std::vector<std::int32_t> years = std::move(m_otherYears);
    for (std::size_t word = 0; word < m_commonYears.size(); ++word) {
        for (std::uint64_t bits = m_commonYears[word]; bits; bits &= bits - 1) {
            years.push_back(static_cast<std::int32_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
        }
    }
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    // Years below the first or above the last can only come from the 2100/1899 bounds.
    for (std::int32_t year : years) {
        if (year >= MinYear && year <= MaxYear) YearBox->appendItem(std::to_string(year), year);
    }
}

}  // namespace kavrion
