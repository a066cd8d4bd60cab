// What only a POSIX system can show of the export: its error numbers, other users' rights (the
// superuser's tests run in a child that gives them up), FIFOs, sockets and devices, links, the
// file-size limit, a full memory file system and the permissions of a replaced file.

#include "../ExportTestSupport.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/OutputSink.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kavrion;
using namespace exporttest;

// Each file failure carries the system's number, and one without words of its own shows it.
TEST(ExportFile, FailuresCarryTheSystemsNumber)
{
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    struct Case {
        const char *name;
        fs::path path;
        int error;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"missing folder", dir.path() / "nowhere" / "out.txt", ENOENT, "File not found"},
        {"a folder", dir.path() / "folder", EISDIR, "File access denied"},
        {"a name too long", dir.path() / std::string(300, 'n'), ENAMETOOLONG, "I/O error 36"},
    };
    TDatas datas;
    const SelectionExport exporter(datas.tdm);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            exporter.writeFile(c.path, kCaption, "x");
            ADD_FAILURE() << "no error";
        } catch (const FileError &error) {
            EXPECT_EQ(error.systemError(), c.error);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

namespace {

// 0 when writing into the folder raised "File access denied" and left no file; else what went wrong.
int exportIntoLockedFolder(const fs::path &locked)
{
    TDatas datas;
    try {
        SelectionExport(datas.tdm).writeFile(locked / "out.txt", kCaption, "x");
        return 1;
    } catch (const FileError &error) {
        if (error.systemError() != EACCES) return 2;
        if (std::string(error.what()) != "File access denied") return 3;
    }
    return fs::exists(locked / "out.txt") ? 4 : 0;
}

}  // namespace

TEST(ExportFile, ReadOnlyFolderIsAccessDenied)
{
    TempDir dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    const auto readAndEnter =
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(dir.path(), readAndEnter | fs::perms::owner_write);
    fs::permissions(locked, readAndEnter);

    int code = 0;
    if (::geteuid() != 0) {
        code = exportIntoLockedFolder(locked);
    } else {
        // The superuser writes anywhere: the export runs in a child that gives up the privilege.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped ? exportIntoLockedFolder(locked) : 77);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the export in the child did not end normally";
        code = WEXITSTATUS(status);
    }
    if (code == 77) GTEST_SKIP() << "running as root with no unprivileged user at hand: the folder cannot be denied";
    EXPECT_EQ(code, 0) << "1 nothing raised, 2 another error number, 3 another message, 4 a file was made";
}

// A device is no target, /dev/full included: nothing is written to it and the name is refused
// before any write. A full disk for real is made in a memory file system (below).
TEST(ExportFile, FullDeviceIsRefusedBeforeAnyWrite)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    TDatas datas;
    try {
        SelectionExport(datas.tdm).writeFile("/dev/full", kCaption, "x");
        ADD_FAILURE() << "no error";
    } catch (const SaveTargetError &error) {
        EXPECT_EQ(error.message(),
                  "Impossible d'enregistrer dans full : c'est un p\xE9riph\xE9rique, pas un fichier. "
                  "Choisissez un autre nom");
    }
}

namespace {

// Runs the check in a child process and gives its exit code, or 128 plus the signal that ended
// it. A child that hangs is ended by an alarm.
int inChild(const std::function<int()> &check)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::alarm(20);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Saves 100,000 articles (4 MB) over the previous export in the folder, where a write fails
// midway. 0 when the error is the expected one and the folder holds the previous export alone,
// intact; else what went wrong.
int saveOverPreviousExport(const fs::path &folder, int error, const std::string &message)
{
    const fs::path target = folder / "selection.txt";
    writeFile(target, previousExport());
    if (readFile(target) != previousExport()) return 10;
    TDatas datas;
    fillArticles(datas, 100000);
    try {
        SelectionExport(datas.tdm).writeFile(target, kCaption, "x");
        return 1;
    } catch (const FileError &e) {
        if (e.systemError() != error) return 2;
        if (e.message() != message) return 3;
    }
    if (readFile(target) != previousExport()) return 4;
    if (namesIn(folder) != std::vector<std::string>{"selection.txt"}) return 5;
    return 0;
}

constexpr const char *kFailedSaveCodes =
    "1 nothing raised, 2 another error number, 3 another message, 4 the previous export changed, "
    "5 another file left in the folder, 10 the previous export could not be written, 77 skipped";

}  // namespace

