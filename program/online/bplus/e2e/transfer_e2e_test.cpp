// transfer_e2e_test.cpp: the engine's B Plus downloads and uploads over a pseudo-terminal against
// zephyn-hostsim: byte-identical files under each check method and quote set, faults, a dropped
// carrier with a resumed download, the modem's NO CARRIER inside a transfer, a file already whole here,
// the host's file date, and the user's cancel.
#include "sample_bytes.h"
#include "simulated_service.h"
#include "temp_dir.h"
#include "zephyn/events/clock.h"
#include "zephyn/events/event_pump.h"
#include "zephyn/online/bplus_runner.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/serial/serial_port.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace zephyn;
using namespace zephyn::online;
namespace fs = std::filesystem;

namespace {

// Each test works in its own copy of the service's world: it adds library files, starts HostSim on
// a link path, then builds a Session on that same link and takes it through logOn and, for
// downloads, toLibrary. The transfer itself is one blocking call, download or sendMail. Results
// are then checked in up to three places: the files on disk, what View recorded, and the record
// folder the service writes. The service is a separate party on the line, so its transcript may
// lag behind the engine and is polled.
const std::string kWorld = zephyn::testing::simulatedServiceWorld();

std::string readFile(const fs::path& p) { return zephyn::testing::readText(p.string()); }

void writeFile(const fs::path& p, const std::string& bytes) { zephyn::testing::writeText(p.string(), bytes); }

// The file holds exactly these bytes; a mismatch names the sizes and the first differing offset rather
// than printing megabytes of binary.
::testing::AssertionResult holdsBytes(const fs::path& p, const std::string& expected)
{
    const std::string got = readFile(p);
    if (got == expected)
        return ::testing::AssertionSuccess();
    // If one side is just a shorter beginning of the other, this stops at the shorter length: 3000
    // good bytes of 5000 give offset 3000.
    size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << p << " has " << got.size() << " bytes, expected " << expected.size()
                                         << "; first difference at offset " << at;
}

// The local time the service's library dates stand for: its "Changed" day at noon.
std::time_t noonOf(int year, int month, int day)
{
    std::tm when{};
    // Years count from 1900 and months from 0, so 15 March 1995 becomes 95, 2 and 15.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = 12;
    // Lets mktime work out whether summer time applies on that day; a fixed value could shift the
    // result by an hour in some zones.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

std::time_t modifiedAt(const fs::path& p)
{
    struct stat st {};
    // A file that cannot be examined gives 0, which differs from the 1995 dates the tests expect,
    // so the comparison fails plainly.
    return ::stat(p.c_str(), &st) == 0 ? st.st_mtime : 0;
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Moves on by one character, so overlapping matches count too: "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Waits until the file holds the text; the processes on the other side of the line finish in their own time.
bool eventuallyContains(const fs::path& p, const std::string& text, std::chrono::seconds limit = std::chrono::seconds(30))
{
    // The steady clock keeps the limit right even if the system time is set while waiting.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (readFile(p).find(text) == std::string::npos) {
        // The limit is looked at after a failed search, so the file is read at least once, however
        // short the limit.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The simulated service on a pseudo-terminal, for the length of a test; its output beside the link.
class HostSim {
public:
    // The test's own options go after the common ones. The password is the one Session logs on
    // with, so change both together. The transcript lies in the record folder, where the tests
    // look for it.
    HostSim(const fs::path& link, const fs::path& world, const fs::path& record, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--pty", link.string(), "--world", world.string(), "--record",
                                         record.string(), "--password", "demo-secret", "--dial-ms", "10",
                                         "--transcript", (record / "transcript.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const fs::path folder = link.parent_path();
        service_.start(args, (folder / "hostsim.out").string(), (folder / "hostsim.err").string());
    }
    bool ready() const { return service_.running(); }

private:
    zephyn::testing::SimulatedService service_;
};

// Stands in for both the screen and the person at it; Session hands the same object to the engine
// in the two roles. It keeps what it is told, so a test can check the messages after the call has
// returned.
class View : public EngineView, public zephyn::prompt::Prompter {
public:
    std::vector<std::string> statuses;
    std::vector<TransferView> progress;
    std::vector<std::string> errors;
    // Called from within a running transfer, which lets a test act while download() has not yet
    // returned. Left empty, it does nothing.
    std::function<void(const TransferView&)> onProgress;
    void status(const std::string& text) override { statuses.push_back(text); }
    void transferProgress(const TransferView& v) override
    {
        // Kept before the hook runs, so the report that triggers an action is in the list as well.
        progress.push_back(v);
        if (onProgress)
            onProgress(v);
    }
    void errorBox(const std::string& title, const std::string& message) override
    {
        // Title and message are joined with a colon and a blank; the NO CARRIER test builds its
        // expected text in this form.
        errors.push_back(title + ": " + message);
    }
    // Nobody is there: a question or file choice would be refused, and is kept to be seen.
    std::vector<std::string> questions;
    int ask(std::string_view title, std::string_view, std::string_view, zephyn::prompt::PromptIcon) override
    {
        questions.emplace_back(title);
        return 0;
    }
    std::optional<zephyn::prompt::FileAnswer> chooseFile(const zephyn::prompt::FileRequest& request) override
    {
        questions.push_back(request.title);
        return std::nullopt;
    }
    bool sawStatus(const std::string& text) const
    {
        return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
    }
};

// One session of the engine on the simulated service's line.
struct Session {
    serial::SerialPort line;
    events::SystemClock clock;
    events::HeadlessPump pump;
    View view;
    BPlusRunner runner;
    // Declared last so that it is destroyed first: the engine holds pointers to the members above,
    // which must still exist while it closes down.
    std::unique_ptr<SessionEngine> engine;

    // The runner gets its settings once, here, so whether downloads resume is fixed for the whole
    // session.
    Session(const fs::path& link, const fs::path& dir, BPlusSettings settings, OutgoingAnalyzer analyze = {})
        : runner(settings)
    {
        EngineConfig c;
        c.programDirectory = dir.string();
        // The link made by the service takes the place of a serial device name.
        c.comm = {link.string(), "115200", "None", "8", "1", "Ignore"};
        c.dialing = {"555-0100", 20, 1, 1, ""};
        c.modem = {{"ATDT", "", "ATH0", "", "AT&F E0 V1 X4", "ATZ", "+++", "OK", "CONNECT", "BUSY", "NO CARRIER"},
                   "ZEPHYN SIMULATED MODEM"};
        c.user = {"Pat Example", "71234,567", "demo-secret"};
        // The four folders are one and the same, as are the forum folders below, so whatever the
        // engine writes stays in the test's scratch folder.
        c.directories = {dir.string(), dir.string(), dir.string(), dir.string()};
        c.timing.minModemCharDelayMs = 20;
        c.timing.commandRecognitionMs = 60;
        c.timing.errorMessageDelayMs = 10;
        EngineSetup setup;
        setup.config = c;
        // Plain pointers to members: the engine does not own them, and the Session has to stay
        // where it was built.
        setup.line = &line;
        setup.clock = &clock;
        setup.pump = &pump;
        setup.view = &view;
        setup.prompter = &view;
        setup.transfer = &runner;
        setup.analyzeOutgoing = std::move(analyze);
        // Copied for the lambda below, which runs after this constructor has returned, when the
        // reference dir may no longer be valid.
        std::string d = dir.string();
        setup.forumDirectories = [d](const std::string&) { return ForumDirectories{d, d, d, d}; };
        engine = std::make_unique<SessionEngine>(std::move(setup));
    }

    bool logOn()
    {
        // Stops at the first step that fails, since logon makes sense only on a line that dial has
        // opened. A negative dial result is a failure.
        bool ok = engine->initialize() && engine->host().dial() >= 0 && engine->connected() && engine->host().logon();
        // The engine's error boxes are turned into test failures, so the log gives the reason and
        // not just a false.
        if (!ok)
            for (const auto& e : view.errors)
                ADD_FAILURE() << "engine reported " << e;
        return ok;
    }
    // The forum and library number are those addLibraryFile writes to; a change in one place needs
    // the other.
    bool toLibrary() { return engine->host().enterForum("WRITERS") && engine->host().goLibrary("1"); }
};

struct TransferE2E : ::testing::Test {
    // Held by pointer so that TearDown decides when the folder goes.
    std::unique_ptr<zephyn::testing::TempDir> scratch;
    fs::path dir, world, record, downloads, link;

    void SetUp() override
    {
        scratch = std::make_unique<zephyn::testing::TempDir>("bplus-e2e");
        dir = scratch->path();
        world = dir / "world";
        record = dir / "record";
        downloads = dir / "dl";
        link = dir / "ttySIM";
        fs::create_directories(downloads);
        fs::create_directories(record);
        // A copy, because addLibraryFile changes the catalog and the shared world must stay the
        // same for the other tests.
        fs::copy(kWorld, world, fs::copy_options::recursive);
    }
    void TearDown() override
    {
        // The wish to keep the folder has to be made known before the reset, which destroys the
        // object. Setting the variable to anything, even an empty value, is enough.
        if (std::getenv("ZEPHYN_KEEP_E2E"))
            scratch->keep();
        scratch.reset();
    }

    // Puts a binary file into library 1 of the WRITERS forum.
    void addLibraryFile(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(world / "forums/WRITERS/files");
        writeFile(world / "forums/WRITERS/files" / name, bytes);
        // Opened for appending, so the entries already in the catalog stay and several files can
        // be added one after another.
        std::ofstream catalog(world / "forums/WRITERS/library.txt", std::ios::app);
        // The first line break separates the entry from whatever ends the catalog. "Changed" is
        // the date the tests expect on the downloaded file, as noonOf(1995, 3, 15); "Date" differs
        // on purpose of the check, so a mix-up of the two would show.
        catalog << "\nName: " << name << "\nLibrary: 1\nOwner: 76701,250\nType: Bin\nDate: 02-Jan-95\n"
                << "Changed: 15-Mar-95\nCount: 1\nTitle: Test file " << name << "\nKeywords: TEST\n"
                << "Content: file " << name << "\n\nA file for the transfer tests.\n.\n";
    }
};

} // namespace

TEST_F(TransferE2E, DownloadsArriveByteIdenticalWithEachCheckMethodAndQuoteSet)
{
    // Sizes at the edges: nothing at all, a single byte, exactly 1024, and 4u << 20, which is
    // 4194304 bytes.
    const std::vector<std::pair<std::string, size_t>> files = {
        {"EMPTY.BIN", 0}, {"ONE.BIN", 1}, {"KILO.BIN", 1024}, {"FOURMEG.BIN", 4u << 20}};
    std::map<std::string, std::string> contents;
    unsigned seed = 1;
    for (const auto& [name, size] : files) {
        // A new seed for each file, so that one file delivered under another's name is noticed by
        // its bytes as well as its size.
        contents[name] = bplus_test::testFile(size, seed++);
        addLibraryFile(name, contents[name]);
    }
    const std::vector<std::vector<std::string>> offers = {
        {"--bplus-check", "crc"},
        {"--bplus-check", "checksum"},
        {"--bplus-check", "crc", "--bplus-quote", "FFFFFFFFFFFFFFFF"},
    };
    for (const auto& offer : offers) {
        // Names the round in a failure: "crc", "checksum", or "crc" with the quote set. Element 3
        // exists only in the longer offer, hence the size test.
        SCOPED_TRACE(offer[1] + (offer.size() > 2 ? " " + offer[3] : ""));
        // Without this, a file left by the round before could pass for a fresh download.
        fs::remove_all(downloads);
        fs::create_directories(downloads);
        HostSim host(link, world, record, offer);
        ASSERT_TRUE(host.ready());
        Session s(link, dir, {});
        ASSERT_TRUE(s.logOn());
        ASSERT_TRUE(s.toLibrary());
        for (const auto& [name, size] : files) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(s.engine->host().download(name, "", downloads.string()));
            EXPECT_TRUE(holdsBytes(downloads / name, contents[name]));
            // The name used while receiving must be gone once the file has its final name.
            EXPECT_FALSE(fs::exists(downloads / (name + ".part")));
        }
        EXPECT_TRUE(s.view.sawStatus("File Transfer of " + (downloads / "FOURMEG.BIN").string() + " Complete"));
        EXPECT_TRUE(s.view.sawStatus("100% Complete"));
        // The Session is new in each round, so the count starts from nothing and ends at 4, the
        // empty file included.
        EXPECT_EQ(s.engine->record().downloads.size(), files.size());
        s.engine->host().logoff(true);
    }
}

TEST_F(TransferE2E, CorruptedAndLostPacketsAreRecoveredAndCounted)
{
    // At 1048576 bytes there are enough packets for rates of 1% and 2% to hit some of them.
    const std::string bytes = bplus_test::testFile(1u << 20, 42);
    addLibraryFile("NOISY.BIN", bytes);
    HostSim host(link, world, record,
                 {"--corrupt-rate", "2%", "--lose-rate", "1%", "--seed", "7", "--bplus-timeout-ms", "1000"});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, {});
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    ASSERT_TRUE(s.engine->host().download("NOISY.BIN", "", downloads.string()));
    EXPECT_TRUE(holdsBytes(downloads / "NOISY.BIN", bytes));
    ASSERT_FALSE(s.view.progress.empty());
    // The last report carries the error count. A zero would mean that no fault was met, and the
    // matching bytes would then prove nothing about recovery.
    EXPECT_GT(s.view.progress.back().errors, 0);
}

TEST_F(TransferE2E, ADroppedCarrierFailsTheStepAndAResumedDownloadFinishesTheFile)
{
    const std::string bytes = bplus_test::testFile(1u << 20, 77);
    addLibraryFile("HALF.BIN", bytes);
    // Used for both sessions: the first leaves a .part file behind and the second picks it up.
    BPlusSettings resume;
    resume.resume = true;
    {
        // Host and session live in this inner block, so both are gone before the second pair
        // starts on the same link and folders.
        HostSim host(link, world, record, {"--drop-in-transfer", "50%"});
        ASSERT_TRUE(host.ready());
        Session s(link, dir, resume);
        ASSERT_TRUE(s.logOn());
        ASSERT_TRUE(s.toLibrary());
        EXPECT_FALSE(s.engine->host().download("HALF.BIN", "", downloads.string()));
        // A broken transfer must not leave anything under the final name, where it could be taken
        // for the whole file.
        EXPECT_FALSE(fs::exists(downloads / "HALF.BIN"));
        EXPECT_TRUE(s.engine->record().downloads.empty());
        ASSERT_TRUE(fs::exists(downloads / "HALF.BIN.part"));
        // Together with the next check this shows that the line fell in mid-transfer: more than 0
        // and less than 1048576 bytes were kept.
        EXPECT_GT(fs::file_size(downloads / "HALF.BIN.part"), 0u);
        EXPECT_LT(fs::file_size(downloads / "HALF.BIN.part"), bytes.size());
    }
    // Clears the path for the next host's link; if the link is already gone, this does nothing.
    fs::remove(link);
    HostSim host(link, world, record, {});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, resume);
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    ASSERT_TRUE(s.engine->host().download("HALF.BIN", "", downloads.string()));
    // Equal bytes show that the kept part and the rest were joined without a gap or an overlap.
    EXPECT_TRUE(holdsBytes(downloads / "HALF.BIN", bytes));
    EXPECT_FALSE(fs::exists(downloads / "HALF.BIN.part"));
    // A download started from scratch would give the same file, so the state text is what proves
    // that the kept part was used.
    bool resumed = false;
    for (const auto& p : s.view.progress)
        resumed = resumed || p.state == "Resuming Transfer";
    EXPECT_TRUE(resumed);
}

TEST_F(TransferE2E, NoCarrierFromTheModemInsideATransferIsTheLostLineAtOnce)
{
    // The modem stays on the line and says "NO CARRIER": without a look at the transfer's own bytes the
    // transfer would time out ten times over and report too many errors.
    const std::string bytes = bplus_test::testFile(256 * 1024, 78);
    addLibraryFile("CUT.BIN", bytes);
    HostSim host(link, world, record, {"--drop-in-transfer", "40%", "--drop-style", "message"});
    ASSERT_TRUE(host.ready());
    BPlusSettings resume;
    resume.resume = true;
    Session s(link, dir, resume);
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    EXPECT_FALSE(s.engine->host().download("CUT.BIN", "", downloads.string()));
    // Built as View::errorBox joins title and message; the text itself comes from the engine's own
    // table, so a change of wording there does not break the test.
    const std::string lost = "File Transfer COMMUNICATIONS ERRORS: " + CommErrorText(zephyn::online::kLostConnection);
    EXPECT_NE(std::find(s.view.errors.begin(), s.view.errors.end(), lost), s.view.errors.end())
        << (s.view.errors.empty() ? "no error" : s.view.errors.front());
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(s.view.progress.empty());
    EXPECT_EQ(s.view.progress.back().errors, 0) << "no time-out was counted";
    EXPECT_FALSE(s.view.sawStatus("File Transfer of " + (downloads / "CUT.BIN").string() + " Complete"));
    EXPECT_FALSE(fs::exists(downloads / "CUT.BIN"));
    ASSERT_TRUE(fs::exists(downloads / "CUT.BIN.part")) << "kept for resuming";
    EXPECT_LT(fs::file_size(downloads / "CUT.BIN.part"), bytes.size());
}

TEST_F(TransferE2E, AFileAlreadyWholeHereIsNotFetchedAgain)
{
    const std::string bytes = bplus_test::testFile(200000, 32);
    addLibraryFile("WHOLE.BIN", bytes);
    BPlusSettings resume;
    resume.resume = true;
    HostSim host(link, world, record, {});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, resume);
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    // Fetches the file in the ordinary way first, so that the second request finds a complete
    // copy.
    ASSERT_TRUE(s.engine->host().download("WHOLE.BIN", "", downloads.string()));
    ASSERT_TRUE(holdsBytes(downloads / "WHOLE.BIN", bytes));
    EXPECT_EQ(modifiedAt(downloads / "WHOLE.BIN"), noonOf(1995, 3, 15)) << "the date that follows the name in TD";

