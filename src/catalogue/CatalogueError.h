#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace kavrion {

// An error that ends the operation that raised it and is shown to the user in the error box.
// Its message is Windows-1252 text, like every text of the catalogue.
class CatalogueError : public std::runtime_error {
public:
    explicit CatalogueError(const std::string &message);
    explicit CatalogueError(const char *message) : CatalogueError(std::string(message)) {}

    // The whole message. A message quoting the input may hold NUL bytes, where what() ends.
    const std::string &message() const { return *m_message; }

private:
    // Shared, so that copying the error cannot fail.
    std::shared_ptr<const std::string> m_message;
};

// A file-system failure, worded as the user knows it: "File access denied", "Disk full",
// "File not found", or "I/O error" with the system's error number.
class FileError : public CatalogueError {
public:
    // An error number of the C library (errno), worded by describe().
    explicit FileError(int systemError);
    // An error number of the system's own (GetLastError() on Windows), with its words.
    FileError(int systemError, const std::string &message);
    int systemError() const { return m_systemError; }

    static std::string describe(int systemError);

private:
    int m_systemError;
};

// A number of rub.txt that is not a valid integer: "'12a' is not a valid integer value".
class ConversionError : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

// A file chosen for an export that is refused before anything is written: a file of the loaded
// catalogue, or a name that is not a regular file (a FIFO, a device, a socket).
class SaveTargetError : public CatalogueError {
public:
    using CatalogueError::CatalogueError;
};

}  // namespace kavrion
