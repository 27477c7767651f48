// file_info_test.cpp: "TD"/"TU"/"TI" packet data, shown dates and times, and where a host-named file goes.
#include "zephyn/bplus/file_info.h"
#include "zephyn/bplus/files.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

using namespace zephyn::bplus;

// Feeds packet bodies, dates and file names to free functions and compares the values that come
// back; no transfer is started and no file is touched. The two parsers return an optional result
// whose size and seconds are optional in turn, so a missing field can be told from a zero. Those
// facts then feed the checks on shown dates and on local file times. The path checks are separate
// and show how a name chosen by the host is reduced to one file name under the download directory.
TEST(TransferRequest, ReadsDirectionTypeNameAndTheOptionalFacts)
{
    auto plain = parseTransferRequest("DBPROG.ZIP");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->direction, 'D');
    EXPECT_EQ(plain->fileType, 'B');
    EXPECT_EQ(plain->name, "PROG.ZIP");
    EXPECT_FALSE(plain->facts.size);

    auto full = parseTransferRequest("DAREADME.TXT 55387 300 19880422 52480");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->name, "README.TXT");
    EXPECT_EQ(full->facts.size, 55387u);
    EXPECT_EQ(full->facts.date, "19880422");
    EXPECT_EQ(full->facts.seconds, 52480);

    // A size of 0 is a stated fact and must stay apart from no size at all: here the optional
    // holds 0, while the plain request above leaves it empty.
    auto sizeOnly = parseTransferRequest("DBX.BIN 0");
    EXPECT_EQ(sizeOnly->facts.size, 0u);
    EXPECT_TRUE(sizeOnly->facts.date.empty());

    // The name the program answered may hold blanks; it is taken whole.
    auto answered = parseTransferRequest("DB/home/pat/My Files/PROG.ZIP 12", "/home/pat/My Files/PROG.ZIP");
    EXPECT_EQ(answered->name, "/home/pat/My Files/PROG.ZIP");
    EXPECT_EQ(answered->facts.size, 12u);

    // One letter gives a direction but neither a file type nor a name, so there is no request to
    // return.
    EXPECT_FALSE(parseTransferRequest("D"));
    EXPECT_EQ(parseTransferRequest("UBup.dat")->direction, 'U');
}

TEST(FileInformation, ReadsTheFieldsWithOrWithoutABlankBeforeTheNameLength)
{
    // The char before the name is its length as a raw byte, 9 for "PROGS.ZIP". The NUL after the
    // type is part of the layout, so it is appended as a char; inside a literal it would end the
    // string early.
    std::string withBlank = std::string("IB") + '\0' + "55387 300 19880422 52480 0 0 " + char(9) + "PROGS.ZIP";
    std::string without = std::string("IB") + '\0' + "55387 300 19880422 52480 0 0" + char(9) + "PROGS.ZIP";
    for (const auto& data : {withBlank, without}) {
        auto info = parseFileInformation(data);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->facts.size, 55387u);
        EXPECT_EQ(info->facts.date, "19880422");
        EXPECT_EQ(info->facts.seconds, 52480);
        EXPECT_EQ(info->name, "PROGS.ZIP");
    }
    // Encoding and then parsing must give back the same facts, which ties the layout written for
    // uploads to the one the parser reads.
    auto encoded = encodeFileInformation('B', 1048576, "19950301", 3723, "UP.BIN");
    auto back = parseFileInformation(encoded);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->facts.size, 1048576u);
    EXPECT_EQ(back->facts.date, "19950301");
    EXPECT_EQ(back->facts.seconds, 3723);
    EXPECT_EQ(back->name, "UP.BIN");
    // Data that stops after the type, or holds no number where the size belongs, gives no result
    // at all rather than one with empty facts.
    EXPECT_FALSE(parseFileInformation("IB"));
    EXPECT_FALSE(parseFileInformation(std::string("IB") + '\0' + "junk"));
}

TEST(FileInformation, DatesAndTimesAsShown)
{
    // The date goes from year, month, day to month, day and two-digit year. A text that is not
    // eight characters long gives an empty string, so nothing half-cut is shown.
    EXPECT_EQ(dateText("19880422"), "04-22-88");
    EXPECT_EQ(dateText("1988042"), "");
    // 52480 seconds are 14 hours (50400), 34 minutes (2040) and 40 seconds.
    EXPECT_EQ(timeText(52480), "14:34:40");
    EXPECT_EQ(timeText(0), "00:00:00");
    // The title is what follows the last separator, and a drive colon counts as one, so
    // "A:PROG.ZIP" loses its drive even without a backslash.
    EXPECT_EQ(fileTitle("C:\\DL\\PROG.ZIP"), "PROG.ZIP");
    EXPECT_EQ(fileTitle("A:PROG.ZIP"), "PROG.ZIP");
    EXPECT_EQ(fileTitle("PROG.ZIP"), "PROG.ZIP");
}