// A save that fails midway leaves the previous file as it was and nothing beside it. The
// file-size limit fails the write with EFBIG, as the program ignores SIGXFSZ.
TEST(ExportAtomic, FileSizeLimitKeepsThePreviousFile)
{
    TempDir dir;
    const int code = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1 << 20, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 77;
        return saveOverPreviousExport(dir.path(), EFBIG, "I/O error 27");
    });
    EXPECT_EQ(code, 0) << kFailedSaveCodes;
}

// A disk that fills up midway: a memory file system of 512 KB, mounted in a mount namespace of
// the child's own, which needs the right to make one.
TEST(ExportAtomic, FullDiskKeepsThePreviousFile)
{
    TempDir dir;
    const fs::path small = dir.path() / "small";
    fs::create_directory(small);
    const int code = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) {
            // Without the privilege, a user namespace of its own, where the user is mapped to itself.
            const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << uid << ' ' << uid << " 1";
            std::ofstream("/proc/self/gid_map") << gid << ' ' << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount("kavrion-test", small.c_str(), "tmpfs", 0, "size=512k") != 0) return 77;
        return saveOverPreviousExport(small, ENOSPC, "Disk full");
    });
    if (code == 77) GTEST_SKIP() << "no right to mount a memory file system in a namespace of its own";
    EXPECT_EQ(code, 0) << kFailedSaveCodes;
}

