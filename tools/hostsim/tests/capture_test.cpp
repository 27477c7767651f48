// capture_test.cpp: what the scripted client captured from the host (forum reads, a quick scan, mail, a
// catalog), headed by begin markers as the engine writes them, read back by zephyn-capture and by the
// library's catalog loader: the host's shapes are the ones the loaders read.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>

#include "command_output.h"
#include "support/pty_client.h"
#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

using hostsim::testing::HostSim;
using hostsim::testing::splitLines;

namespace {

// The engine's capture: a begin marker, then every line the host sent before its prompt, echo left out.
class Capture {
 public:
  // Opening nothing here means the file comes into being with the first append, so a capture that
  // never gets a marker or a take leaves no file.
  explicit Capture(std::string path) : path_(std::move(path)) {}
  // The date and time are fixed, so results that echo the marker, such as the last line of the
  // quick scan listing, can be compared exactly. The leading line break puts the marker on a line
  // of its own.
  void marker(const std::string& title, const std::string& forum) {
    append("\r\n<1BOF;ZPHN100;" + title + ";05-Apr-95;10:00:00;" + forum + ">\r\n");
  }
  // The first line is the echo and the last is the prompt, so of five lines those at 1, 2 and 3
  // are kept. Writing the test as i + 1 < size keeps an empty answer from wrapping below zero.
  void take(HostSim& sim, const std::string& command, const std::string& prompt) {
    auto lines = splitLines(sim.command(command, prompt));
    for (size_t i = 1; i + 1 < lines.size(); ++i) append(lines[i] + "\r\n");
  }
  const std::string& path() const { return path_; }

 private:
  // Reopening in append mode adds to what is there and closes the file on return, so the text is
  // flushed before another program reads it. Binary mode keeps CR LF as given, which matters
  // because loaders report byte positions.
  void append(const std::string& text) {
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << text;
  }
  std::string path_;
};

// A failing exit status is recorded as a test failure with the arguments, but the output is still
// returned; ASSERT_EQ can't be used in a function that returns a value.
std::string run(const std::string& args) {
  zephyn::testing::CommandOutput run = zephyn::testing::runCommand(std::string(ZEPHYN_CAPTURE) + " " + args);
  EXPECT_EQ(run.status, 0) << args;
  return run.out;
}

// Splits tab-separated output into cells and keeps empty ones: "a\t\tb" gives three cells, a
// trailing tab gives an empty last cell, and an empty line gives one empty cell.
std::vector<std::vector<std::string>> rows(const std::string& out) {
  std::vector<std::vector<std::string>> table;
  for (auto& line : splitLines(out)) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    table.push_back(cells);
  }
  return table;
}

// One host session is recorded for the whole suite and its captures are shared by the tests, which
// must therefore read the files and not append to them.
class Captured : public ::testing::Test {
 protected:
  // The order is part of the expected results: waiting messages are read before the new ones, and
  // each take names the prompt the host shows at that point.
  static void SetUpTestSuite() {
    sim_ = std::make_unique<HostSim>();
    HostSim& sim = *sim_;
    sim.dial();
    sim.logon();
    forum_ = std::make_unique<Capture>(sim.dir() + "/WRITERS.MSG");
    scan_ = std::make_unique<Capture>(sim.dir() + "/WRITERS.MQS");
    mail_ = std::make_unique<Capture>(sim.dir() + "/MAIL.MSG");
    catalog_ = std::make_unique<Capture>(sim.dir() + "/WRITERS.LBR");
    sim.command("GO WRITERS", "Forum !");
    sim.command("MES", "Messages !");
    forum_->marker("READ WAI", "WRITERS");
    forum_->take(sim, "REA WAI", "Messages !");
    forum_->marker("READ NEW", "WRITERS");
    forum_->take(sim, "REA NEW SEC:2,4", "Messages !");
    // No new marker is written, so the thread read falls under the READ NEW one and goes into the
    // same index.
    forum_->take(sim, "REA THR NUM:1201", "Messages !");
    scan_->marker("QUICKSCAN", "WRITERS");
    scan_->take(sim, "SCA QUI ALL", "Messages !");
    sim.command("LIB 1", "LIB 1 !");
    catalog_->marker("CATALOG", "WRITERS");
    // The long form is captured before the short one, which is why row 0 of a library list later
    // stands for the long form.
    catalog_->take(sim, "SCA /DES/LONG * LIB:ALL", "LIB 1 !");
    catalog_->take(sim, "SCA * LIB:ALL", "LIB 1 !");
    sim.command("GO CIS:MAIL", "Enter choice !");
    sim.command("SET MODE COMMAND", "Mail!");
    mail_->marker("Read Mail", "MAIL");
    // READ ALL stops after the first message at the Action! prompt, so two more Next commands
    // fetch the other two. The last Next just returns to Mail! and is not captured.
    mail_->take(sim, "READ ALL", "Action!");
    mail_->take(sim, "Next", "Action!");
    mail_->take(sim, "Next", "Action!");
    sim.command("Next", "Mail!");
  }
  static void TearDownTestSuite() { sim_.reset(); }

