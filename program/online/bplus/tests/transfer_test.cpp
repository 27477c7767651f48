// transfer_test.cpp: the transfer against hand-made host bytes and against a loopback host side.
#include "loopback_host.h"
#include "sample_bytes.h"

#include "zephyn/bplus/transfer.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

using namespace zephyn::bplus;
using bplus_test::LoopbackHost;
using bplus_test::bytes;
using bplus_test::kHostSet;
using bplus_test::testFile;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Drives a complete transfer in memory, with strings in place of the serial line and a clock that
// moves only when a test moves it. What the program sends collects in one string, and what the
// host sends is handed to the receive call. Some tests write the host's bytes by hand, and the
// others let the loopback host answer while a loop carries bytes both ways. Options and host
// settings must be in place before the start, because the transfer is built from them there.
// Notices, clock and send counter carry on through repeated runs within one test.
struct TransferTest : ::testing::Test {
    std::unique_ptr<zephyn::testing::TempDir> scratch;
    fs::path dir;
    Options options;
    std::unique_ptr<LoopbackHost> host = std::make_unique<LoopbackHost>();
    std::unique_ptr<Transfer> transfer;
    // What the program has sent and the host has not yet been given; each consumer empties it.
    std::string toHost;
    // Each progress notice in order, so a test can look for a state that has already passed.
    std::vector<Progress> notices;
    std::function<bool(int)> dropToHost;  // by index of the program's send
    // Counts sends only while a drop rule is set, because the rule is tested first and
    // short-circuits the increment. The count is not reset between runs.
    int sends = 0;
    // Starts well above the clock's zero point, so a time of zero cannot pass for a real one.
    Clock::time_point now = Clock::time_point{} + 100h;

    void SetUp() override
    {
        scratch = std::make_unique<zephyn::testing::TempDir>("bplus-transfer");
        dir = scratch->path();
        options.downloadDirectory = dir.string();
        options.baudRate = 115200;
    }
    void TearDown() override { scratch.reset(); }

    Io io()
    {
        Io io;
        io.send = [this](const uint8_t* data, size_t n) {
            // A dropped send vanishes whole, as if the line had lost it, and the program gets no
            // sign of it.
            if (dropToHost && dropToHost(sends++))
                return;
            toHost.append(reinterpret_cast<const char*>(data), n);
        };
        io.progress = [this](const Progress& p) { notices.push_back(p); };
        return io;
    }

    void start()
    {
        // The new transfer is built before the old one is destroyed, so for a moment both exist.
        transfer = std::make_unique<Transfer>(options, io());
        // A failed assertion here returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(transfer->begin(now));
    }

    // Passes bytes both ways until the transfer ends; when the line is quiet the clock moves on.
    void run(int rounds = 200000)
    {
        start();
        // The limit on rounds ends a transfer that never finishes, so a hang shows up as a failed
        // check.
        for (int i = 0; i < rounds && !transfer->finished(); ++i) {
            bool moved = false;
            if (!toHost.empty()) {
                // The buffer is emptied before the host sees the bytes. Clearing it afterwards
                // would lose anything added to it in the meantime.
                std::string s = std::move(toHost);
                toHost.clear();
                host->feed(s);
                moved = true;
            }
            if (!host->out.empty()) {
                std::string s = std::move(host->out);
                host->out.clear();
                transfer->receive(reinterpret_cast<const uint8_t*>(s.data()), s.size());
                moved = true;
            }
            // Time passes only when neither side had bytes to move. Time-outs therefore cost no
            // real waiting, and a busy transfer never runs into one.
            if (!moved) {
                now += 1s;
                transfer->tick(now);
                host->tick();
            }
        }
        // The transfer may finish in the same round in which it sends its last packet or
        // acknowledgement. This hands that over, and the checks on the host's last received packet
        // rely on it.
        host->feed(toHost);
        toHost.clear();
    }

    std::string read(const fs::path& p) { return zephyn::testing::readText(p.string()); }
    void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    void feed(const std::string& wire)
    {
        transfer->receive(reinterpret_cast<const uint8_t*>(wire.data()), wire.size());
    }
    // Takes the bytes away as it returns them, so each check sees just what was sent since the one
    // before.
    std::string sent()
    {
        std::string s = std::move(toHost);
        toHost.clear();
        return s;
    }
    bool sawState(State state) const
    {
        for (const auto& p : notices)
            if (p.state == state)
                return true;
        return false;
    }
};

} // namespace

