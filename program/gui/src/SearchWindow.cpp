// SearchWindow.cpp: the search window's widgets, the index refresh between events, the query and the opening of hits.
#include "zephyn/gui/SearchWindow.h"

#include "search_hit_model.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"
#include "zephyn/shell/forum_definition.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// The text column with each hit in bold.
class SnippetDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the cell in two passes: the style paints background and selection with the text emptied,
  // then a small rich-text document puts the snippet on top, as the style's own text knows no bold
  // parts.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.text.clear();
    o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    QTextDocument doc;
    doc.setDefaultFont(o.font);
    doc.setDocumentMargin(2);
    doc.setHtml(markedHits(index.data(SearchHitModel::kSnippetRole).toString()));
    painter->save();
    painter->translate(o.rect.topLeft());
    // The painter has already been moved to the cell's corner, so the clip is in cell coordinates:
    // a 200 by 20 cell at (300, 40) clips to (0, 0, 200, 20). Without it a long snippet would run
    // over the neighbouring cells.
    painter->setClipRect(o.rect.translated(-o.rect.topLeft()));
    QAbstractTextDocumentLayout::PaintContext context;
    // The document knows nothing of the selection, so its text colour has to be handed over here.
    if (o.state & QStyle::State_Selected)
      context.palette.setColor(QPalette::Text, o.palette.color(QPalette::HighlightedText));
    doc.documentLayout()->draw(painter, context);
    painter->restore();
  }

 private:
  static QString markedHits(const QString& snippet) {
    // Line breaks are folded into blanks and the message's own markup is escaped before the hit
    // marks become tags. Escaping later would show the bold tags as plain text.
    QString html = snippet.simplified().toHtmlEscaped();
    html.replace(QChar(search::kHitStart), "<b>");
    html.replace(QChar(search::kHitEnd), "</b>");
    // The pre style keeps the snippet on one line, where the document would otherwise wrap it.
    return "<span style='white-space:pre'>" + html + "</span>";
  }
};

std::string configurationFileOf(const DesktopContext& context) { return context.configuration.file(); }

}  // namespace