TEST(FileInformation, TheFactsGiveALocalTimeOnlyForARealDay)
{
    // Builds the expected value through mktime, so the test holds in whatever time zone it runs.
    // Years count from 1900 and months from 0; tm_isdst of -1 lets the library decide on daylight
    // saving for that day.
    auto local = [](int y, int mo, int d, int h, int mi, int se) {
        std::tm t{};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = se;
        t.tm_isdst = -1;
        return std::mktime(&t);
    };
    struct Case {
        const char* date;
        std::optional<long> seconds;
        std::optional<std::time_t> expected;
    };
    // 86399 is the last second of a day. mktime on its own would turn 29 February 2023 into 1
    // March, so the expected empty result for that row needs a check that the day exists.
    const Case cases[] = {
        {"19880422", 52480, local(1988, 4, 22, 14, 34, 40)},
        {"19950315", std::nullopt, local(1995, 3, 15, 0, 0, 0)},  // no time: midnight
        {"20240229", 86399, local(2024, 2, 29, 23, 59, 59)},
        {"20230229", 0, std::nullopt},                            // no such day
        {"19951301", 0, std::nullopt},
        {"19950100", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"1995031", 0, std::nullopt},
        {"1995031x", 0, std::nullopt},
    };
    // The trace names the date of the failing row. Both sides are optional, so an empty result has
    // to match an empty expectation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        FileFacts facts;
        facts.date = c.date;
        facts.seconds = c.seconds;
        EXPECT_EQ(localTimeOf(facts), c.expected);
    }
}

TEST(LocalPath, HostNamesStayInsideTheDownloadDirectory)
{
    struct Case {
        const char* hostName;
        const char* path;
    };
    const Case cases[] = {
        {"PROG.ZIP", "/dl/PROG.ZIP"},
        {"C:\\DL\\PROG.ZIP", "/dl/PROG.ZIP"},
        {"..\\..\\etc\\passwd", "/dl/passwd"},
        {"../../etc/passwd", "/dl/passwd"},
        {"/etc/passwd", "/dl/passwd"},
        {"A:AUTOEXEC.BAT", "/dl/AUTOEXEC.BAT"},
        {"..", "/dl/DOWNLOAD.DAT"},
        {"", "/dl/DOWNLOAD.DAT"},
        {"dir/", "/dl/DOWNLOAD.DAT"},
        {"bad\x01name", "/dl/bad_name"},
        // The exact name the program answered at "COMPUTER:" is used as the program meant it.
        {"C:\\FILES\\OTHER.ZIP", "/home/pat/files/OTHER.ZIP"},
    };
    // Each row passes the same answered name and path; they take effect just for the row whose
    // host name equals the answered name exactly, and the other rows fall back to the last part of
    // the name.
    for (const auto& c : cases)
        EXPECT_EQ(localPathFor(c.hostName, "/dl", "C:\\FILES\\OTHER.ZIP", "/home/pat/files/OTHER.ZIP"), c.path)
            << c.hostName;
    // A directory that already ends in a slash gets no second one.
    EXPECT_EQ(localPathFor("X", "/dl/"), "/dl/X");
    // With an exact match and no separate path given, the answered name itself is the path.
    // Without the match "/tmp/x" would be cut to "x" and placed under "/dl".
    EXPECT_EQ(localPathFor("/tmp/x", "/dl", "/tmp/x"), "/tmp/x");
}

TEST(TransferRequest, OddSizeDateAndTimeFieldsAreLeftOutNotMisread)
{
    struct Case {
        const char* data;
        std::optional<uint64_t> size;
        const char* date;
        std::optional<long> seconds;
    };
    // Fields are read in order and depend on the size: when the size is bad, the good date and
    // time after it are dropped too, as the "12a" row shows. A bad date or time costs just itself,
    // so the fourth row keeps its size of 10. The long row of nines exceeds what 64 bits hold.
    const Case cases[] = {
        {"DBX.BIN 5000000000 0 20240101 3600", 5000000000u, "20240101", 3600},  // past 4 GiB
        {"DBX.BIN 12a 0 20240101 3600", std::nullopt, "", std::nullopt},       // not a number
        {"DBX.BIN 99999999999999999999 0", std::nullopt, "", std::nullopt},    // would overflow
        {"DBX.BIN 10 0 2024011 99999", 10u, "", std::nullopt},                 // short date, past midnight
        {"DBX.BIN -1", std::nullopt, "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto request = parseTransferRequest(c.data);
        // A bad fact never spoils the request itself: direction, type and name must still come
        // through, since the transfer can run without size or date.
        ASSERT_TRUE(request) << c.data;
        EXPECT_EQ(request->name, "X.BIN") << c.data;
        EXPECT_EQ(request->facts.size, c.size) << c.data;
        EXPECT_EQ(request->facts.date, c.date) << c.data;
        EXPECT_EQ(request->facts.seconds, c.seconds) << c.data;
    }
}
