// HelpBrowser.h: the help window: the program's own HTML pages from the program directory's help folder.
#pragma once

#include <QWidget>

class QTextBrowser;
class QLabel;

namespace zephyn::gui {

enum class HelpPage { Help, Contents, HowDoI, UsingHelp, TerminalWindow };

// The page file of each entry of the Help menu ("index.html", "contents.html", "howdoi.html", "using.html");
// the terminal window's "Hel&p" opens its own page ("terminal-window.html").
QString helpPageFile(HelpPage page);

class HelpBrowser : public QWidget {
  Q_OBJECT
 public:
  explicit HelpBrowser(const QString& helpDirectory, QWidget* parent = nullptr);
  void showPage(HelpPage page);
  QString currentPage() const;
  QTextBrowser* browser() const { return browser_; }

 private:
  QString directory_;
  QTextBrowser* browser_;
  QLabel* missing_;
};

// The program's one help window (made on first use, closed when the program ends): `help` is
// the folder of the pages; the first call sets it.
void setHelpDirectory(const QString& help);
HelpBrowser* showHelpPage(QWidget* from, HelpPage page);
void closeHelp();

}  // namespace zephyn::gui
