/*
 * Tests readFileSafely against real files in a throwaway temporary folder: regular files within a
 * size limit come back byte for byte, while oversized files, missing paths, folders, FIFOs,
 * devices and sockets give a Failure. The SafeRead fixture creates the folder in SetUp and deletes
 * it in TearDown, and Watchdog arms an alarm around reads that could block.
 */
#include "core/safe_read.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace fiscalia;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary path, removed afterwards.
class SafeRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fiscalia-read-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and returns null on failure, so on success the
        // pattern names the new folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::generic_category().message(errno);
        folder_ = pattern;
    }
    void TearDown() override
    {
        if (!folder_.empty()) {
            // The error_code overload keeps a failed removal from throwing during teardown.
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
    }

    std::string write(const std::string& name, const std::string& contents)
    {
        const fs::path path = folder_ / name;
        // Binary mode writes NUL and CR LF unchanged; the temporary stream is flushed and closed
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// Ends the test program should a read wait for input that never comes, so a
// regression fails instead of hanging the run.
class Watchdog {
public:
    // SIGALRM's default action ends the process after ten seconds; the destructor cancels the
    // alarm.
    Watchdog() { ::alarm(10); }
    ~Watchdog() { ::alarm(0); }
};

} // namespace

TEST_F(SafeRead, ReadsRegularFilesUpToTheLimit)
{
    struct Case {
        const char* name;
        std::string contents;
        std::size_t limit;
    };
    const Case cases[] = {
        {"normal", "\"$\",0,\"Ann\"\r\n", DataFileLimit},
        {"empty", "", DataFileLimit},
        {"at-limit", std::string(16, 'x'), 16},
        {"binary", std::string("a\0b\xff", 4), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readFileSafely(write(c.name, c.contents), c.limit);
        ASSERT_TRUE(read.ok()) << read.reason();
        EXPECT_EQ(*read, c.contents);
    }
}

TEST_F(SafeRead, RefusesAFileOverTheLimit)
{
    const auto read = readFileSafely(write("over", std::string(17, 'x')), 16);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), "larger than 16 bytes");
}

TEST_F(SafeRead, MissingFileGivesTheSystemsReason)
{
    const auto read = readFileSafely(path("absent"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.reason(), std::generic_category().message(ENOENT));
}

TEST_F(SafeRead, FollowsALinkToARegularFile)
{
    const std::string target = write("target", "data");
    ASSERT_EQ(::symlink(target.c_str(), path("link").c_str()), 0);
    const auto read = readFileSafely(path("link"));
    ASSERT_TRUE(read.ok()) << read.reason();
    EXPECT_EQ(*read, "data");
}

TEST_F(SafeRead, RefusesWhatIsNotARegularFile)
{
    const Watchdog watchdog;
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", path("zero-link").c_str()), 0);

    // Each of these must be refused before any read: opening a FIFO with no writer blocks, and
    // /dev/zero never ends.
    for (const std::string& p : {folder_.string(), path("pipe"), std::string("/dev/zero"), path("zero-link")}) {
        SCOPED_TRACE(p);
        const auto read = readFileSafely(p);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.reason(), "not a regular file");
    }
}

TEST_F(SafeRead, RefusesASocket)
{
    sockaddr_un address{};
    const std::string p = path("socket");
    // sun_path has a fixed size, so a long temporary path cannot hold the socket.
    if (p.size() >= sizeof address.sun_path)
        GTEST_SKIP() << "temporary path too long for a socket";
    address.sun_family = AF_UNIX;
    p.copy(address.sun_path, p.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const Watchdog watchdog;
    EXPECT_FALSE(readFileSafely(p).ok());
    ::close(fd);
}
