/*
 * Words the French refusals of a save, tells whether a file is one of the guarded ones, and makes
 * up the name of the temporary file. Both messages name the target by the last component of its
 * path only, as displayName gives it. An entry found by guardedAmong is what guardedMessage takes
 * to say which catalogue file would be overwritten.
 */
#include "catalogue/SaveRefusal.h"

#include "catalogue/Cp1252.h"

#include <random>
#include <string_view>

namespace kavrion {

namespace {

namespace fs = std::filesystem;

std::string displayName(const fs::path &path)
{
    const std::u8string name = path.filename().u8string();
    return Cp1252::fromUtf8(std::string(name.begin(), name.end()));
}

std::string randomSuffix()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    // sizeof counts the terminating NUL too: 37 bytes for 36 characters, so the highest index
    // drawn is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(8, ' ');
    for (char &c : suffix) c = kLetters[pick(generator)];
    return suffix;
}

}  // namespace

std::string notAFileMessage(const fs::path &path, NotAFile kind)
{
    const std::string_view what = kind == NotAFile::Pipe     ? "un tube nommé"_cp1252
                                  : kind == NotAFile::Socket ? "une socket"_cp1252
                                  : kind == NotAFile::Device ? "un périphérique"_cp1252
                                                             : "un objet spécial"_cp1252;
    return std::string("Impossible d'enregistrer dans ") + displayName(path) + " : c'est " + std::string(what) +
           ", pas un fichier. Choisissez un autre nom";
}

const GuardedFile *guardedAmong(const FileIdentity &identity, std::span<const GuardedFile> guarded)
{
    for (const GuardedFile &file : guarded) {
        // The pointer leads into the caller's array and lasts no longer than it.
        if (file.identity == identity) return &file;
    }
    return nullptr;
}

std::string guardedMessage(const fs::path &path, const GuardedFile &file)
{
    const std::string name = displayName(path);
    // A target called tdm.txt that is the guarded tdm.txt is not named twice; copie.txt with the
    // same identity gets the catalogue's own name added.
    const std::string what = name == file.name ? std::string("un fichier du catalogue chargé"_cp1252)
                                               : "le fichier " + file.name + std::string(" du catalogue chargé"_cp1252);
    return "Impossible d'enregistrer dans " + name + " : c'est " + what + ". Choisissez un autre nom";
}

fs::path temporaryNameBeside(const fs::path &target)
{
    // Beside the target, so that the final rename stays within one file system and is atomic.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return folder / (".kavriontdm-" + randomSuffix() + ".tmp");
}

}  // namespace kavrion
