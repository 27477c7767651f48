// session_summary_test.cpp: the lines a headless session prints about what it did.
#include "zephyn/online/automated_session.h"

#include <gtest/gtest.h>

using namespace zephyn::online;

// Compares the whole printed summary of one hand-made session record, so wording, order, indents
// and counts are all fixed by a single string.
TEST(SessionSummary, CapturesPerForumDownloadsItemsAndErrors) {
  SessionRecord r;
  // Rows are grouped by forum and then by file. The two GARDEN.MSG rows add up, 3 + 1 = 4
  // messages, while GARDEN.LBR counts captures: of its two rows the one ending in false is left
  // out, giving 1.
  r.captures = {{"MAIL", "/h/MAIL.MSG", "Read Mail", 2, true},
                {"GARDEN", "/h/GARDEN.SEC", "READ", 0, true},
                {"GARDEN", "/h/GARDEN.MSG", "READ", 3, true},
                {"GARDEN", "/h/GARDEN.MSG", "READ", 1, true},
                {"GARDEN", "/h/GARDEN.LBR", "READ", 0, true},
                {"GARDEN", "/h/GARDEN.LBR", "READ", 0, false},
                {"GARDEN", "/h/GARDEN.MQS", "QUICKSCAN", 4, true}};
  r.downloads = {"/h/dl/ROSES.TXT"};
  // Listed as not received, but not part of the count of downloaded files.
  r.failedDownloads = {"/h/dl/TULIPS.ZIP"};
  r.itemsSent = 1;
  r.sent = {"GARDEN: Re: Roses"};
  // The line break inside the error is printed as " / ", so each error keeps to one line.
  r.errors = {"ModemDial: Cannot Establish Contact with CompuServe Host\nCheck Telephone Numbers!"};
  SessionOutcome failed{false, "ModemDial COMMUNICATIONS ERRORS", "Cannot Establish Contact"};
  EXPECT_EQ(sessionSummary(r, failed),
            "Session FAILED\n"
            "  MAIL: MAIL.MSG 2 mail\n"
            "  GARDEN: GARDEN.SEC, GARDEN.MSG 4 messages, GARDEN.LBR 1 catalog captures, GARDEN.MQS 4 headers\n"
            "  Files downloaded: 1\n"
            "    /h/dl/ROSES.TXT\n"
            "    not received: /h/dl/TULIPS.ZIP\n"
            "  Items sent: 1\n"
            "    GARDEN: Re: Roses\n"
            "  Errors: 1\n"
            "    ModemDial: Cannot Establish Contact with CompuServe Host / Check Telephone Numbers!\n"
            "ModemDial COMMUNICATIONS ERRORS: Cannot Establish Contact\n");
}