TEST_F(TransferTest, ADownloadByteByByteAsWorkedOutByHand)
{
    start();
    // The answer to ENQ announces B Plus.
    EXPECT_EQ(sent(), bytes({0x10, 0x2B, 0x2B, 0x10, 0x30}));
    // The host's parameters, packet 1, every control code quoted, checksum.
    std::string offer = bytes({1, 1, 8, 1, 1, 0, 0x14, 0, 0xD4, 2, 0, 0, 0x50, 0, 0, 0, 0});
    // The offer is packet 1 and the reply below is packet 2. No separate acknowledgement of 1 is
    // sent, since the reply packet stands for it. The reply ends in 1 for file information
    // although the offer has 0.
    feed(encodePacket(1, '+', offer, {CheckMethod::Checksum, QuoteSet::everything()}));
    EXPECT_EQ(sent(), bytes({0x10, 0x42, 0x32, 0x2B, 0x10, 0x40, 0x10, 0x41, 0x10, 0x48, 0x10, 0x41, 0x10, 0x40,
                             0x10, 0x40, 0x10, 0x54, 0x10, 0x40, 0xD4, 0x10, 0x42, 0x10, 0x40, 0x10, 0x40, 0x50,
                             0x10, 0x40, 0x10, 0x40, 0x10, 0x40, 0x10, 0x41, 0x03, 0xDE}));
    // The CRC holds from here on, so the packets fed below carry two check bytes, high byte first.
    EXPECT_EQ(transfer->agreement().method, CheckMethod::Crc);
    feed(bytes({0x10, 0x32}));  // the host acknowledges our "+"
    // "3TDBHI.TXT" + ETX, CRC 0x0A1F worked out from the table-free bit rule.
    Crc16 crc;
    // The sum runs over digit, type, data and ETX but not over the leading DLE 'B'.
    for (char c : std::string("3TDBHI.TXT\x03"))
        crc.add(static_cast<uint8_t>(c));
    std::string td = "\x10" "B3TDBHI.TXT\x03";
    td += static_cast<char>(crc.value() >> 8);
    td += static_cast<char>(crc.value() & 0xFF);
    feed(td);
    EXPECT_EQ(sent(), bytes({0x10, 0x33}));
    // Data with an ETX and a 0x93 in it (both quoted under the host's set), then the end.
    feed(encodePacket(4, 'N', std::string("a\x03\x93z", 4), {CheckMethod::Crc, kHostSet}));
    EXPECT_EQ(sent(), bytes({0x10, 0x34}));
    // "5TC", CRC FE9E, and in the same read the host's text that follows the transfer.
    std::string last = bytes({0x10, 0x42, 0x35, 0x54, 0x43, 0x03, 0xFE, 0x9E}) + "\r\nLIB 1 !";
    // The packet is 8 bytes long, and the return value says that just these were used. The text
    // behind them belongs to the terminal and must not be swallowed.
    EXPECT_EQ(transfer->receive(reinterpret_cast<const uint8_t*>(last.data()), last.size()), 8u);
    EXPECT_EQ(sent(), bytes({0x10, 0x35}));
    ASSERT_TRUE(transfer->finished());
    Result r = transfer->result();
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.returnCode, 0);
    EXPECT_EQ(r.fileName, (dir / "HI.TXT").string());
    EXPECT_EQ(r.fileTitle, "HI.TXT");
    // Both quoted bytes have to arrive as single bytes again.
    EXPECT_EQ(read(dir / "HI.TXT"), std::string("a\x03\x93z", 4));
    EXPECT_TRUE(sawState(State::Starting));
    EXPECT_TRUE(sawState(State::Negotiating));
    EXPECT_TRUE(sawState(State::Initiating));
    EXPECT_TRUE(sawState(State::EndOfTransfer));
    EXPECT_EQ(notices.back().statusLine, "100% Complete");
}

