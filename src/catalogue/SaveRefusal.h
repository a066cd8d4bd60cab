#pragma once
// What the atomic save shares between the systems: the words of its refusals and the name of the
// file it writes beside the target.

#include "catalogue/FileIdentity.h"

#include <filesystem>
#include <span>
#include <string>

namespace kavrion {

enum class NotAFile { Pipe, Socket, Device, Other };

// "Impossible d'enregistrer dans tube.txt : c'est un tube nommé, pas un fichier. ..."
std::string notAFileMessage(const std::filesystem::path &path, NotAFile kind);

// The guarded file that the identity names, if any.
const GuardedFile *guardedAmong(const FileIdentity &identity, std::span<const GuardedFile> guarded);

// "Impossible d'enregistrer dans copie.txt : c'est le fichier tdm.txt du catalogue chargé. ..."
std::string guardedMessage(const std::filesystem::path &path, const GuardedFile &file);

// A fresh name for the file written beside the target: ".kavriontdm-" and eight random letters.
std::filesystem::path temporaryNameBeside(const std::filesystem::path &target);

}  // namespace kavrion