    // Asked for again: the check of what is here matches, the host has nothing to add.
    ASSERT_TRUE(s.engine->host().download("WHOLE.BIN", "", downloads.string()));
    EXPECT_TRUE(holdsBytes(downloads / "WHOLE.BIN", bytes));
    EXPECT_FALSE(fs::exists(downloads / "WHOLE.BIN.part"));
    EXPECT_FALSE(fs::exists(downloads / "WHOLE(1).BIN"));
    EXPECT_EQ(modifiedAt(downloads / "WHOLE.BIN"), noonOf(1995, 3, 15));
    // Waits for the line that closes the second transfer before reading the transcript, or the
    // searches below could run on a text still being written.
    ASSERT_TRUE(eventuallyContains(record / "transcript.txt", "bplus: sent 0 bytes"));
    std::string transcript = readFile(record / "transcript.txt");
    EXPECT_NE(transcript.find("resume offered at " + std::to_string(bytes.size()) + ", check value matches"),
              std::string::npos);
    // Once, for the first request; the second sent 0 bytes, so a count of 2 would mean the file
    // had been fetched again.
    EXPECT_EQ(occurrences(transcript, "bplus: sent " + std::to_string(bytes.size()) + " bytes"), 1u);

    // A different file of the same name and size here: the check differs and the host's file replaces it.
    std::string other = bytes;
    // Flipping bits with a mask other than 0 is certain to change the byte. The size stays 200000,
    // so only the check value can tell the copies apart.
    other[1000] = static_cast<char>(other[1000] ^ 0x55);
    writeFile(downloads / "WHOLE.BIN", other);
    ASSERT_TRUE(s.engine->host().download("WHOLE.BIN", "", downloads.string()));
    EXPECT_TRUE(holdsBytes(downloads / "WHOLE.BIN", bytes));
    EXPECT_FALSE(fs::exists(downloads / "WHOLE.BIN.part"));
    EXPECT_TRUE(eventuallyContains(record / "transcript.txt", "check value differs"));
    // Three requests, three entries: the one that had nothing to transfer counts as a download
    // too.
    EXPECT_EQ(s.engine->record().downloads.size(), 3u);
    s.engine->host().logoff(true);
}