  static std::unique_ptr<HostSim> sim_;
  static std::unique_ptr<Capture> forum_, scan_, mail_, catalog_;
};

std::unique_ptr<HostSim> Captured::sim_;
std::unique_ptr<Capture> Captured::forum_, Captured::scan_, Captured::mail_, Captured::catalog_;

}  // namespace

TEST_F(Captured, ForumReadsIndexWithTheirSectionsSubjectsAndDates) {
  auto table = rows(run("index " + forum_->path() + " --kind forum"));
  // Two waiting, five new in sections 2 and 4 (1210 again among them), the thread of 1201.
  ASSERT_EQ(table.size(), 10u);
  std::multiset<std::string> subjects;
  for (auto& r : table) {
    // Stops before the cells are indexed. The columns are position, date, section and subject.
    ASSERT_EQ(r.size(), 4u);
    subjects.insert(r[2] + " " + r[3]);
  }
  EXPECT_EQ(subjects.count("2 Sonnet form"), 2u) << "the thread prefix #1204- is stripped";
  EXPECT_EQ(subjects.count("4 Interviewing tips"), 4u);
  EXPECT_EQ(subjects.count("1 Welcome to the workshop"), 3u);
  EXPECT_EQ(subjects.count("3 Your lighthouse story"), 1u);
  bool dated = false;
  // The host sends two blanks between date and time; the index shows them with one.
  for (auto& r : table) dated = dated || r[1] == "29-Mar-95 09:45:10";
  EXPECT_TRUE(dated);
}