SearchWindow::SearchWindow(DesktopContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(context.programDirectory(), configurationFileOf(context)) {
  setObjectName("SearchWindow");
  setWindowTitle("Zephyn Search All");
  buildWidgets();
  resize(900, 520);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::buildWidgets() {
  auto* label = new QLabel("Search &for:", this);
  label->setObjectName("QueryLabel");
  query_ = new QLineEdit(this);
  query_->setObjectName("QueryText");
  query_->setPlaceholderText("words, \"a phrase\", prefix*, AND OR NOT, from: to: subject: forum: since: until:");
  label->setBuddy(query_);
  searchButton_ = new QPushButton("&Search", this);
  searchButton_->setObjectName("SearchButton");
  searchButton_->setDefault(true);

  model_ = new SearchHitModel(core_, this);
  results_ = new QTableView(this);
  results_->setObjectName("ResultList");
  // The arrows move between hits; Tab goes on to the buttons rather than through every cell.
  results_->setTabKeyNavigation(false);
  results_->setModel(model_);
  results_->setSelectionBehavior(QAbstractItemView::SelectRows);
  results_->setSelectionMode(QAbstractItemView::SingleSelection);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  results_->setItemDelegateForColumn(SearchHitModel::Text, new SnippetDelegate(results_));
  results_->verticalHeader()->hide();
  results_->verticalHeader()->setDefaultSectionSize(results_->fontMetrics().height() + 6);
  results_->horizontalHeader()->setStretchLastSection(true);
  results_->setWordWrap(false);
  for (auto [column, width] : {std::pair{SearchHitModel::Forum, 90}, {SearchHitModel::Date, 130},
                               {SearchHitModel::From, 170}, {SearchHitModel::Subject, 220}})
    results_->setColumnWidth(column, width);
  // Made after the list, so that Tab goes query, "&Search", the hits, "&Open", "&Close", as they stand.
  openButton_ = new QPushButton("&Open", this);
  openButton_->setObjectName("OpenButton");
  // Stays off until a hit becomes the current row.
  openButton_->setEnabled(false);
  auto* closeButton = new QPushButton("&Close", this);
  closeButton->setObjectName("CloseButton");

  count_ = new QLabel(this);
  count_->setObjectName("CountLabel");
  indexing_ = new QProgressBar(this);
  indexing_->setObjectName("IndexProgress");
  indexing_->setFormat("Reading the captures... %p%");
  indexing_->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(query_, 1);
  top->addWidget(searchButton_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count_, 1);
  bottom->addWidget(indexing_, 1);
  bottom->addWidget(openButton_);
  bottom->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(results_, 1);
  layout->addLayout(bottom);

  connect(searchButton_, &QPushButton::clicked, this, [this] { runQuery(query_->text()); });
  // A default button answers Enter only inside a QDialog, and this is a plain widget, so Enter in
  // the query field needs its own connection.
  connect(query_, &QLineEdit::returnPressed, this, [this] { runQuery(query_->text()); });
  connect(openButton_, &QPushButton::clicked, this, &SearchWindow::openCurrent);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(results_, &QTableView::activated, this, [this](const QModelIndex&) { openCurrent(); });
  // The table gets its selection model from setModel, so this connection must be made after that
  // call.
  connect(results_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) { openButton_->setEnabled(now.isValid()); });
}

// Called between batches of the update: the window goes on answering (repaints, a Close that waits).
bool SearchWindow::progress(const search::IndexProgress& at) {
  // A total of zero would divide by zero and is skipped. Otherwise the share is cut to a whole
  // percent: 37 of 200 gives 18.
  if (at.total > 0) indexing_->setValue(static_cast<int>(at.done * 100 / at.total));
  // Keys and clicks stay queued for a later round, so they cannot start other work in the middle
  // of the update.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Returning false asks the core to stop, once a close has been requested.
  return !closeWhenRefreshed_;
}

void SearchWindow::refresh() {
  // progress() runs events during the update, so a second call could arrive while the first is
  // still on the stack.
  if (refreshing_) return;
  refreshing_ = true;
  searchButton_->setEnabled(false);
  indexing_->setValue(0);
  indexing_->show();
  count_->setText("Bringing the search index up to date...");
  core_.refresh([this](const search::IndexProgress& at) { return progress(at); });
  indexing_->hide();
  searchButton_->setEnabled(true);
  // Must be cleared before the close below, because closeEvent refuses to close while it is set.
  refreshing_ = false;
  count_->setText(QString::fromStdString(core_.refreshText()));
  emit refreshed();
  if (closeWhenRefreshed_) close();
}

void SearchWindow::runQuery(const QString& text) {
  // A query during the refresh is dropped and not kept for later; so is one of blanks only.
  if (refreshing_ || text.trimmed().isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  core_.run(text.toStdString());
  QApplication::restoreOverrideCursor();
  // The model reads its hits from the core, so it is reloaded after the run and before a row is
  // selected.
  model_->reload();
  count_->setText(QString::fromStdString(core_.countText()));
  // Switched off for the new result; currentRowChanged switches it on again when a hit becomes
  // current, and with no hits it stays off.
  openButton_->setEnabled(false);
  if (model_->rowCount() > 0) results_->selectRow(0);
}

void SearchWindow::openCurrent() {
  QModelIndex current = results_->currentIndex();
  // openHit is supplied from outside, by connectSearchWindow; until it is set, opening does
  // nothing.
  if (!current.isValid() || !openHit) return;
  // The table's row number is used directly as the hit's number in the core, so the table must
  // keep the core's order.
  openHit(core_.target(static_cast<size_t>(current.row())));
}

// Closing while the captures are read waits for the batch in hand: the index stays whole.
void SearchWindow::closeEvent(QCloseEvent* event) {
  if (refreshing_) {
    // progress() sees this flag and stops the update, and refresh() then closes the window as its
    // last step.
    closeWhenRefreshed_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

namespace {

review::MessageKind reviewKind(search::EntryKind kind) {
  // Everything that is not mail counts as a forum message.
  return kind == search::EntryKind::Mail ? review::MessageKind::Mail : review::MessageKind::Forum;
}

// The review window on the hit's file, showing the hit's message once loaded; a reply to it goes to
// its forum's outbox (or the mail area's), as from the main window.
void openInReviewWindow(DesktopContext& context, const search::HitTarget& target, QWidget* parent) {
  W43Form* review = openReviewWindow(context, target.file, reviewKind(target.kind), parent);
  if (target.kind == search::EntryKind::Mail) {
    attachReplyCore(*review, context, mailReplyTarget(context));
  } else if (shell::ForumStore store(context.settings); store.isDefined(target.forum)) {
    // For a forum that is not defined, the review window still opens, but without a reply core.
    attachReplyCore(*review, context, forumReplyTarget(context, store.loadForum(target.forum)));
  }
  // Copied because the target is only a reference from the caller, while loadFinished may come
  // after this function has returned.
  const uint32_t position = target.position;
  QPointer<W43Form> window(review);
  QObject::connect(review, &W43Form::loadFinished, review, [window, position](bool) {
    if (!window || !window->core()) return;
    size_t i = window->core()->index().findPosition(position);
    // A result at or past count() means there is no such message, and the view is then left where
    // it is.
    if (i < window->core()->count()) window->showMessage(i);
  });
}

}  // namespace

void connectSearchWindow(W11Form& main, DesktopContext& context) {
  QAction* action = main.menuAction("actionSearchAll");
  if (!action) return;
  // The shared pointer gives the handler one slot that lasts between triggers. The QPointer in it
  // empties when the closed window is deleted, so the next trigger builds a new window, while an
  // open one is only brought forward.
  auto window = std::make_shared<QPointer<SearchWindow>>();
  QObject::connect(action, &QAction::triggered, &main, [&main, &context, window] {
    if (*window) {
      (*window)->raise();
      (*window)->activateWindow();
      return;
    }
    auto* w = new SearchWindow(context, &main);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    // The handler is stored in the window it captures, so w is valid whenever it is called.
    w->openHit = [&context, w](const search::HitTarget& t) {
      if (t.window == search::HitTarget::Window::Review) return openInReviewWindow(context, t, w);
      shell::ForumStore store(context.settings);
      // A hit in a forum that is no longer defined opens nothing.
      if (!store.isDefined(t.forum)) return;
      shell::ForumDefinition forum = store.loadForum(t.forum);
      runListWindow(lists::ListMode::Catalog, &forum, context, w, t.position);
    };
    *window = w;
    w->show();
    // The window is shown first, because refresh() returns only when the update is over and its
    // progress could not be seen otherwise. It stands last because it may end by closing the
    // window.
    w->refresh();
  });
}

}  // namespace zephyn::gui