TEST_F(TransferE2E, AHostThatRefusesTheCheckOfAWholeFileLeavesItAsItWas)
{
    // A host that offers only the resume packet, not the restart, fails the transfer on a mismatch.
    const std::string bytes = bplus_test::testFile(3000, 33);
    addLibraryFile("MINE.BIN", bytes);
    // Shorter than the host's 3000 bytes and different in content, so it could pass for a first
    // part by size but not by check value.
    const std::string mine(2000, 'm');
    writeFile(downloads / "MINE.BIN", mine);
    BPlusSettings resume;
    resume.resume = true;
    HostSim host(link, world, record, {"--bplus-resume", "1"});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, resume);
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    EXPECT_FALSE(s.engine->host().download("MINE.BIN", "", downloads.string()));
    // The user's own 2000 bytes must be back under their name after the failure, not cut,
    // lengthened or left as a .part file.
    EXPECT_TRUE(holdsBytes(downloads / "MINE.BIN", mine));
    EXPECT_FALSE(fs::exists(downloads / "MINE.BIN.part"));
    s.engine->host().logoff(true);
}

TEST_F(TransferE2E, CancelSendsTheFailurePacketAndLeavesNoCompleteLookingFile)
{
    addLibraryFile("BIG.BIN", bplus_test::testFile(2u << 20, 5));
    // The set line rate and the 2097152 bytes leave much still to send when the cancel comes at
    // 100000.
    HostSim host(link, world, record, {"--line-rate", "1000000"});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, {});
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    // Runs inside download(), which blocks the test until it ends. Reports that still arrive after
    // the first request ask again, so repeated requests must do no harm.
    s.view.onProgress = [&](const TransferView& v) {
        if (v.bytes > 100000)
            s.engine->requestCancel();
    };
    EXPECT_FALSE(s.engine->host().download("BIG.BIN", "", downloads.string()));
    EXPECT_FALSE(fs::exists(downloads / "BIG.BIN"));
    // Resuming is off here, and the partial file goes too, unlike after the dropped carrier above,
    // where it is kept.
    EXPECT_FALSE(fs::exists(downloads / "BIG.BIN.part"));
    // The service notes the failure packet when it has read it, which need not be before download() returns.
    EXPECT_TRUE(eventuallyContains(record / "transcript.txt", "File transfer aborted"));
}