TEST_F(Captured, OneMessageShowsItsHeaderAndBody) {
  auto table = rows(run("index " + forum_->path() + " --kind forum"));
  std::string position;
  // Keeps the first match. Message 1204 precedes its reply 1205 in the capture and both index
  // under the same subject, so a later match would show the reply.
  for (auto& r : table)
    if (r[3] == "Sonnet form" && position.empty()) position = r[0];
  ASSERT_FALSE(position.empty());
  std::string shown = run("show " + forum_->path() + " " + position + " --kind forum");
  EXPECT_NE(shown.find("Does anybody still write Petrarchan sonnets?"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Jane Writer"), std::string::npos);
  // The reply count line ends the body.
  EXPECT_EQ(shown.find("There is 1 Reply."), std::string::npos) << shown;
  EXPECT_EQ(shown.find("#: 1205"), std::string::npos);
}

TEST_F(Captured, QuickScanLoadsIntoSectionLists) {
  std::string out = run("headers " + scan_->path() + " --sections 7");
  auto lines = splitLines(out);
  // Topic rows hold subject, reply count and message number, with the count left empty when there
  // are no replies. Section 05 has no topics and gets no heading; the closing date comes from the
  // marker.
  std::vector<std::string> want{"01 General Writing",
                                "  Welcome to the workshop\t2\t1201\t",
                                "02 Poetry Workshop",
                                "  Sonnet form\t1\t1204\t",
                                "03 Fiction",
                                "  Your lighthouse story\t\t1206\t",
                                "  Contest entries\t\t1207\t",
                                "04 Non-Fiction",
                                "  Interviewing tips\t2\t1208\t",
                                "06 Markets and Agents",
                                "  Agents open to short fiction\t\t1211\t",
                                "05-Apr-95"};
  EXPECT_EQ(lines, want) << out;
}

TEST_F(Captured, MailIndexHasEveryMessageTheInternetOneWhole) {
  auto table = rows(run("index " + mail_->path() + " --kind mail"));
  ASSERT_EQ(table.size(), 3u);
  std::multiset<std::string> subjects;
  for (auto& r : table) subjects.insert(r[3]);
  EXPECT_EQ(subjects, (std::multiset<std::string>{"Seed swap on Saturday", "Your manuscript", "Photo of the comet"}));
  std::string position;
  for (auto& r : table)
    if (r[3] == "Your manuscript") position = r[0];
  std::string shown = run("show " + mail_->path() + " " + position + " --kind mail");
  // A "Date:" line inside an internet mail's text is not a new message.
  EXPECT_NE(shown.find("Date: 01-Apr-95 is not a header line here"), std::string::npos) << shown;
  EXPECT_NE(shown.find("The Editor"), std::string::npos);
}

TEST_F(Captured, CatalogLoadsBothFormsIntoLibraryLists) {
  using zephyn::controls::ComboBoxModel;
  using zephyn::controls::ListBoxModel;
  constexpr uint16_t kLibraries = 7;
  std::vector<std::unique_ptr<ListBoxModel>> lists;
  std::vector<std::unique_ptr<zephyn::host::ScopedControl>> handles;
  // The loader gets nine entries: the seven list handles, where index i serves library i, then a
  // zero, then the combo box.
  std::vector<HostControl> table;
  ComboBoxModel combo;
  for (int i = 0; i < kLibraries; ++i) {
    lists.push_back(std::make_unique<ListBoxModel>(ListBoxModel::Selection::Multiple));
    handles.push_back(std::make_unique<zephyn::host::ScopedControl>(zephyn::host::runtime().controls, *lists.back()));
    table.push_back(*handles.back());
  }
  table.push_back(0);
  handles.push_back(std::make_unique<zephyn::host::ScopedControl>(zephyn::host::runtime().controls, combo));
  table.push_back(*handles.back());
  int16_t flags[kLibraries] = {};
  // Returns the number of rows added over all lists, here 4 files x 2 forms = 8.
  int32_t added = zephyn::host::lib().W20LOADCATALOG(catalog_->path().c_str(), kLibraries, table.data(), flags, 0, nullptr);
  EXPECT_EQ(added, 8) << "four files, each in the long and the short form";
  ASSERT_EQ(lists[6]->count(), 2);
  // The long form gives 1048576 bytes, shown as 1048576 / 1024 = 1024K, and its date is the one in
  // parentheses, so both forms yield the same text.
  EXPECT_EQ(lists[6]->text(0), "MANUS.ZIP\t1024K\t12-Feb-95\tManuscript templates for word processors\t");
  EXPECT_EQ(lists[6]->text(1), "MANUS.ZIP\t1024K\t12-Feb-95\tManuscript templates for word processors\t");
  ASSERT_EQ(lists[1]->count(), 2);
  EXPECT_EQ(lists[1]->text(0), "STYLE.TXT\t1K\t15-Mar-95\tHouse style notes for contributors\t");
  // Libraries 1, 2, 3 and 6 hold the four files, so there are four entries even though each
  // library turns up in both forms.
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.text(0), "01 Library");
  // The long form's item value is the position of its library line in the capture.
  std::string bytes = hostsim::testing::readFile(catalog_->path());
  // The stored position counts from 1 while find counts from 0, hence the + 1: a line starting at
  // offset 500 is stored as 501.
  EXPECT_EQ(lists[6]->data(0), bytes.find("[70000,555]   Lib: 6") + 1);
}
