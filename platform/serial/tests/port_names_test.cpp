// port_names_test.cpp: COMn names, device paths and tcp: addresses resolve as configured.
#include "zephyn/serial/port_names.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zephyn::serial;
namespace fs = std::filesystem;

// Pins down how port names become targets: the number in a COM name, the split into device, TCP or
// invalid, and the choice between ttyS and ttyUSB names. A name without a number counts as 0,
// which the table then expects to be refused as COM0.
TEST(PortNames, ComNumberIsTheValueOfTheLastTwoCharacters) {
  EXPECT_EQ(comPortNumber("COM1:"), 1);
  EXPECT_EQ(comPortNumber("COM2"), 2);
  EXPECT_EQ(comPortNumber("COM12"), 12);
  EXPECT_EQ(comPortNumber("/dev/ttySIM"), 0);
}

// Covers trimmed blanks, a prefix in either case, IPv6 brackets removed from the host, and a port
// above 65535 refused.
TEST(PortNames, Table) {
  struct Case {
    const char* name;
    PortTarget::Kind kind;
    const char* pathOrHost;
    int port;
  } cases[] = {
      {"/tmp/demo/ttySIM", PortTarget::Kind::Device, "/tmp/demo/ttySIM", 0},
      {"  /dev/pts/3 ", PortTarget::Kind::Device, "/dev/pts/3", 0},
      {"tcp:localhost:2323", PortTarget::Kind::Tcp, "localhost", 2323},
      {"TCP:[::1]:23", PortTarget::Kind::Tcp, "::1", 23},
      {"tcp:localhost", PortTarget::Kind::Invalid, "", 0},
      {"tcp:localhost:99999", PortTarget::Kind::Invalid, "", 0},
      {"tcp:host:2x", PortTarget::Kind::Invalid, "", 0},
      {"COM0", PortTarget::Kind::Invalid, "", 0},
      {"COMX", PortTarget::Kind::Invalid, "", 0},
      {"LPT1", PortTarget::Kind::Invalid, "", 0},
      {"", PortTarget::Kind::Invalid, "", 0},
  };
  for (const auto& c : cases) {
    PortTarget t = resolvePortName(c.name);
    EXPECT_EQ(t.kind, c.kind) << c.name;
    // Only the fields that belong to the kind are compared; the empty text and 0 in Invalid rows
    // are fillers.
    if (c.kind == PortTarget::Kind::Device) {
      EXPECT_EQ(t.path, c.pathOrHost) << c.name;
    }
    if (c.kind == PortTarget::Kind::Tcp) {
      EXPECT_EQ(t.host, c.pathOrHost) << c.name;
      EXPECT_EQ(t.tcpPort, c.port) << c.name;
    }
  }
}

TEST(PortNames, ComPortsMapToTtySOrTtyUsb) {
  zephyn::testing::TempDir scratch("zephyn-ports");
  fs::path root = scratch.path();
  // Ordinary files stand in for devices. COM numbers start at 1 and tty numbers at 0, so COM2
  // means ttyS1 or ttyUSB1, and only the latter exists here.
  std::ofstream(root / "ttyUSB1").put('x');
  std::ofstream(root / "ttyS0").put('x');
  EXPECT_EQ(resolvePortName("COM1:", root.string()).path, (root / "ttyS0").string());
  EXPECT_EQ(resolvePortName("com2", root.string()).path, (root / "ttyUSB1").string());
  EXPECT_EQ(resolvePortName("COM2", root.string()).comNumber, 2);
  // Neither present: the ttyS name, so that opening it reports the missing device.
  EXPECT_EQ(resolvePortName("COM4", root.string()).path, (root / "ttyS3").string());
}
