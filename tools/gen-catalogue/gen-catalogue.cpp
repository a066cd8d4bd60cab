// gen-catalogue: writes a rub.txt and a tdm.txt of N articles for benchmarks and manual trials.
//
//   gen-catalogue [--articles N] [--seed S] [--out FOLDER]
//
// The output depends only on N and the seed. Texts are Windows-1252 (titles hold accents), lines
// end with CR LF, and tdm.txt starts with its header line. About 120 rubriques, issues from
// January 1978 to December 2025 in file order, ~10% of the articles in a series and ~3% with a
// tort. About 3% of the titles contain "ampli" (in any case) and about 1% contain "électronique";
// no other word of the vocabulary contains either.

#include "catalogue/Cp1252.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace kavrion;

namespace {

// splitmix64: small, fast and the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32); }
    // True with the probability per mille / 1000.
    bool perMille(std::uint32_t perMille) { return below(1000) < perMille; }

private:
    std::uint64_t m_state;
};

using Words = std::vector<std::string>;

Words cp(std::initializer_list<const char *> utf8)
{
    Words out;
    for (const char *w : utf8) out.push_back(Cp1252::fromUtf8(w));
    return out;
}

const std::string &pick(Random &rng, const Words &words)
{
    return words[rng.below(static_cast<std::uint32_t>(words.size()))];
}

struct Vocabulary {
    Words openers = cp({"Réalisation d'un", "Étude d'un", "Un", "Construire un", "Le point sur le", "Essai du",
                        "Comprendre le", "Dépannage d'un", "Mesures sur un", "Améliorer le", "Nouveau", "Montage d'un",
                        "Kit :", "Initiation au", "Modification d'un", "Banc d'essai :"});
    Words nouns =
        cp({"générateur",     "oscilloscope", "récepteur",  "émetteur",        "fréquencemètre", "chargeur",
            "thermomètre",    "voltmètre",    "régulateur", "filtre",          "mélangeur",      "décodeur",
            "capteur",        "clavier",      "modem",      "microcontrôleur", "programmateur",  "convertisseur",
            "synthétiseur",   "compteur",     "testeur",    "détecteur",       "variateur",      "séquenceur",
            "transformateur", "haut-parleur", "tuner",      "casque",          "égaliseur",      "répondeur",
            "télécommande",   "interphone",   "multimètre", "alimentation",    "onduleur",       "processeur",
            "afficheur"});
    Words qualifiers =
        cp({"à tubes",        "à transistors",     "numérique",   "analogique",   "stéréo",        "portable",
            "de laboratoire", "à quartz",          "universel",   "programmable", "basse tension", "haute fidélité",
            "pour débutants", "à microcontrôleur", "miniature",   "secteur",      "à découpage",   "de poche",
            "à LED",          "sans fil",          "FM",          "VHF",          "à diodes",      "symétrique",
            "modulaire",      "économique",        "de précision"});
    Words tails = cp({"",
                      "",
                      "",
                      "",
                      " pour la voiture",
                      " pour le jardin",
                      " pour la maison",
                      " (suite)",
                      " (fin)",
                      " : le schéma",
                      " : la mise au point",
                      " en kit",
                      " pour micro-ordinateur",
                      " et ses réglages",
                      " à réaliser soi-même",
                      " : première partie",
                      " : deuxième partie",
                      " pour guitare",
                      " de table",
                      " à piles"});
    // Titles that contain "ampli", in several cases and places.
    Words ampli = cp(
        {"Ampli", "Amplificateur", "AMPLI", "ampli", "amplificateur", "préampli", "préamplificateur", "amplification"});
    Words ampliOpeners = cp({"Un", "Réalisation d'un", "Le", "Essai du", "Construire un", "Mesures sur un"});
    Words electronique = cp({"L'électronique", "électronique", "électronique"});
    Words electroniqueNouns = cp({"Serrure", "Charge", "Horloge", "Boussole", "Balance", "Thermostat", "Sirène",
                                  "Minuterie", "Loupe", "Girouette"});
    Words fixed = cp({"Courrier des lecteurs", "Petites annonces", "Éditorial", "Nouveautés", "Sommaire",
                      "Le coin des lecteurs", "Infos", "Répertoire des annonceurs"});
    Words rubriqueBases = cp({"Audio",
                              "Mesure",
                              "Radio",
                              "Informatique",
                              "Domotique",
                              "Automobile",
                              "Alimentations",
                              "Composants",
                              "Vidéo",
                              "Musique",
                              "Jeux",
                              "Photo",
                              "Modélisme",
                              "Sécurité",
                              "Téléphonie",
                              "Robotique",
                              "Microcontrôleurs",
                              "Logique",
                              "Optique",
                              "Énergie",
                              "Éclairage",
                              "Instrumentation",
                              "Hautes fréquences",
                              "Télévision",
                              "Initiation",
                              "Outillage",
                              "Actualité",
                              "Courrier",
                              "Divers",
                              "Réseaux"});
    Words rubriqueKinds = cp({"", " : montages", " : théorie", " : bancs d'essai"});
};