TEST_F(TransferTest, DownloadsArriveByteIdenticalUnderEveryMethodAndQuoteSet)
{
    struct Case {
        size_t size;
        int method;
        QuoteSet quotes;
    };
    // The sizes cover no data, a single byte, exactly 1024 and many blocks. The last row has an
    // empty quote set, where DLE and ETX must still be quoted for the framing to work.
    const Case cases[] = {
        {0, 1, kHostSet},     {1, 0, kHostSet}, {1024, 1, QuoteSet::standard()}, {1024, 0, QuoteSet::everything()},
        {100000, 1, kHostSet}, {100000, 0, QuoteSet::standard()}, {5000, 1, QuoteSet()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, method " + std::to_string(c.method));
        host = std::make_unique<LoopbackHost>();
        notices.clear();
        host->offer.checkMethod = static_cast<uint8_t>(c.method);
        host->offer.quotes = c.quotes;
        host->file = testFile(c.size);
        host->requestFacts = " " + std::to_string(c.size) + " 0 19950301 3600";
        // Without this the name would be taken from the second round on, and the download would be
        // stored under a numbered name instead.
        fs::remove(dir / "PROG.ZIP");
        run();
        Result r = transfer->result();
        EXPECT_TRUE(r.completed);
        // On a clean line even one counted error would mean that a good packet was refused or sent
        // twice.
        EXPECT_EQ(r.errors, 0);
        EXPECT_EQ(r.bytes, c.size);
        EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
        EXPECT_FALSE(fs::exists(dir / "PROG.ZIP.part"));
        EXPECT_EQ(notices.back().fileDate, "03-01-95");
        EXPECT_EQ(notices.back().fileTime, "01:00:00");
        EXPECT_EQ(notices.back().fileSize, c.size);
    }
}

TEST_F(TransferTest, CorruptedAndLostPacketsAreRecoveredAndCounted)
{
    host->file = testFile(200000, 7);
    // Damage and loss follow the packet index, so the pattern repeats on each run. They touch data
    // packets alone, which leaves the opening exchange intact.
    host->corrupt = [](int index, uint8_t type) { return type == 'N' && index % 50 == 13; };
    host->drop = [](int index, uint8_t type) { return type == 'N' && index % 97 == 41; };
    run();
    Result r = transfer->result();
    ASSERT_TRUE(r.completed);
    // A lower bound and not an exact count, since one fault may lead to more than one counted
    // error.
    EXPECT_GT(r.errors, 4);
    EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
}

TEST_F(TransferTest, LostAcknowledgementsAreAnsweredAgain)
{
    host->file = testFile(30000, 3);
    // The first four sends pass, so the parameters can be agreed. After that each ninth send is
    // lost, and as repeats count as sends too, the same answer is not lost forever.
    dropToHost = [](int index) { return index > 3 && index % 9 == 0; };
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
}

TEST_F(TransferTest, FileSizeDateAndTimeMayComeInAFileInformationPacket)
{
    host->file = testFile(3000);
    host->offer.fileInfo = 1;
    // The char before the name is its length, 8 for "PROG.ZIP". 45296 seconds are 12 hours, 34
    // minutes and 56 seconds.
    host->fileInformation = std::string("IB") + '\0' + "3000 0 19940215 45296 0 0 " + char(8) + "PROG.ZIP";
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_EQ(notices.back().fileSize, 3000u);
    EXPECT_EQ(notices.back().fileDate, "02-15-94");
    EXPECT_EQ(notices.back().fileTime, "12:34:56");
}

TEST_F(TransferTest, UploadsDeliverTheFileAndSendFileInformationOnlyWhenAgreed)
{
    const std::string data = testFile(100000, 5);
    write(dir / "UP.BIN", data);
    for (int fileInfo : {0, 1}) {
        SCOPED_TRACE(fileInfo);
        host = std::make_unique<LoopbackHost>();
        host->direction = 'U';
        host->requestName = "C:\\OUT\\UP.BIN";
        host->offer.fileInfo = static_cast<uint8_t>(fileInfo);
        options.uploadName = "C:\\OUT\\UP.BIN";
        options.uploadPath = (dir / "UP.BIN").string();
        run();
        Result r = transfer->result();
        EXPECT_TRUE(r.completed);
        EXPECT_EQ(r.direction, Direction::Upload);
        EXPECT_EQ(host->file, data);
        bool sawInfo = false;
        // rfind from position 0 is a test for the prefix: it looks nowhere else in the packet.
        for (const auto& p : host->received)
            sawInfo = sawInfo || p.rfind("TI", 0) == 0;
        EXPECT_EQ(sawInfo, fileInfo == 1);
        if (fileInfo) {
            // A received entry starts with the packet type. Dropping the 'T' leaves data that
            // begin with 'I', the form the parser reads. The information packet is expected as the
            // second entry, ahead of the file's data.
            auto info = parseFileInformation(host->received[1].substr(1));
            ASSERT_TRUE(info);
            EXPECT_EQ(info->facts.size, data.size());
            // Just the bare name is sent, without the directories of the name the host asked for.
            EXPECT_EQ(info->name, "UP.BIN");
        }
        EXPECT_EQ(host->received.back(), "TC");
    }
}

TEST_F(TransferTest, AnUploadSurvivesCorruptedAcknowledgementsAndAnEmptyFileSendsOnlyTheEnd)
{
    // With nothing to read there is no data packet to send, so the end packet follows directly and
    // the host's file stays empty.
    write(dir / "EMPTY", "");
    host->direction = 'U';
    host->requestName = "EMPTY";
    options.uploadName = "EMPTY";
    options.uploadPath = (dir / "EMPTY").string();
    run();
    EXPECT_TRUE(transfer->result().completed);
    EXPECT_EQ(host->received.back(), "TC");
    EXPECT_EQ(host->file, "");

    host = std::make_unique<LoopbackHost>();
    const std::string data = testFile(20000, 9);
    write(dir / "U2", data);
    host->direction = 'U';
    host->requestName = "U2";
    options.uploadName = "U2";
    options.uploadPath = (dir / "U2").string();
    // The first three sends pass, then each seventh is lost. On an upload these are mostly data
    // packets, which the program has to send again.
    dropToHost = [](int index) { return index > 2 && index % 7 == 0; };
    run();
    EXPECT_TRUE(transfer->result().completed);
    EXPECT_EQ(host->file, data);
    EXPECT_GT(transfer->result().errors, 0);
}

TEST_F(TransferTest, AnUploadOfAFileThatCannotBeOpenedSendsAFailurePacket)
{
    // No upload name or path is set in the options, so the request can match nothing.
    host->direction = 'U';
    host->requestName = "MISSING.TXT";
    run();
    Result r = transfer->result();
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.returnCode, kBadFile);
    // The first letter is the packet type 'F'; the data start with the reason letter 'M'.
    EXPECT_EQ(host->received.back(), "FMFile not found");
}

