// list_window_session_test.cpp: in the list window on what the simulated service sent, two files and a thread are
// marked and kept with "&Ok"; the next automated session downloads both files and reads the thread.
#include "simulated_session.h"
#include "zephyn/gui/W2XForm.h"
#include "zephyn/gui/uniform_rows_view.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <iterator>

using namespace zephyn;
using namespace zephyn::e2e;
using lists::ListMode;

namespace {

// Opened in binary mode so the bytes can be compared unchanged with the downloaded copy. A file
// that cannot be opened gives an empty string.
std::string worldFile(const std::string& name) {
  std::ifstream in(std::string(ZEPHYN_SOURCE_DIR) + "/tools/hostsim/world/forums/WRITERS/files/" + name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The row whose column holds the text, or -1.
int rowWith(gui::W2XForm& w, int column, const QString& text) {
  // The cell's whole text has to match, and the first such row wins.
  QAbstractItemModel* m = w.primeList()->model();
  for (int r = 0; r < m->rowCount(); ++r)
    if (m->data(m->index(r, column)).toString() == text) return r;
  return -1;
}

// Ticks the check box in column 0 through the model, so the marks do not depend on row positions
// or scrolling on the screen.
void markRows(gui::W2XForm& w, const std::vector<int>& rows) {
  QAbstractItemModel* m = w.primeList()->model();
  for (int r : rows) m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole);
}

}  // namespace

// QtTest runs each private slot as a test function, so a further test is added as another slot.
class ListWindowSessionTest : public QObject {
  Q_OBJECT
 private slots:
  // One host serves both sessions. The first session captures the catalog and the headers, the two
  // windows then mark rows in those files, and the second session has to turn the marks into
  // script commands and carry them out.
  void marksMadeInTheWindowDriveTheNextSession() {
    SimulatedSession s("list-window");
    // A pattern picked for the catalog scan, so that the first session captures the catalog.
    s.writeFile("WRITERS.LSC", "[All Files]\r\nCREATED=800000000\r\n");
    s.writeFile("WRITERS.LXC", "All Files\r\n");
    QVERIFY(s.startHost());
    CommandResult first = s.runZephyn({"--session", "actions"}, 240);
    QVERIFY2(first.exitCode == 0, (first.out + first.err).c_str());
    QVERIFY2(s.exists("WRITERS.LBR"), first.out.c_str());
    QVERIFY2(s.exists("WRITERS.MQS"), first.out.c_str());
    // Message 1208 must be absent now, or finding it at the end would not show that the second
    // session fetched it.
    QVERIFY(s.read("WRITERS.MSG").find("#: 1208 ") == std::string::npos);

    shell::ProgramSettings settings(s.home);
    shell::ScriptedPrompter prompter;
    lists::ListFiles files = lists::forumFilesIn(s.home, "WRITERS");
    {
      // The block ends this window's life before the header window opens on the same set of files.
      auto catalog = gui::W2XForm::open(ListMode::Catalog, files, settings, prompter);
      QVERIFY(catalog);
      catalog->show();
      int style = rowWith(*catalog, 0, "STYLE.TXT"), sonnets = rowWith(*catalog, 0, "SONNETS.TXT");
      // rowWith gives -1 for a missing entry, which must not reach markRows as a row number.
      QVERIFY(style >= 0 && sonnets >= 0);
      markRows(*catalog, {style, sonnets});
      QTest::mouseClick(catalog->button(lists::kOk), Qt::LeftButton);
      // A dialog's result starts as Rejected, so Accepted shows that the click on the button
      // really closed it with consent.
      QCOMPARE(catalog->result(), int(QDialog::Accepted));
    }
    {
      auto headers = gui::W2XForm::open(ListMode::Headers, files, settings, prompter);
      QVERIFY(headers);
      headers->show();
      // Here the text sought is the message number in column 2, whereas the catalog is searched by
      // file name in column 0.
      int thread = rowWith(*headers, 2, "1208");
      QVERIFY2(thread >= 0, s.read("WRITERS.MQS").c_str());
      markRows(*headers, {thread});
      QTest::mouseClick(headers->button(lists::kOk), Qt::LeftButton);
      QCOMPARE(headers->result(), int(QDialog::Accepted));
    }
    // The prompter is shared by both windows, so this covers them together: neither asked the user
    // anything.
    QVERIFY(prompter.questions().empty());

    CommandResult second = s.runZephyn({"--session", "actions"}, 240);
    QVERIFY2(second.exitCode == 0, (second.out + second.err).c_str());
    // The built script is checked before the results, which tells a mark that never became a
    // command from a transfer that failed.
    std::string script = s.read("Zephyn.SCR");
    QVERIFY2(script.find("@DOWNLOAD STYLE.TXT") != std::string::npos, script.c_str());
    QVERIFY2(script.find("@DOWNLOAD SONNETS.TXT") != std::string::npos, script.c_str());
    QVERIFY2(script.find("REA THR NUM:1208") != std::string::npos, script.c_str());
    std::string downloads = s.readRecord("downloads.txt");
    QVERIFY2(downloads.find("Name: STYLE.TXT") != std::string::npos, downloads.c_str());
    QVERIFY2(downloads.find("Name: SONNETS.TXT") != std::string::npos, downloads.c_str());
    // The whole contents are compared, so a truncated or altered transfer fails even though the
    // service recorded the download.
    QCOMPARE(s.read("STYLE.TXT"), worldFile("STYLE.TXT"));
    QCOMPARE(s.read("SONNETS.TXT"), worldFile("SONNETS.TXT"));
    QVERIFY2(s.read("WRITERS.MSG").find("#: 1208 S4/") != std::string::npos, s.read("WRITERS.MSG").c_str());
  }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ListWindowSessionTest)
#include "list_window_session_test.moc"