std::string title(Random &rng, const Vocabulary &v)
{
    std::string t;
    const std::uint32_t roll = rng.below(1000);
    if (roll < 30) {
        // About a third of these start with the word.
        if (rng.below(3) == 0) {
            t = v.ampli[rng.below(3)];
            t += ' ';
            t += pick(rng, v.qualifiers);
        } else {
            t = pick(rng, v.ampliOpeners);
            t += ' ';
            t += pick(rng, v.ampli);
            t += ' ';
            t += pick(rng, v.qualifiers);
        }
        t += pick(rng, v.tails);
    } else if (roll < 40) {
        if (rng.below(4) == 0) {
            t = v.electronique[0];
            t += Cp1252::fromUtf8(" et le ");
            t += pick(rng, v.nouns);
        } else {
            t = pick(rng, v.electroniqueNouns);
            t += ' ';
            t += v.electronique[1];
            t += pick(rng, v.tails);
        }
    } else if (roll < 90) {
        t = pick(rng, v.fixed);
    } else {
        t = pick(rng, v.openers);
        t += ' ';
        t += pick(rng, v.nouns);
        t += ' ';
        t += pick(rng, v.qualifiers);
        t += pick(rng, v.tails);
    }
    return t;
}

class Output {
public:
    // The name as the command line gave it, in the system's narrow encoding on every system.
    explicit Output(const std::filesystem::path &path) : m_file(std::fopen(path.string().c_str(), "wb"))
    {
        if (!m_file) {
            std::perror(path.string().c_str());
            std::exit(1);
        }
        m_buffer.reserve(1 << 20);
    }
    ~Output()
    {
        flush();
        if (std::fclose(m_file) != 0) {
            std::perror("close");
            std::exit(1);
        }
    }
    std::string &text() { return m_buffer; }
    void line()
    {
        m_buffer += "\r\n";
        if (m_buffer.size() >= (1 << 20) - 512) flush();
    }
    void number(std::int64_t n) { m_buffer += std::to_string(n); }

private:
    void flush()
    {
        if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
            std::perror("write");
            std::exit(1);
        }
        m_buffer.clear();
    }
    std::FILE *m_file;
    std::string m_buffer;
};

void usage()
{
    std::fputs("usage: gen-catalogue [--articles N] [--seed S] [--out FOLDER]\n", stderr);
    std::exit(2);
}

}  // namespace

int main(int argc, char **argv)
{
    std::uint64_t articles = 20000;
    std::uint64_t seed = 1;
    std::filesystem::path out = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) usage();
        if (arg == "--articles") {
            articles = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--seed") {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--out") {
            out = argv[++i];
        } else {
            usage();
        }
    }
    std::filesystem::create_directories(out);

    const Vocabulary v;
    Random rng(seed);

    // Rubriques 1 to 120: every base in each of its four kinds.
    const std::uint32_t rubriques = static_cast<std::uint32_t>(v.rubriqueBases.size() * v.rubriqueKinds.size());
    {
        Output rub(out / "rub.txt");
        std::uint32_t id = 1;
        for (const auto &kind : v.rubriqueKinds) {
            for (const auto &base : v.rubriqueBases) {
                rub.number(id++);
                rub.text() += '\t';
                rub.text() += base;
                rub.text() += kind;
                rub.line();
            }
        }
    }

    Output tdm(out / "tdm.txt");
    tdm.text() += Cp1252::fromUtf8("N° article\tLibellé\tRubrique\tAnnée\tMois\tPage\tSérie\tTort");
    tdm.line();

    // Issues run from January 1978 to December 2025, spread evenly over the articles.
    constexpr std::uint64_t kIssues = (2025 - 1978 + 1) * 12;
    std::vector<std::uint32_t> seriesHeads;  // ids of the articles that started a running series
    std::int64_t id = 1000;
    std::uint32_t page = 3;
    std::uint64_t issue = ~0ull;
    for (std::uint64_t n = 0; n < articles; ++n) {
        const std::uint64_t thisIssue = n * kIssues / (articles ? articles : 1);
        if (thisIssue != issue) {
            issue = thisIssue;
            page = 3 + rng.below(4);
        }
        id += 1 + (rng.below(50) == 0 ? rng.below(20) : 0);
        // Rubriques are not used evenly: the first ones of each kind are the busiest.
        const std::uint32_t rub = 1 + (rng.below(2) ? rng.below(rubriques / 4) : rng.below(rubriques));

        tdm.number(id);
        tdm.text() += '\t';
        tdm.text() += title(rng, v);
        tdm.text() += '\t';
        tdm.number(rub);
        tdm.text() += '\t';
        tdm.number(static_cast<std::int64_t>(1978 + issue / 12));
        tdm.text() += '\t';
        tdm.number(static_cast<std::int64_t>(1 + issue % 12));
        tdm.text() += '\t';
        tdm.number(page);
        page += 1 + rng.below(6);
        if (page > 196) page = 3 + rng.below(4);  // a big catalogue has more articles per issue than pages

        // ~10% in a series: a new series starts at this article, or it continues a running one.
        const bool inSeries = rng.perMille(100);
        const bool hasTort = rng.perMille(30) && id > 1001;
        if (inSeries || hasTort) {
            tdm.text() += '\t';
            if (inSeries) {
                if (seriesHeads.empty() || rng.below(3) == 0) {
                    seriesHeads.push_back(static_cast<std::uint32_t>(id));
                    if (seriesHeads.size() > 64) seriesHeads.erase(seriesHeads.begin());
                }
                tdm.number(seriesHeads[rng.below(static_cast<std::uint32_t>(seriesHeads.size()))]);
            }
            // A tort names an earlier article; a line with a tort but no series has an empty series.
            if (hasTort) {
                tdm.text() += '\t';
                const std::uint32_t back = 1 + rng.below(500);
                tdm.number(id - back > 1000 ? id - back : 1001);
            }
        }
        tdm.line();
    }
    return 0;
}