TEST_F(TransferTest, AnUploadSendsOnlyTheFileTheProgramNamed)
{
    fs::create_directories(dir / "dl");
    write(dir / "secret", "private");
    write(dir / "dl" / "ZPHNUSER.CFG", "the user's settings");
    write(dir / "UP.TXT", "the chosen file");
    // The download directory itself holds a file the host asks for, so a lookup by name there
    // would find it and be caught by the test.
    options.downloadDirectory = (dir / "dl").string();
    // Names the program never gave, in the download directory or outside it: a failure packet,
    // nothing of the file sent.
    for (const char* asked : {"../secret", "ZPHNUSER.CFG", "C:\\ZPHNUSER.CFG", ""}) {
        SCOPED_TRACE(asked);
        // Each name is tried with and without a file chosen by the user. The pair of two empty
        // names matters: they are equal, yet must not count as a match.
        for (const char* given : {"", "UP.TXT"}) {
            host = std::make_unique<LoopbackHost>();
            host->direction = 'U';
            host->requestName = asked;
            options.uploadName = given;
            options.uploadPath = *given ? (dir / "UP.TXT").string() : "";
            run();
            EXPECT_FALSE(transfer->result().completed);
            EXPECT_EQ(transfer->result().returnCode, kBadFile);
            EXPECT_EQ(host->file, "");
            EXPECT_EQ(host->received.back(), "FMFile not found");
            // The result names no local file either, since none was opened.
            EXPECT_EQ(transfer->result().fileName, "");
        }
    }
    // The program's own name, as the host may write it back.
    for (const char* asked : {"UP.TXT", "up.txt", "C:\\OUT\\UP.TXT"}) {
        SCOPED_TRACE(asked);
        host = std::make_unique<LoopbackHost>();
        host->direction = 'U';
        host->requestName = asked;
        options.uploadName = "UP.TXT";
        options.uploadPath = (dir / "UP.TXT").string();
        run();
        EXPECT_TRUE(transfer->result().completed);
        EXPECT_EQ(host->file, "the chosen file");
        // The result has the local path the program chose, not the spelling the host used.
        EXPECT_EQ(transfer->result().fileName, (dir / "UP.TXT").string());
    }
}

