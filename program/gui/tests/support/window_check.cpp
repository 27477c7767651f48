// window_check.cpp: compares the menus and captions a window built with the table a test expects.
#include "window_check.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace zephyn::gui::test {

namespace {

unsigned stateOf(const QAction* a) {
  unsigned s = kPlain;
  if (a->isCheckable()) s |= kCheckable;
  if (a->isChecked()) s |= kChecked;
  if (!a->isVisible()) s |= kHidden;
  if (!a->isEnabled()) s |= kDisabled;
  return s;
}

QString describe(unsigned s) {
  QStringList words;
  if (s & kCheckable) words << "checkable";
  if (s & kChecked) words << "checked";
  if (s & kHidden) words << "hidden";
  if (s & kDisabled) words << "disabled";
  return words.isEmpty() ? QStringLiteral("plain") : words.join(',');
}

void collect(const QList<QAction*>& actions, int depth, std::vector<MenuRow>* rows) {
  for (const QAction* a : actions) {
    if (a->isSeparator()) continue;
    rows->push_back({depth, a->text(), a->shortcut().toString(QKeySequence::PortableText), stateOf(a)});
    if (a->menu()) collect(a->menu()->actions(), depth + 1, rows);
  }
}

QString rowText(const MenuRow& r) {
  return QStringLiteral("%1\"%2\" [%3] %4").arg(QString(r.depth * 2, ' '), r.text, r.shortcut, describe(r.state));
}

QString captionOf(const QWidget* w) {
  if (auto b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return w->windowTitle();
}

unsigned stateOf(const QWidget* w) {
  unsigned s = kPlain;
  if (w->isWindow() ? !w->isVisible() : w->isHidden()) s |= kHidden;
  if (!w->isEnabled()) s |= kDisabled;
  if (auto b = qobject_cast<const QAbstractButton*>(w); b && b->isChecked()) s |= kChecked;
  return s;
}

}  // namespace

std::vector<MenuRow> withWindowHelpMenu(std::vector<MenuRow> menus) {
  menus.insert(menus.end(), {{0, "&Help"},
                             {1, "Hel&p"},
                             {1, "&Contents"},
                             {1, "How &Do I?"},
                             {1, "Using &Help"},
                             {1, "&About"}});
  return menus;
}

QStringList menuDifferences(const QMenuBar* bar, const std::vector<MenuRow>& expected) {
  std::vector<MenuRow> actual;
  collect(bar->actions(), 0, &actual);
  QStringList out;
  const size_t n = std::max(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    const MenuRow* a = i < actual.size() ? &actual[i] : nullptr;
    const MenuRow* e = i < expected.size() ? &expected[i] : nullptr;
    if (a && e && a->depth == e->depth && a->text == e->text && a->shortcut == e->shortcut &&
        (a->state & ~kCheckable) == (e->state & ~kCheckable) && (!(e->state & kCheckable) || (a->state & kCheckable)))
      continue;
    out << QStringLiteral("row %1: expected %2, built %3")
               .arg(i + 1)
               .arg(e ? rowText(*e) : QStringLiteral("nothing"), a ? rowText(*a) : QStringLiteral("nothing"));
  }
  return out;
}

QStringList captionDifferences(const QWidget* window, const std::vector<CaptionRow>& expected) {
  QStringList out;
  for (const CaptionRow& e : expected) {
    const QWidget* w = window->objectName() == e.objectName ? window : window->findChild<QWidget*>(e.objectName);
    if (!w) {
      out << QStringLiteral("%1: no such control").arg(e.objectName);
      continue;
    }
    const QString caption = captionOf(w);
    const unsigned state = stateOf(w);
    if (caption != e.caption || state != e.state)
      out << QStringLiteral("%1: expected \"%2\" %3, shows \"%4\" %5")
                 .arg(e.objectName, e.caption, describe(e.state), caption, describe(state));
  }
  return out;
}

int visibleRows(const QListView* list) {
  int n = 0;
  for (int i = 0; i < list->model()->rowCount(); ++i) n += list->isRowHidden(i) ? 0 : 1;
  return n;
}

}  // namespace zephyn::gui::test
