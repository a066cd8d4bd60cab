// FIFOs, devices, links and unreadable files in place of the input files, and a system that
// refuses to open a file: each ends in a clear report line or a clear error, never in a hang.

#include "../HostileLoad.h"
#include "../LoadTestSupport.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/FileBuffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kavrion;

namespace {

namespace fs = std::filesystem;
using namespace loadtest;

std::vector<HostileCase> hostileFiles()
{
    return {
        {"tdm.txt is a FIFO",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", kRub);
             ASSERT_EQ(::mkfifo((dir / "tdm.txt").c_str(), 0600), 0);
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines, std::vector<std::string>{"Erreur : Le fichier tdm.txt est absent"});
         }},
        {"both files are devices",
         [](const TempDir &dir) {
             fs::create_symlink("/dev/zero", dir / "rub.txt");
             fs::create_symlink("/dev/null", dir / "tdm.txt");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines, (std::vector<std::string>{"Erreur : Le fichier rub.txt est absent",
                                                                    "Erreur : Le fichier tdm.txt est absent"}));
         }},
        {"links: to a file, dangling, in a loop",
         [](const TempDir &dir) {
             writeFile(dir / "real-rub", kRub);
             fs::create_symlink(dir / "real-rub", dir / "rub.txt");
             fs::create_symlink(dir / "nowhere", dir / "tdm.txt");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines, std::vector<std::string>{"Erreur : Le fichier tdm.txt est absent"});
         }},
        {"tdm.txt links to itself",
         [](const TempDir &dir) {
             writeFile(dir / "rub.txt", kRub);
             fs::create_symlink(dir / "tdm.txt", dir / "tdm.txt");
         },
         [](const Load &load) {
             expectCompleted(load);
             EXPECT_EQ(load.report.lines, std::vector<std::string>{"Erreur : Le fichier tdm.txt est absent"});
         }},
    };
}

}  // namespace

TEST(HostileInput, SpecialFilesEndInAClearOutcome)
{
    runHostileCases(hostileFiles());
}

namespace {

// What an unreadable tdm.txt does to a load: 0 when it ends as it must, another code naming the
// first thing that went wrong, 77 when the file could be read after all.
int loadWithUnreadableTdm(const fs::path &folder)
{
    if (::access((folder / "tdm.txt").c_str(), R_OK) == 0) return 77;
    Load load;
    load.run(folder);
    if (!load.raised) return 1;
    if (*load.raised != "File access denied") return 2;
    // The rubriques are in; tdm.txt was found but could not be opened, so its line never came.
    if (load.report.lines != std::vector<std::string>{"Charge les rubriques"}) return 3;
    if (load.datas.Rub.size() != 1) return 4;
    if (!load.datas.tdm.viewUpdatesSuspended() || load.datas.dstdm.Enabled() || load.datas.dsRub.Enabled()) return 5;
    if (load.report.calls != "clear show ") return 6;
    return 0;
}

}  // namespace

TEST(HostileInput, UnreadableFileEndsTheLoadWithAccessDenied)
{
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    writeFile(dir / "tdm.txt", "header\n1\tA\t1\t1990\t1\t1\n");
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir / "rub.txt", fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(dir / "tdm.txt", fs::perms::none);

    int code = 0;
    if (::geteuid() != 0) {
        code = loadWithUnreadableTdm(dir.path());
    } else {
        // The superuser reads any file: the load runs in a child that gives up the privilege.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped ? loadWithUnreadableTdm(dir.path()) : 77);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the load in the child did not end normally";
        code = WEXITSTATUS(status);
    }
    if (code == 77) GTEST_SKIP() << "chmod 000 does not deny reading here, and no unprivileged user is at hand";
    EXPECT_EQ(code, 0)
        << "1 nothing raised, 2 another message, 3 another report, 4 rubriques, 5 views or sources, 6 window";
}

namespace {

// Lowers the limit of open descriptors so that the next open fails, as a file system that
// refuses to open a file that exists.
class NoDescriptorLeft {
public:
    NoDescriptorLeft()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const int probe = ::dup(0);
        ::close(probe);
        rlimit low = m_saved;
        low.rlim_cur = static_cast<rlim_t>(probe);
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    ~NoDescriptorLeft() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }

private:
    rlimit m_saved{};
};

}  // namespace

TEST(HostileInput, AFileThatExistsButCannotBeOpenedEndsTheLoad)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens a pipe to check memory before it reports; with no
    // descriptor left it reports faults that are not there.
    GTEST_SKIP() << "needs free descriptors under the sanitizers";
#endif
    TempDir dir;
    writeFile(dir / "rub.txt", kRub);
    writeFile(dir / "tdm.txt", "header\n1\tA\t1\t1990\t1\t1\n");
    Load load;
    {
        NoDescriptorLeft limit;
        load.run(dir.path());
    }
    ASSERT_TRUE(load.raised);
    EXPECT_EQ(*load.raised, "I/O error " + std::to_string(EMFILE));
    EXPECT_TRUE(load.report.lines.empty());  // rub.txt could not be opened
    EXPECT_EQ(load.datas.Rub.size(), 0u);
    expectEndedByError(load);
}

TEST(HostileInput, FileBufferRefusesWhatIsNotARegularFile)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    const std::vector<std::pair<fs::path, int>> cases = {
        {dir / "fifo", ENODEV},
        {dir / "folder", EISDIR},
        {"/dev/zero", ENODEV},
        {dir / "missing", ENOENT},
    };
    for (const auto &[path, error] : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(isRegularFile(path));
        try {
            FileBuffer::open(path);
            ADD_FAILURE() << "opened";
        } catch (const FileError &e) {
            EXPECT_EQ(e.systemError(), error);
        }
    }
    writeFile(dir / "file", "abc");
    EXPECT_TRUE(isRegularFile(dir / "file"));
    EXPECT_EQ(FileBuffer::open(dir / "file")->bytes(), "abc");
    writeFile(dir / "empty", "");
    EXPECT_EQ(FileBuffer::open(dir / "empty")->bytes(), "");
}