TEST_F(TransferTest, ResumeContinuesAfterTheHeldPartWhenItsCheckMatches)
{
    host->file = testFile(50000, 11);
    host->offer.downloadResume = 2;
    options.resume = true;
    // The first 20000 bytes are a true prefix of the host's file, so the host's check will agree.
    write(dir / "PROG.ZIP.part", host->file.substr(0, 20000));
    run();
    ASSERT_TRUE(transfer->result().completed);
    Crc16 crc;
    crc.add(reinterpret_cast<const uint8_t*>(host->file.data()), 20000);
    // The request carries the held length and their CRC in decimal, each followed by a blank.
    EXPECT_EQ(host->resumeAsked, "r20000 " + std::to_string(crc.value()) + " ");
    // A second copy of the held bytes, or a gap after them, would show here.
    EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
    EXPECT_TRUE(sawState(State::Resuming));
    EXPECT_FALSE(fs::exists(dir / "PROG.ZIP.part"));
}

TEST_F(TransferTest, AFailedResumeRestartsOnTfOrEndsOnAFailurePacket)
{
    options.resume = true;
    // At level 2 a failed check makes the host start over from the first byte. At level 1 it ends
    // the transfer with a failure packet.
    for (int level : {2, 1}) {
        SCOPED_TRACE(level);
        host = std::make_unique<LoopbackHost>();
        host->file = testFile(9000, 13);
        host->offer.downloadResume = static_cast<uint8_t>(level);
        // The held text is shorter than the host's 9000 bytes, so the resume is really tried and
        // fails on its check value.
        write(dir / "PROG.ZIP.part", "not the same bytes at all");
        // The first round leaves a finished file, which would spoil the check in the second that
        // none exists.
        fs::remove(dir / "PROG.ZIP");
        run();
        Result r = transfer->result();
        if (level == 2) {
            EXPECT_TRUE(r.completed);
            EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
        } else {
            EXPECT_FALSE(r.completed);
            EXPECT_EQ(r.failure, "rResume failed");
            EXPECT_FALSE(fs::exists(dir / "PROG.ZIP"));
            EXPECT_FALSE(fs::exists(dir / "PROG.ZIP.part"));  // the next try starts from byte 0
            EXPECT_TRUE(sawState(State::FailurePacket));
        }
    }
}

TEST_F(TransferTest, APartialFileLongerThanTheAnnouncedFileIsStartedAnewWithoutAResumeCheck)
{
    options.resume = true;
    host->offer.downloadResume = 2;
    host->file = testFile(5000, 17);
    // The announced size is what makes the comparison possible: 8000 held bytes cannot be the
    // start of a file of 5000.
    host->requestFacts = " 5000 0 19950301 3600";
    write(dir / "PROG.ZIP.part", testFile(8000, 17));
    run();
    ASSERT_TRUE(transfer->result().completed);
    // The host was never asked, so the decision was taken before any check value went out.
    EXPECT_EQ(host->resumeAsked, "");
    EXPECT_FALSE(sawState(State::Resuming));
    EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
}

TEST_F(TransferTest, WithoutResumeAPartialFileIsStartedAnew)
{
    host->file = testFile(4000);
    // The host would allow a resume, but the option is off on our side, and both are needed.
    host->offer.downloadResume = 2;
    write(dir / "PROG.ZIP.part", "stale");
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_TRUE(host->resumeAsked.empty());
    EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
}

TEST_F(TransferTest, CancelSendsTheFailurePacketAndLeavesNoCompleteLookingFile)
{
    for (bool resume : {false, true}) {
        SCOPED_TRACE(resume);
        host = std::make_unique<LoopbackHost>();
        notices.clear();
        options.resume = resume;
        // Large enough that 40 exchanges cannot finish it, which the assertion before the cancel
        // confirms.
        host->file = testFile(500000);
        start();
        for (int i = 0; i < 40; ++i) {  // part of the way
            host->feed(sent());
            std::string s = std::move(host->out);
            host->out.clear();
            feed(s);
        }
        ASSERT_FALSE(transfer->finished());
        transfer->cancel();
        // The cancel queues its failure packet in the send buffer, and the host has to be given it
        // before its last packet is checked.
        host->feed(sent());
        Result r = transfer->result();
        EXPECT_FALSE(r.completed);
        EXPECT_EQ(r.returnCode, kCancelled);
        EXPECT_EQ(host->received.back(), "FAFile transfer aborted");
        EXPECT_TRUE(sawState(State::Aborting));
        EXPECT_EQ(notices.back().stateText, "File Transfer Cancelled.");
        EXPECT_FALSE(fs::exists(dir / "PROG.ZIP"));
        // The partial file survives a cancel exactly when resume is on.
        EXPECT_EQ(fs::exists(dir / "PROG.ZIP.part"), resume);
        // Clears what the round with resume leaves behind; when nothing is there the call does
        // nothing.
        fs::remove(dir / "PROG.ZIP.part");
    }
}

