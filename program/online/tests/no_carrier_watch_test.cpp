// no_carrier_watch_test.cpp: the modem's "NO CARRIER" line spotted in a transfer's bytes, whole or in pieces.
#include "../src/no_carrier_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zephyn::online::NoCarrierWatch;

TEST(NoCarrierWatch, SeesTheWordOnALineOfItsOwnOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    bool seen;
  };
  // The length of 8 takes the seven bytes written here and the closing zero of the literal, so the
  // packet holds control bytes and a zero. The pieces are split because B and a are hex digits and
  // would run into the escapes.
  const std::string packetBytes("\x10" "B1N\x03" "ab", 8);
  // The word counts when it starts the stream or follows a line end, and when a line end comes
  // after it. Until that arrives the answer stays false, since "NO CARRIERS" could still follow.
  const Case cases[] = {
      {"modem's verbose result", {"\r\nNO CARRIER\r\n"}, true},
      {"after a packet in the same read", {packetBytes + "\r\nNO CARRIER\r\n"}, true},
      {"in pieces", {"\r\nNO CA", "RRI", "ER", "\r\n"}, true},
      {"first bytes of the transfer", {"NO CARRIER\r"}, true},
      {"its line end still to come", {"\r\nNO CARRIER"}, false},
      {"then the line end", {"\r\nNO CARRIER", "\r"}, true},
      {"any letter case", {"\nno carrier\n"}, true},
      {"inside a line of text", {"\r\nsaid NO CARRIER\r\n"}, false},
      {"run on into more text", {"\r\nNO CARRIERS\r\n"}, false},
      {"a later occurrence counts", {"xNO CARRIER\r\nNO CARRIER\r\n"}, true},
      {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoCarrierWatch watch("NO CARRIER");
    // Stays false for the case with no reads, where feed is not called at all.
    bool last = false;
    for (const std::string& r : c.reads) last = watch.feed(r);
    EXPECT_EQ(watch.seen(), c.seen);
    EXPECT_EQ(last, c.seen);
  }
}

TEST(NoCarrierWatch, TakesTheConfiguredWordAndFallsBackToTheUsualOne) {
  // The blanks are trimmed from the configured word, which then replaces the usual one: "NO
  // CARRIER" no longer counts. An empty setting brings the usual word back.
  NoCarrierWatch configured("  LOST  ");
  EXPECT_EQ(configured.word(), "LOST");
  EXPECT_FALSE(configured.feed("\r\nNO CARRIER\r\n"));
  EXPECT_TRUE(configured.feed("\r\nLOST\r\n"));
  NoCarrierWatch unset("");
  EXPECT_EQ(unset.word(), "NO CARRIER");
  EXPECT_TRUE(unset.feed("\r\nNO CARRIER\r\n"));
}

TEST(NoCarrierWatch, HoldsOnlyAShortTailOfALongStream) {
  NoCarrierWatch watch("NO CARRIER");
  std::string block(65536, 'x');
  // 64 blocks of 65536 bytes make 4 MiB without one line end. The word must still be found
  // afterwards, once a line end has closed that long line.
  for (int i = 0; i < 64; ++i) EXPECT_FALSE(watch.feed(block));
  EXPECT_TRUE(watch.feed("\r\nNO CARRIER\r\n"));
}
