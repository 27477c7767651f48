// files_test.cpp: the partial download file, its rename on completion, the resume check, upload reads.
#include "zephyn/bplus/checks.h"
#include "zephyn/bplus/files.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>

using namespace zephyn::bplus;
namespace fs = std::filesystem;

namespace {

// Runs the download and upload file classes against real files in a scratch directory that is made
// anew for each test and removed after it. A download is written to a partial file beside the
// target, and commit puts it in the target's place, while abandon either deletes the partial file
// or keeps it for a later resume. Open, write and commit return 0 on success and otherwise an
// error number. The tests read both paths from outside the class, so they check what is on disk
// and not what the object believes.
struct FilesTest : ::testing::Test {
    std::unique_ptr<zephyn::testing::TempDir> scratch;
    fs::path dir;
    void SetUp() override
    {
        scratch = std::make_unique<zephyn::testing::TempDir>("bplus-files");
        dir = scratch->path();
    }
    void TearDown() override { scratch.reset(); }
    std::string read(const fs::path& p) { return zephyn::testing::readText(p.string()); }
    void write(const fs::path& p, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next line reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
};

} // namespace

TEST_F(FilesTest, ADownloadAppearsUnderItsNameOnlyWhenCommitted)
{
    std::string target = (dir / "PROG.ZIP").string();
    // An older file under the same name shows both halves of the rule: it stays readable during
    // the download, and commit replaces it instead of failing.
    write(target, "old contents");
    DownloadFile file;
    ASSERT_EQ(file.open(target, false), 0);
    ASSERT_EQ(file.write("new ", 4), 0);
    ASSERT_EQ(file.write("bytes", 5), 0);
    EXPECT_EQ(read(target), "old contents");  // untouched until the end
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(read(target), "new bytes");
    // The partial file is renamed and not copied, so nothing may be left under its name.
    EXPECT_FALSE(fs::exists(DownloadFile::partialPath(target)));
}

TEST_F(FilesTest, AnAbandonedDownloadLeavesNoCompleteLookingFile)
{
    std::string target = (dir / "A.BIN").string();
    {
        // The inner block ends the object's life before the checks, so they also cover what its
        // destructor does after abandon.
        DownloadFile file;
        ASSERT_EQ(file.open(target, false), 0);
        file.write("part", 4);
        file.abandon(false);
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(DownloadFile::partialPath(target)));
    {
        DownloadFile file;
        ASSERT_EQ(file.open(target, false), 0);
        file.write("part", 4);
        file.abandon(true);  // kept for resume
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(read(DownloadFile::partialPath(target)), "part");
}

TEST_F(FilesTest, ResumingKeepsTheHeldBytesAndChecksThemWithTheCrc)
{
    std::string target = (dir / "R.BIN").string();
    // 3000 bytes whose values run through all 256 codes, because 7 shares no factor with 256. NUL,
    // DLE and ETX are therefore among the held bytes.
    std::string held(3000, '\0');
    for (size_t i = 0; i < held.size(); ++i)
        held[i] = static_cast<char>(i * 7);
    write(DownloadFile::partialPath(target), held);
    DownloadFile file;
    // Opening with true takes over the bytes already in the partial file, so size starts at 3000
    // and later writes go after them.
    ASSERT_EQ(file.open(target, true), 0);
    EXPECT_EQ(file.size(), 3000u);
    Crc16 crc;
    crc.add(reinterpret_cast<const uint8_t*>(held.data()), held.size());
    EXPECT_EQ(file.heldCheck(), crc.value());
    // The same value as the prefix method from 0 gives.
    EXPECT_EQ(file.heldCheck(), crc16FromZero(std::string("\x84\xCF") + held));
    file.write("tail", 4);
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(read(target), held + "tail");

    DownloadFile again;
    // The target still holds the first download. Restart must drop "xyz" from the partial file;
    // otherwise the commit would leave "xyzwhole".
    write(DownloadFile::partialPath(target), "xyz");
    ASSERT_EQ(again.open(target, true), 0);
    ASSERT_EQ(again.restart(), 0);
    again.write("whole", 5);
    ASSERT_EQ(again.commit(), 0);
    EXPECT_EQ(read(target), "whole");
}

TEST_F(FilesTest, ADownloadIntoAMissingDirectoryFailsWithTheSystemError)
{
    DownloadFile file;
    // Missing parent directories are not created. The error comes back from open, and the object
    // stays closed.
    EXPECT_NE(file.open((dir / "no" / "such" / "X").string(), false), 0);
    EXPECT_FALSE(file.isOpen());
}

TEST_F(FilesTest, AnUploadReadsBlocksToTheEnd)
{
    write(dir / "U.TXT", "abcdefghij");
    UploadFile file;
    ASSERT_EQ(file.open((dir / "U.TXT").string()), 0);
    EXPECT_EQ(file.size(), 10u);
    // The date has eight characters, the same length as the date field in the packets.
    EXPECT_EQ(file.date().size(), 8u);
    EXPECT_EQ(*file.read(4), "abcd");
    EXPECT_EQ(*file.read(4), "efgh");
    // Ten bytes in blocks of four give 4, 4 and 2. After that the result still holds a value, an
    // empty block, which is how the end differs from a result without a value.
    EXPECT_EQ(*file.read(4), "ij");
    EXPECT_EQ(*file.read(4), "");
    UploadFile missing;
    EXPECT_NE(missing.open((dir / "NONE").string()), 0);
    UploadFile directory;
    // A directory is refused at open, before any read could fail on it.
    EXPECT_NE(directory.open(dir.string()), 0);
}

TEST_F(FilesTest, AWholeFileHereIsCopiedToBeCheckedAndStaysUntouched)
{
    std::string target = (dir / "DONE.BIN").string();
    write(target, "complete file");
    std::string partial = DownloadFile::partialPath(target);
    {
        DownloadFile file;
        // Copies the finished file into the partial file, so the host can check the 13 held bytes
        // without the target being opened for writing.
        ASSERT_EQ(file.openFromTarget(target), 0);
        EXPECT_EQ(file.size(), 13u);
        Crc16 crc;
        crc.add(reinterpret_cast<const uint8_t*>("complete file"), 13);
        EXPECT_EQ(file.heldCheck(), crc.value());
        // Asking to keep the partial file has no effect while it equals the target, since it would
        // hold nothing the target lacks.
        file.abandon(true);
    }
    EXPECT_EQ(read(target), "complete file");
    EXPECT_FALSE(fs::exists(partial)) << "a bare copy of the target is no partial download";
    {
        // The host adds to it: the longer file is worth keeping for resume when the line goes.
        DownloadFile file;
        ASSERT_EQ(file.openFromTarget(target), 0);
        ASSERT_EQ(file.write(" and more", 9), 0);
        file.abandon(true);
    }
    EXPECT_EQ(read(target), "complete file");
    EXPECT_EQ(read(partial), "complete file and more");
    // Clears the partial file kept by the block above, so the last block starts from the target
    // alone.
    fs::remove(partial);
    {
        DownloadFile file;
        ASSERT_EQ(file.openFromTarget(target), 0);
        // Committing with nothing added is valid: the copy takes the target's place with the same
        // contents.
        ASSERT_EQ(file.commit(), 0);
    }
    EXPECT_EQ(read(target), "complete file");
    EXPECT_FALSE(fs::exists(partial));
    DownloadFile missing;
    // The caller gets the plain errno value, so "no such file" can be told from other failures.
    EXPECT_EQ(missing.openFromTarget((dir / "NONE.BIN").string()), ENOENT);
}

TEST_F(FilesTest, ACommittedDownloadTakesTheDateGiven)
{
    std::string target = (dir / "OLD.TXT").string();
    DownloadFile file;
    ASSERT_EQ(file.open(target, false), 0);
    ASSERT_EQ(file.write("text", 4), 0);
    // The file was written a moment ago, so its modification time would be the present one unless
    // commit sets the given time.
    ASSERT_EQ(file.commit(std::time_t{794923200}), 0);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 794923200);
    EXPECT_EQ(read(target), "text");
}