TEST_F(TransferTest, AHostFailurePacketEndsTheTransferNotCompleted)
{
    start();
    // Throws away the answer to ENQ, so the next check sees the reply to the failure packet alone.
    sent();
    feed(encodePacket(1, 'F', "EHost error", {CheckMethod::Checksum, QuoteSet::standard()}));
    // The failure packet is still acknowledged with its own digit before the transfer ends.
    EXPECT_EQ(sent(), bytes({0x10, 0x31}));
    Result r = transfer->result();
    EXPECT_TRUE(transfer->finished());
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.failure, "EHost error");
}

TEST_F(TransferTest, ASilentHostEndsTheTransferAfterTheRetryLimit)
{
    start();
    sent();
    int enquiryAnswers = 0;
    // Two hundred seconds are an upper limit for the loop; the transfer is expected to give up
    // before that.
    for (int s = 1; s <= 200 && !transfer->finished(); ++s) {
        now += 1s;
        transfer->tick(now);
        // Compares the whole output of one second, so a repeated answer with anything added to it
        // would not be counted.
        if (sent() == bytes({0x10, 0x2B, 0x2B, 0x10, 0x30}))
            ++enquiryAnswers;
    }
    ASSERT_TRUE(transfer->finished());
    EXPECT_EQ(transfer->result().returnCode, kTooManyErrors);
    EXPECT_EQ(transfer->result().errors, 10);
    EXPECT_EQ(enquiryAnswers, 9);  // each time-out but the last repeats the answer
    EXPECT_TRUE(sawState(State::TimeOut));
}

TEST_F(TransferTest, SmallPortBuffersStopTheTransferBeforeItStarts)
{
    Io small = io();
    // One byte below the limit on the transmit side is enough to refuse; the second half shows
    // that 2048 on both sides is accepted.
    small.bufferSizes = [] { return std::pair<size_t, size_t>{2048, 2047}; };
    std::pair<size_t, size_t> set{};
    small.setBufferSizes = [&](size_t r, size_t t) { set = {r, t}; };
    Transfer t(options, small);
    EXPECT_FALSE(t.begin(now));
    EXPECT_TRUE(t.finished());
    EXPECT_EQ(t.result().returnCode, kBuffersTooSmall);
    // Refused before the first byte, so the host never learns that a transfer was possible.
    EXPECT_TRUE(toHost.empty());

    Io enough = io();
    enough.bufferSizes = [] { return std::pair<size_t, size_t>{2048, 2048}; };
    std::vector<std::pair<size_t, size_t>> sizes;
    // Keeps each call in order: the sizes set for the transfer first, then the terminal's sizes
    // set again at its end.
    enough.setBufferSizes = [&](size_t r, size_t t) { sizes.push_back({r, t}); };
    options.transferReceiveBuffer = 10000;
    options.transferTransmitBuffer = 2001;
    options.terminalReceiveBuffer = 4096;
    options.terminalTransmitBuffer = 1024;
    Transfer u(options, enough);
    EXPECT_TRUE(u.begin(now));
    // Losing the line is one way to end a transfer, and the terminal's buffer sizes must come back
    // on that way too.
    u.lineLost();
    EXPECT_EQ(u.result().returnCode, kLostConnection);
    ASSERT_EQ(sizes.size(), 2u);
    // 75 percent of 12001 is 9000.75, rounded to 9001 for receiving; the remaining 3000 go to
    // transmitting. The sum of the two settings is kept, not their own split.
    EXPECT_EQ(sizes[0], (std::pair<size_t, size_t>{9001, 3000}));  // 75 % of 12001, rounded
    EXPECT_EQ(sizes[1], (std::pair<size_t, size_t>{4096, 1024}));
}