// A successful save leaves the target alone in its folder; a replaced file keeps its permissions,
// a new one gets those of any new file.
TEST(ExportAtomic, ReplacedFileKeepsItsModeAndNewFileFollowsTheUmask)
{
    TempDir dir;
    const fs::path old = dir.path() / "ancien.txt";
    writeFile(old, previousExport());
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const mode_t previousMask = ::umask(027);
    TDatas datas;
    fillArticles(datas, 3);
    const SelectionExport exporter(datas.tdm);
    exporter.writeFile(old, kCaption, "x");
    exporter.writeFile(dir.path() / "nouveau.txt", kCaption, "x");
    ::umask(previousMask);

    EXPECT_EQ(splitLines(readFile(old)).size(), 7u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"ancien.txt", "nouveau.txt"}));
    struct stat info {};
    ASSERT_EQ(::stat(old.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat((dir.path() / "nouveau.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);  // 0666 less the umask 027
}

// A link is followed: the file it leads to gets the new content and the link stays a link.
TEST(ExportAtomic, LinkedFileIsReplacedAndTheLinkStays)
{
    struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, where it points
        const char *chosen;
        const char *file;  // the file that must hold the export
    };
    const std::vector<Case> cases = {
        {"relative link", {{"lien.txt", "vrai.txt"}}, "lien.txt", "vrai.txt"},
        {"link into a sub-folder", {{"lien.txt", "sous/vrai.txt"}}, "lien.txt", "sous/vrai.txt"},
        {"chain of two links", {{"lien.txt", "relais.txt"}, {"relais.txt", "vrai.txt"}}, "lien.txt", "vrai.txt"},
        {"dangling link", {{"lien.txt", "sous/nouveau.txt"}}, "lien.txt", "sous/nouveau.txt"},
    };
    TDatas datas;
    fillArticles(datas, 2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir.path() / "sous");
        writeFile(dir.path() / "vrai.txt", previousExport());
        writeFile(dir.path() / "sous" / "vrai.txt", previousExport());
        for (const auto &[link, to] : c.links) fs::create_symlink(to, dir.path() / link);
        const auto before = namesIn(dir.path());

        SelectionExport(datas.tdm).writeFile(dir.path() / c.chosen, kCaption, "x");

        EXPECT_EQ(splitLines(readFile(dir.path() / c.file)).size(), 6u);
        for (const auto &[link, to] : c.links) EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
        EXPECT_EQ(namesIn(dir.path()), before);
        auto inSub = namesIn(dir.path() / "sous");
        inSub.erase(std::remove(inSub.begin(), inSub.end(), "nouveau.txt"), inSub.end());
        EXPECT_EQ(inSub, std::vector<std::string>{"vrai.txt"});
    }
}

// Only a regular file, or a name still free, is a target. A FIFO is refused without waiting for
// a reader (the check runs in a child that an alarm would end), a device or a socket without a
// write; each stays as it was.
TEST(ExportAtomic, OnlyARegularFileIsATarget)
{
    struct Case {
        const char *name;
        const char *chosen;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"FIFO", "tube.txt",
         "Impossible d'enregistrer dans tube.txt : c'est un tube nomm\xE9, pas un fichier. "
         "Choisissez un autre nom"},
        {"link to a FIFO", "lien.txt",
         "Impossible d'enregistrer dans lien.txt : c'est un tube nomm\xE9, pas un "
         "fichier. Choisissez un autre nom"},
        {"socket", "prise.txt",
         "Impossible d'enregistrer dans prise.txt : c'est une socket, pas un fichier. "
         "Choisissez un autre nom"},
        {"device", "/dev/null",
         "Impossible d'enregistrer dans null : c'est un p\xE9riph\xE9rique, pas un fichier. "
         "Choisissez un autre nom"},
    };
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "tube.txt").c_str(), 0600), 0);
    fs::create_symlink("tube.txt", dir.path() / "lien.txt");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir.path() / "prise.txt").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const auto before = namesIn(dir.path());

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path chosen = fs::path(c.chosen).is_absolute() ? fs::path(c.chosen) : dir.path() / c.chosen;
        const int code = inChild([&] {
            TDatas datas;
            fillArticles(datas, 2);
            try {
                SelectionExport(datas.tdm).writeFile(chosen, kCaption, "x");
                return 1;
            } catch (const SaveTargetError &error) {
                return error.message() == c.message ? 0 : 2;
            } catch (const CatalogueError &) {
                return 3;
            }
        });
        EXPECT_EQ(code, 0) << "1 written, 2 another message, 3 another error, 142 blocked";
        EXPECT_EQ(namesIn(dir.path()), before);
    }
    ::close(socket);
    EXPECT_TRUE(fs::is_fifo(dir.path() / "tube.txt"));
    EXPECT_TRUE(fs::is_socket(dir.path() / "prise.txt"));
}

