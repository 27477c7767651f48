// SearchWindow.h: "Zephyn Search All", one query over every capture of the program directory; a chosen hit
// opens the review window on its message (or the list window on its catalog entry).
#pragma once

#include "zephyn/search/search_window_core.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace zephyn::gui {

class DesktopContext;
class SearchHitModel;

class SearchWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SearchWindow(DesktopContext& context, QWidget* parent = nullptr);
  ~SearchWindow() override;

  // Brings the index up to date (a progress bar while captures are read, events still served).
  void refresh();
  void runQuery(const QString& text);
  search::SearchWindowCore& core() { return core_; }
  bool refreshing() const { return refreshing_; }

  // Where a chosen hit is opened; the desktop program sets it (tests record the targets).
  std::function<void(const search::HitTarget&)> openHit;

 signals:
  void refreshed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWidgets();
  void openCurrent();
  bool progress(const search::IndexProgress& at);

  search::SearchWindowCore core_;
  SearchHitModel* model_ = nullptr;
  QLineEdit* query_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  QPushButton* openButton_ = nullptr;
  QTableView* results_ = nullptr;
  QLabel* count_ = nullptr;
  QProgressBar* indexing_ = nullptr;
  bool refreshing_ = false;
  bool closeWhenRefreshed_ = false;
};

// The main window's "&Search All..." opens one search window (brought to the front when open).
class W11Form;
void connectSearchWindow(W11Form& main, DesktopContext& context);

}  // namespace zephyn::gui