TEST_F(TransferTest, HostNamesAreStoredInsideTheDownloadDirectoryUnlessTheProgramAnsweredThem)
{
    fs::create_directories(dir / "dl");
    // The download directory lies one level down, so a name that climbs out of it would land where
    // the checks can see it.
    options.downloadDirectory = (dir / "dl").string();
    host->file = "x";
    host->requestName = "..\\..\\EVIL.EXE";
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_TRUE(fs::exists(dir / "dl" / "EVIL.EXE"));
    EXPECT_FALSE(fs::exists(dir / "EVIL.EXE"));

    host = std::make_unique<LoopbackHost>();
    host->file = "y";
    // The name has a blank in it. It is taken whole because it equals the answered name; otherwise
    // the blank would end it and the rest would be read as facts.
    options.answeredName = (dir / "chosen place.bin").string();
    options.answeredPath = options.answeredName;
    host->requestName = options.answeredName;
    host->requestFacts = " 1";
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_EQ(read(dir / "chosen place.bin"), "y");
}

TEST_F(TransferTest, AHostThatDoesNotAcknowledgeTheParametersStillGoesOn)
{
    // The host goes straight on with its next packet, and the program has to take that as proof
    // that its parameters arrived.
    host->acknowledgeParameters = false;
    host->file = testFile(3000);
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_EQ(read(dir / "PROG.ZIP"), host->file);
}

TEST_F(TransferTest, UnknownPacketTypesAreShownAndIgnored)
{
    start();
    sent();
    feed(encodePacket(1, 'Q', "whatever", {CheckMethod::Checksum, QuoteSet::standard()}));
    // The packet is acknowledged though its type means nothing here; without that the host would
    // send it again and again.
    EXPECT_EQ(sent(), bytes({0x10, 0x31}));
    EXPECT_FALSE(transfer->finished());
    // 81 is the code of 'Q' in decimal.
    EXPECT_EQ(transfer->progress().stateText, "Unknown Type <81>");
}

TEST_F(TransferTest, ProgressFiguresDuringADownload)
{
    host->file = testFile(10000);
    host->requestFacts = " 10000";
    start();
    // Passes the bytes by hand, one exchange at a time, so the transfer can be looked at after the
    // first data instead of at its end.
    host->feed(sent());
    feed(host->out);  // the host's "+"
    host->out.clear();
    host->feed(sent());
    feed(host->out);  // "TD"
    host->out.clear();
    host->feed(sent());
    feed(host->out);  // the first data
    host->out.clear();
    Progress p = transfer->progress();
    EXPECT_EQ(p.title, "Downloading: PROG.ZIP");
    EXPECT_EQ(p.fileSize, 10000u);
    EXPECT_EQ(p.fields[kFileSize], "10000");
    EXPECT_GT(p.bytesDone, 0u);
    // 11520 is the nominal rate, 115200 divided by the default factor of 10.
    EXPECT_EQ(p.fields[kRemaining], clockText(static_cast<long>((10000 - p.bytesDone) / 11520)));
    EXPECT_EQ(p.statusLine, std::to_string(p.percent) + "%  Completed - " + std::to_string(10000 - p.bytesDone)
                                + " Byte(s) Remaining");
    // The two seconds pass without new bytes, so the rate is half the count taken before.
    now += 2s;
    transfer->tick(now);
    EXPECT_EQ(transfer->progress().fields[kElapsed], "00:00:02");
    EXPECT_EQ(transfer->progress().rate, static_cast<long>(p.bytesDone / 2));
}