// The files of the loaded catalogue are refused under any name that reaches them: their own, a
// hard link, a symbolic link, another spelling of the path, and whatever takes their place.
TEST(ExportAtomic, TheLoadedCatalogueIsNeverReplaced)
{
    const std::string rub = "1\tUn\r\n";
    const std::string tdm = "header\r\n1\tA\t1\t1990\t1\t1\r\n";
    const std::string loaded = " : c'est un fichier du catalogue charg\xE9. Choisissez un autre nom";
    struct Case {
        const char *name;
        const char *chosen;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"tdm.txt", "tdm.txt", "Impossible d'enregistrer dans tdm.txt" + loaded},
        {"rub.txt", "rub.txt", "Impossible d'enregistrer dans rub.txt" + loaded},
        {"dot in the path", "./tdm.txt", "Impossible d'enregistrer dans tdm.txt" + loaded},
        {"through a sub-folder", "sous/../rub.txt", "Impossible d'enregistrer dans rub.txt" + loaded},
        {"hard link", "copie.txt",
         "Impossible d'enregistrer dans copie.txt : c'est le fichier tdm.txt du catalogue charg\xE9. Choisissez un "
         "autre nom"},
        {"symbolic link", "lien.txt",
         "Impossible d'enregistrer dans lien.txt : c'est le fichier rub.txt du catalogue charg\xE9. Choisissez un "
         "autre nom"},
    };
    TempDir dir;
    writeFile(dir.path() / "rub.txt", rub);
    writeFile(dir.path() / "tdm.txt", tdm);
    fs::create_directory(dir.path() / "sous");
    fs::create_hard_link(dir.path() / "tdm.txt", dir.path() / "copie.txt");
    fs::create_symlink("rub.txt", dir.path() / "lien.txt");
    TDatas datas;
    datas.LoadData(dir.path());
    ASSERT_EQ(datas.tdm.RecordCount(), 1u);
    const SelectionExport exporter(datas.tdm);
    const auto before = namesIn(dir.path());

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            exporter.writeFile(dir.path() / c.chosen, kCaption, "x", datas.catalogueFiles());
            ADD_FAILURE() << "written";
        } catch (const SaveTargetError &error) {
            EXPECT_EQ(error.message(), c.message);
        }
        EXPECT_EQ(readFile(dir.path() / "rub.txt"), rub);
        EXPECT_EQ(readFile(dir.path() / "tdm.txt"), tdm);
        EXPECT_EQ(namesIn(dir.path()), before);
    }

    // Another name in the folder is an ordinary export.
    exporter.writeFile(dir.path() / "selection.txt", kCaption, "x", datas.catalogueFiles());
    EXPECT_EQ(splitLines(readFile(dir.path() / "selection.txt")).size(), 5u);

    // The loaded file moved aside is still the loaded file, and a new tdm.txt is what the next
    // start reads.
    fs::remove(dir.path() / "copie.txt");
    fs::rename(dir.path() / "tdm.txt", dir.path() / "ancien.txt");
    writeFile(dir.path() / "tdm.txt", tdm);
    for (const char *chosen : {"ancien.txt", "tdm.txt"}) {
        SCOPED_TRACE(chosen);
        EXPECT_THROW(exporter.writeFile(dir.path() / chosen, kCaption, "x", datas.catalogueFiles()), SaveTargetError);
        EXPECT_EQ(readFile(dir.path() / chosen), tdm);
    }
}

// Where the folder may not be written, a file is never rewritten in place: a failure there would
// lose it. A file that may not be written is not replaced, although its folder would allow it.
TEST(ExportAtomic, NoRightToReplaceIsAccessDeniedAndKeepsTheFile)
{
    TempDir dir;
    const fs::path locked = dir.path() / "locked";
    const fs::path open = dir.path() / "open";
    fs::create_directory(locked);
    fs::create_directory(open);
    writeFile(locked / "selection.txt", previousExport());
    writeFile(open / "protege.txt", previousExport());
    fs::permissions(locked / "selection.txt", fs::perms::all);
    fs::permissions(open / "protege.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(locked,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(open, fs::perms::all);

    const auto check = [&]() -> int {
        TDatas datas;
        fillArticles(datas, 2);
        for (const fs::path &target : {locked / "selection.txt", open / "protege.txt"}) {
            try {
                SelectionExport(datas.tdm).writeFile(target, kCaption, "x");
                return 1;
            } catch (const FileError &error) {
                if (error.message() != "File access denied") return 2;
            }
            if (readFile(target) != previousExport()) return 3;
        }
        return 0;
    };
    int code = 0;
    if (::geteuid() != 0) {
        code = check();
    } else {
        code = inChild([&] { return ::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : 77; });
    }
    fs::permissions(locked, fs::perms::owner_all);
    if (code == 77) GTEST_SKIP() << "running as root with no unprivileged user at hand";
    EXPECT_EQ(code, 0) << "1 written, 2 another message, 3 the file changed";
    EXPECT_EQ(namesIn(open), std::vector<std::string>{"protege.txt"});
}
