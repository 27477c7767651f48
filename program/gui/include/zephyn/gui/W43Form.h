// W43Form.h: the message review window "Zephyn Message Review" over the review core: one message at a time, a message list beside it.
#pragma once

#include "zephyn/review/index_loader.h"
#include "zephyn/review/reply_numbers.h"
#include "zephyn/review/reply_writer.h"
#include "zephyn/review/review_core.h"
#include "zephyn/review/review_options.h"
#include "zephyn/review/selection_loader.h"
#include "zephyn/shell/prompter.h"

#include <QHash>
#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTimer;
class QTreeView;
class QVBoxLayout;

namespace zephyn::gui {

class DesktopContext;
class ReviewListModel;

class W43Form : public QMainWindow {
  Q_OBJECT

 public:
  // Opens the window on a message file; loading starts with open().
  W43Form(DesktopContext& context, std::string path, review::MessageKind kind, QWidget* parent = nullptr);
  ~W43Form() override;

  // Starts loading in slices between events; the window shows the progress texts meanwhile.
  void open();
  bool loading() const { return loader_ != nullptr || selection_ != nullptr; }
  // With selection criteria the file's messages are walked and tested one by one instead
  // (set before open()); `withText` when the test reads the messages' texts.
  void setSelection(review::SelectionLoader::Test accept, bool withText = false) {
    selectionTest_ = std::move(accept);
    selectionWithText_ = withText;
  }
  const std::string& path() const { return path_; }
  // The selection criteria's test the window opened with (empty when it shows the whole file).
  const review::SelectionLoader::Test& selection() const { return selectionTest_; }
  // The core once loaded (null while loading).
  review::ReviewCore* core() { return core_.get(); }
  QAction* menuAction(const QString& name) const { return actions_.value(name); }

  // Questions and file choices go here (the window's own boxes unless a test sets one).
  void setPrompter(shell::Prompter* prompter) { prompter_ = prompter; }
  // The reply core behind "&Message Reply" and "Se&nd"; without one those commands are off.
  void setReplyWriter(review::ReplyWriter* writer);

  void showMessage(size_t index);

 signals:
  void firstMessageShown();
  void loadFinished(bool empty);
  // The message list follows the reply chains (all numbers read).
  void threadsByReplies();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWidgets();
  void restoreSizeAndFonts();
  void saveSize();
  void buildMenus();
  void connectActions();
  void loadSlice();
  void finishLoading();
  void refreshMessage();
  void selectCurrentInList();
  void goTo(size_t index);
  bool leaveStoredItem(std::optional<uint32_t> stayAt = std::nullopt);
  void openStoredItem();
  void reloadAfterAppend(std::optional<uint32_t> stayAt);
  void showNewItem();
  bool threadStep();
  void threadInSlices();
  void refreshExportItems();
  void showItemNote();
  void queueAgain();
  void placeButtonBar();
  void applyOptionsToMenu();
  void readOptionsFromMenu();
  bool deleteFlaggedWithConfirmation();
  void saveChanges();
  void find();
  void findNext();
  void textNotFound();
  void exportText();
  void exportTo(size_t target);
  void importText();
  void editAction(const QString& name);
  void startReply(review::ReplyCommand command);
  void send(review::SendCommand command);
  void setListVisible(bool visible);
  int ask(std::string_view title, std::string_view message, std::string_view buttons, shell::PromptIcon icon);

  DesktopContext& context_;
  std::string path_;
  review::MessageKind kind_;
  review::ReviewOptions options_;
  review::ExportTargets exports_;
  std::unique_ptr<review::IndexLoader> loader_;
  std::unique_ptr<review::SelectionLoader> selection_;
  review::SelectionLoader::Test selectionTest_;
  bool selectionWithText_ = false;
  std::unique_ptr<review::ReviewCore> core_;
  std::unique_ptr<review::ReplyNumberReader> replyNumbers_;
  std::optional<std::vector<review::ThreadRow>> replyThreads_;
  std::unique_ptr<shell::Prompter> ownPrompter_;
  shell::Prompter* prompter_ = nullptr;
  review::ReplyWriter* replyWriter_ = nullptr;
  bool shownFirst_ = false;
  bool editingStored_ = false;  // the reply area holds the outgoing item shown
  bool startingReply_ = false;  // an item's header dialog (or file choice) is up
  bool closing_ = false;

  QHash<QString, QAction*> actions_;
  QTimer* slices_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* msgControl_ = nullptr;
  QLabel* headerLabels_[4] = {};
  QLabel* lSection_ = nullptr;
  QLabel* textTitles_[2] = {};
  QPlainTextEdit* msgText_ = nullptr;
  QPlainTextEdit* replyText_ = nullptr;
  QSplitter* textBar_ = nullptr;
  QSplitter* listSplit_ = nullptr;
  QTreeView* messageList_ = nullptr;
  ReviewListModel* listModel_ = nullptr;
  QLabel* msgInfo_ = nullptr;
  QLabel* sbCount_ = nullptr;
  QScrollBar* msgSBar_ = nullptr;
  QCheckBox* deleteBox_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* prior_ = nullptr;
};

}  // namespace zephyn::gui
