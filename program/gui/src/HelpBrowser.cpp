// HelpBrowser.cpp: shows the help pages with back, forward and contents, and tells when a page is missing.
#include "zephyn/gui/HelpBrowser.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {
// Shows local help pages in a single window that is shared by the whole program and made on first
// demand. A page value is turned into a file name below the help directory, and the file is
// checked before the browser loads it. setHelpDirectory has to come before the first showHelpPage,
// because the window takes the directory when it is constructed.
QString g_directory;
// Becomes null by itself when the window is deleted on closing, so the next request builds a new
// one.
QPointer<HelpBrowser> g_window;
}  // namespace

QString helpPageFile(HelpPage page) {
  switch (page) {
    case HelpPage::Contents: return "contents.html";
    case HelpPage::HowDoI: return "howdoi.html";
    case HelpPage::UsingHelp: return "using.html";
    case HelpPage::TerminalWindow: return "terminal-window.html";
    // A page without a case of its own opens the index.
    default: return "index.html";
  }
}

HelpBrowser::HelpBrowser(const QString& helpDirectory, QWidget* parent) : QWidget(parent), directory_(helpDirectory) {
  setObjectName("HelpBrowser");
  setWindowTitle("Zephyn Help");
  setWindowFlag(Qt::Window);
  browser_ = new QTextBrowser;
  browser_->setObjectName("HelpText");
  browser_->setSearchPaths({helpDirectory});
  browser_->setOpenExternalLinks(true);
  missing_ = new QLabel;
  missing_->setObjectName("HelpMissing");
  missing_->hide();
  auto* back = new QPushButton("&Back");
  back->setObjectName("HelpBack");
  auto* forward = new QPushButton("&Forward");
  forward->setObjectName("HelpForward");
  auto* contents = new QPushButton("&Contents");
  contents->setObjectName("HelpContents");
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  // The browser's history switches both buttons; they start disabled below because there is no
  // history yet.
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this, [this] { showPage(HelpPage::Contents); });
  back->setEnabled(false);
  forward->setEnabled(false);
  auto* row = new QHBoxLayout;
  row->addWidget(contents);
  row->addWidget(back);
  row->addWidget(forward);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(missing_);
  layout->addWidget(browser_, 1);
  resize(720, 560);
}

void HelpBrowser::showPage(HelpPage page) {
  const QString file = directory_ + "/" + helpPageFile(page);
  // With the file missing, the page on view and the history stay as they are, and only the message
  // line appears.
  if (!QFileInfo::exists(file)) {
    missing_->setText(QStringLiteral("The help page %1 is missing.").arg(file));
    missing_->show();
    return;
  }
  missing_->hide();
  browser_->setSource(QUrl::fromLocalFile(file));
}

// Gives the bare file name without its directory, and an empty text before a page has been loaded.
QString HelpBrowser::currentPage() const { return QFileInfo(browser_->source().toLocalFile()).fileName(); }

void setHelpDirectory(const QString& help) { g_directory = help; }

HelpBrowser* showHelpPage(QWidget* from, HelpPage page) {
  // Without a parent the window does not depend on the one that asked for it; closeHelp is there
  // to delete it if it is still open.
  if (!g_window) g_window = new HelpBrowser(g_directory, nullptr);
  g_window->setAttribute(Qt::WA_DeleteOnClose);
  g_window->showPage(page);
  g_window->show();
  g_window->raise();
  (void)from;
  return g_window;
}

void closeHelp() {
  // Deleting clears g_window too, so a second call does nothing.
  if (g_window) delete g_window;
}

}  // namespace zephyn::gui