TEST_F(TransferE2E, UploadsReachTheServiceByteIdentical)
{
    const std::string binary = bplus_test::testFile(1u << 20, 99);
    const std::string text = "Dear Pat,\r\nthe notes for the meeting follow.\r\n\r\nLine three.\r\n";
    writeFile(dir / "UPLOAD.BIN", binary);
    writeFile(dir / "NOTES.TXT", text);
    // Two waiting items, each followed by a sent mark that the analyzer below passes over.
    writeFile(dir / "MAIL.SND", "~X\tbinary\n~D\t\n~X\ttext\n~D\t\n");
    int item = 0;
    OutgoingAnalyzer analyze = [&](const std::string& line, OutgoingFields& f) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the line.
        if (line.rfind("~X\t", 0) != 0)
            return 0;
        bool isBinary = line.find("binary") != std::string::npos;
        f.kind = isBinary ? "BINARY" : "ASCII";
        f.fileName = (dir / (isBinary ? "UPLOAD.BIN" : "NOTES.TXT")).string();
        f.recipient = "71234,567";
        f.subject = isBinary ? "Binary upload" : "Text upload";
        f.sendOption = 5;
        // Counts the lines accepted; the check for 2 at the end fails if a waiting line is
        // analysed twice or not at all.
        ++item;
        // The analyzer answers -1 for an item whose fields it has filled in and 0 for a line that
        // is none.
        return -1;
    };
    HostSim host(link, world, record, {});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, {}, analyze);
    ASSERT_TRUE(s.logOn());
    EXPECT_TRUE(s.engine->host().sendMail((dir / "MAIL.SND").string()));
    s.engine->host().logoff(true);
    std::vector<std::string> stored;
    // Compared by content, so the test does not depend on the names the service gives to what it
    // stores.
    for (const auto& entry : fs::directory_iterator(record / "uploads"))
        stored.push_back(readFile(entry.path()));
    ASSERT_FALSE(stored.empty());
    EXPECT_NE(std::find(stored.begin(), stored.end(), binary), stored.end());
    // The text upload became the body of its mail, line for line.
    std::string mail = readFile(record / "mail.txt");
    // The search for the body starts at this subject, so the same words in an earlier mail would
    // not count.
    size_t at = mail.find("Subject: Text upload");
    ASSERT_NE(at, std::string::npos);
    // The file's CR LF pairs appear as single line feeds in the service's mail text.
    EXPECT_NE(mail.find("Dear Pat,\nthe notes for the meeting follow.\n\nLine three.\n", at), std::string::npos);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(s.engine->record().itemsSent, 2);
}

