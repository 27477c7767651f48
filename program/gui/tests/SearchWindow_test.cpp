// SearchWindow_test.cpp: the search window on a copy of the demo program directory with captures in it: its
// captions, the index read on opening, hits with their count, a hit's target, a bad query, a close while reading.
#include "gui_test_home.h"
#include "temp_dir.h"
#include "window_check.h"
#include "zephyn/gui/SearchWindow.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/search/capture_sources.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

const std::vector<CaptionRow> kExpectedCaptions = {
    {"SearchWindow", "Zephyn Search All"},
    {"QueryLabel", "Search &for:"},
    {"SearchButton", "&Search"},
    {"OpenButton", "&Open", kDisabled},
    {"CloseButton", "&Close"},
    {"IndexProgress", "", kHidden},
};

std::string fixture(const std::string& name) {
  return zephyn::testing::readText(std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/" + name);
}

// The demo's WRITERS message capture and the mail capture, filled from the library's fixtures.
struct Home {
  TestHome home;
  std::string forumCapture, mailCapture;
  Home() {
    for (const search::CaptureSource& s : search::captureSources(home.path())) {
      if (s.forum == "WRITERS" && s.kind == search::EntryKind::Message) forumCapture = s.path;
      if (s.kind == search::EntryKind::Mail) mailCapture = s.path;
    }
    std::filesystem::create_directories(std::filesystem::path(forumCapture).parent_path());
    std::filesystem::create_directories(std::filesystem::path(mailCapture).parent_path());
    std::ofstream(forumCapture, std::ios::binary) << fixture("forum.cap");
    std::ofstream(mailCapture, std::ios::binary) << fixture("mail.cap");
  }
};

struct Window {
  Home home;
  gui::DesktopContext context{home.home.path()};
  gui::SearchWindow window{context};
  std::vector<search::HitTarget> opened;
  Window() {
    window.openHit = [this](const search::HitTarget& t) { opened.push_back(t); };
    window.show();
  }
  QString count() const { return window.findChild<QLabel*>("CountLabel")->text(); }
  QTableView* results() const { return window.findChild<QTableView*>("ResultList"); }
  void search(const QString& text) {
    window.findChild<QLineEdit*>("QueryText")->setText(text);
    QTest::mouseClick(window.findChild<QPushButton*>("SearchButton"), Qt::LeftButton);
  }
};

}  // namespace

class SearchWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsAsTheWindowOpens() {
    Window w;
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&w.window, kExpectedCaptions));
  }

  // Tab goes through the controls as they stand: the query, its button, the hits, then Open and Close
  // (the hits came after Close).
  void tabFollowsTheWindowFromTheQueryToClose() {
    Window w;
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.window.findChild<QWidget*>("OpenButton")->setEnabled(true);
    w.window.findChild<QWidget*>("QueryText")->setFocus();
    QStringList visited;
    for (int press = 0; press < 4; ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"SearchButton", "ResultList", "OpenButton", "CloseButton"}));
  }

  void findsWhatTheCapturesHoldAndOpensTheChosenHit() {
    Window w;
    w.window.refresh();
    w.search("cable");
    QCOMPARE(w.count(), QString("1 found"));
    QCOMPARE(w.results()->model()->rowCount(), 1);
    QCOMPARE(w.results()->model()->index(0, 0).data().toString(), QString("WRITERS"));
    QCOMPARE(w.results()->model()->index(0, 2).data().toString(), QString("Jane Doe 1,2"));
    QVERIFY(w.results()->model()->index(0, 4).data().toString().contains("cable"));
    QVERIFY(w.window.findChild<QPushButton*>("OpenButton")->isEnabled());
    QTest::mouseClick(w.window.findChild<QPushButton*>("OpenButton"), Qt::LeftButton);
    QCOMPARE(w.opened.size(), size_t(1));
    QCOMPARE(w.opened[0].file, w.home.forumCapture);
    QCOMPARE(w.opened[0].window, search::HitTarget::Window::Review);
    QCOMPARE(fixture("forum.cap").substr(w.opened[0].position - 1, 9), std::string("#: 123457"));

    w.search("from:jane");
    QCOMPARE(w.count(), QString("2 found"));
    w.search("zeppelin");
    QCOMPARE(w.count(), QString("Nothing found"));
    QCOMPARE(w.results()->model()->rowCount(), 0);
  }

  // From the main window: a hit opens the review window with its reply commands, so that a message
  // found by searching can be answered; the reply goes to the hit's forum (or the mail area).
  void aHitOpenedFromTheMainWindowCanBeAnswered() {
    Home h;
    gui::DesktopContext context(h.home.path());
    gui::W11Form main(context);
    main.load();
    gui::connectSearchWindow(main, context);
    main.menuAction("actionSearchAll")->trigger();
    auto* search = main.findChild<gui::SearchWindow*>();
    QVERIFY(search);
    QTRY_VERIFY(search->findChild<QLineEdit*>("QueryText")->isEnabled());
    for (const char* query : {"cable", "subject:lunch"}) {
      search->findChild<QLineEdit*>("QueryText")->setText(query);
      QTest::mouseClick(search->findChild<QPushButton*>("SearchButton"), Qt::LeftButton);
      QTRY_COMPARE(search->findChild<QTableView*>("ResultList")->model()->rowCount(), 1);
      search->findChild<QTableView*>("ResultList")->selectRow(0);
      QTest::mouseClick(search->findChild<QPushButton*>("OpenButton"), Qt::LeftButton);
      gui::W43Form* review = nullptr;
      QTRY_VERIFY((review = search->findChild<gui::W43Form*>()) && review->core() && !review->loading());
      QVERIFY2(review->menuAction("menuMessageReply")->isEnabled(), query);
      QVERIFY2(review->menuAction("menuSend")->isEnabled(), query);
      review->close();
      QTRY_VERIFY(!search->findChild<gui::W43Form*>());
    }
  }

  void aBadQueryIsExplained() {
    Window w;
    w.window.refresh();
    w.search("printer AND");
    QVERIFY2(w.count().contains("cannot be read"), qPrintable(w.count()));
    QCOMPARE(w.results()->model()->rowCount(), 0);
  }

  // A close while the captures are read waits for the batch in hand; the index opens whole afterwards.
  void closingWhileReadingLeavesTheIndexWhole() {
    auto w = std::make_unique<Window>();
    QTimer::singleShot(0, &w->window, [&] { w->window.close(); });
    w->window.refresh();
    QVERIFY(!w->window.isVisible());
    QVERIFY(!w->window.refreshing());
    search::SearchIndex index(search::defaultDatabasePath(w->home.home.path()));
    QCOMPARE(QString::fromStdString(index.rebuildReason()), QString());
    index.update(search::captureSources(w->home.home.path()));
    search::SearchRequest r;
    r.query = "lunch";
    QCOMPARE(index.search(r).size(), size_t(1));
  }
};

QTEST_MAIN(SearchWindowTest)
#include "SearchWindow_test.moc"