TEST_F(TransferTest, AHostThatOnlyBabblesRepeatsOrAcknowledgesStalePacketsIsGivenUpOn)
{
    const LineRules plain{CheckMethod::Checksum, QuoteSet::standard()};
    // The fourth value, 0, offers the checksum, so the packets of this test can be built with the
    // plain rules before and after the agreement.
    const std::string offer = encodePacket(1, '+', bytes({1, 1, 8, 0, 1, 0, 0x14, 0, 0xD4, 0, 0, 0, 0, 0, 0, 0, 0}),
                                           {CheckMethod::Checksum, QuoteSet::everything()});
    const std::string download = encodePacket(3, 'T', "DBX.BIN", plain);
    write(dir / "UP.TXT", std::string(5000, 'u'));
    struct Case {
        const char* what;
        std::string opening;   // once, after the answer to ENQ
        // Sent once each second: bytes that keep the line busy but bring the transfer no further.
        std::string everySecond;
    };
    const Case cases[] = {
        {"text without packets", "", "Forum !\r\n"},
        {"the same packet again and again", offer + bytes({0x10, 0x32}) + download, download},
        {"an upload acknowledged with the digit before ours",
         offer + bytes({0x10, 0x32}) + encodePacket(3, 'T', "UBUP.TXT", plain), bytes({0x10, 0x33})},
    };
    options.uploadName = "UP.TXT";
    options.uploadPath = (dir / "UP.TXT").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        feed(c.opening);
        // Far more seconds than a silent host is allowed. If mere traffic reset the time-out, the
        // loop would run out and the assertion below would fail.
        for (int s = 0; s < 400 && !transfer->finished(); ++s) {
            now += 1s;
            feed(c.everySecond);
            transfer->tick(now);
        }
        ASSERT_TRUE(transfer->finished());
        EXPECT_EQ(transfer->result().returnCode, kTooManyErrors);
        EXPECT_FALSE(transfer->result().completed);
    }
}

TEST_F(TransferTest, AHostChosenNameReplacesNoFileAndALongOneIsCutToFit)
{
    write(dir / "PROG.ZIP", "the user's own file");
    write(dir / "PROG(1).ZIP", "another of the user's files");
    // The user answered with another name, so "PROG.ZIP" is the host's own choice and may not
    // replace anything.
    options.answeredName = options.answeredPath = (dir / "ASKED.ZIP").string();
    host->file = "what the host sent";
    run();
    ASSERT_TRUE(transfer->result().completed);
    EXPECT_EQ(read(dir / "PROG.ZIP"), "the user's own file");
    EXPECT_EQ(read(dir / "PROG(1).ZIP"), "another of the user's files");
    // Both "PROG.ZIP" and "PROG(1).ZIP" are taken, so the number goes up until a free name is
    // found.
    EXPECT_EQ(read(dir / "PROG(2).ZIP"), "what the host sent");
    EXPECT_EQ(transfer->result().fileName, (dir / "PROG(2).ZIP").string());

    host = std::make_unique<LoopbackHost>();
    host->file = "long";
    host->requestName = std::string(300, 'L') + ".ZIP";
    run();
    ASSERT_TRUE(transfer->result().completed);
    std::string stored = fs::path(transfer->result().fileName).filename().string();
    // The name is cut to 200 characters, 196 plus the 4 of ".ZIP". The cut is made before the
    // extension, so the file keeps its type.
    EXPECT_EQ(stored, std::string(196, 'L') + ".ZIP");
    EXPECT_EQ(read(dir / stored), "long");
}

TEST_F(TransferTest, APacketThatAcknowledgesTheEndOfAnUploadStartsNothingMore)
{
    write(dir / "EMPTY", "");
    options.uploadName = "EMPTY";
    options.uploadPath = (dir / "EMPTY").string();
    const LineRules plain{CheckMethod::Checksum, QuoteSet::standard()};
    start();
    feed(encodePacket(1, '+', bytes({0, 0, 4, 0, 1, 0, 0x14, 0, 0xD4, 0, 0, 0, 0, 0, 0, 0, 0}),
                      {CheckMethod::Checksum, QuoteSet::everything()}));
    // The acknowledgement of packet 2 and the upload request arrive in one read and have to be
    // handled in turn.
    feed(bytes({0x10, 0x32}) + encodePacket(3, 'T', "UBEMPTY", plain));
    sent();
    // Instead of acknowledging our "TC" (4) the host goes on with a packet of its own.
    feed(encodePacket(5, 'T', "DBNEXT.ZIP", plain));
    // Digit 5 follows our 4, so the packet proves that the end packet arrived, and the upload
    // counts as completed.
    ASSERT_TRUE(transfer->finished());
    EXPECT_TRUE(transfer->result().completed);
    EXPECT_EQ(transfer->result().direction, Direction::Upload);
    // The new request gets no acknowledgement, because the transfer was over before it could be
    // acted on.
    EXPECT_EQ(sent(), "");
    EXPECT_FALSE(fs::exists(dir / "NEXT.ZIP.part"));
    // Destroying the transfer must not create or leave a partial file either, so the check is made
    // again afterwards.
    transfer.reset();
    EXPECT_FALSE(fs::exists(dir / "NEXT.ZIP.part"));
}