TEST_F(TransferE2E, FileInformationPacketsCarryTheFactsBothWays)
{
    // The size comes only in "TI" on the way down, and "TI" goes up before the data.
    const std::string down = bplus_test::testFile(300000, 21);
    addLibraryFile("INFO.BIN", down);
    const std::string up = bplus_test::testFile(200000, 22);
    writeFile(dir / "UPINFO.BIN", up);
    writeFile(dir / "MAIL.SND", "~X\tbinary\n~D\t\n");
    OutgoingAnalyzer analyze = [&](const std::string& line, OutgoingFields& f) {
        if (line.rfind("~X\t", 0) != 0)
            return 0;
        f.kind = "BINARY";
        f.fileName = (dir / "UPINFO.BIN").string();
        f.recipient = "71234,567";
        f.subject = "With file information";
        f.sendOption = 5;
        return -1;
    };
    // Turns file information on and takes the size out of the other packet, so a right size can
    // have come from "TI" alone.
    HostSim host(link, world, record, {"--bplus-file-info", "1", "--bplus-size-in-t", "no"});
    ASSERT_TRUE(host.ready());
    Session s(link, dir, {}, analyze);
    ASSERT_TRUE(s.logOn());
    ASSERT_TRUE(s.toLibrary());
    ASSERT_TRUE(s.engine->host().download("INFO.BIN", "", downloads.string()));
    EXPECT_TRUE(holdsBytes(downloads / "INFO.BIN", down));
    bool sized = false;
    // One report with 300000 is enough, as a report made before the packet arrives cannot know the
    // size.
    for (const auto& p : s.view.progress)
        sized = sized || p.fileSize == down.size();
    EXPECT_TRUE(sized) << "the size from the file information packet";
    EXPECT_EQ(modifiedAt(downloads / "INFO.BIN"), noonOf(1995, 3, 15)) << "and the date";
    EXPECT_TRUE(s.engine->host().sendMail((dir / "MAIL.SND").string()));
    s.engine->host().logoff(true);
    std::vector<std::string> stored;
    for (const auto& entry : fs::directory_iterator(record / "uploads"))
        stored.push_back(readFile(entry.path()));
    // The upload must still arrive unchanged, with the information packet kept out of the stored
    // bytes.
    EXPECT_NE(std::find(stored.begin(), stored.end(), up), stored.end());
}
