// window_check.cpp: compares the menus and captions a window built with the table a test expects.
#include "window_check.h"

#include "zephyn/gui/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace zephyn::gui::test {

namespace {

// Compares what a window shows with expected tables and returns one line of text per disagreement,
// so an empty list means they agree. Menus are flattened into rows and compared by position, while
// controls are looked up by objectName; both have their state folded into the Expect bits. Access
// keys are gathered in a map from letter to claimants, where a letter with two or more claimants
// is a clash.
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

// Walks depth first: a submenu's rows come straight after the item that opens it, one level
// deeper. Hidden items are kept as rows and carry kHidden, so a table has to list them too.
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
  // Other widgets, such as a line edit, give their window title, which is empty unless set.
  return w->windowTitle();
}

unsigned stateOf(const QWidget* w) {
  unsigned s = kPlain;
  // A child is judged by its own hidden flag, so a control on a tab page that is not in front does
  // not count as hidden. kCheckable is never set for a control, so a caption row must not expect
  // it.
  if (w->isWindow() ? !w->isVisible() : w->isHidden()) s |= kHidden;
  if (!w->isEnabled()) s |= kDisabled;
  if (auto b = qobject_cast<const QAbstractButton*>(w); b && b->isChecked()) s |= kChecked;
  return s;
}

// The letter after the first single "&" of a caption, in capitals; none when "&&" only.
QChar mnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == ' ') continue;  // "Title  &  Keywords": an ampersand shown as it is
    if (text[i + 1] != '&') return text[i + 1].toUpper();
    // Skips the second half of "&&", so that "Save && &Exit" gives E.
    ++i;
  }
  return {};
}

using Claims = QMap<QChar, QStringList>;

void claim(Claims& claims, const QString& text, const QString& where) {
  // A caption without an access key claims nothing.
  if (QChar key = mnemonicOf(text); !key.isNull()) claims[key] << QStringLiteral("\"%1\" (%2)").arg(text, where);
}

void reportShared(const Claims& claims, const QString& prefix, QStringList* out) {
  for (auto i = claims.begin(); i != claims.end(); ++i)
    if (i.value().size() > 1) *out << QStringLiteral("%1Alt+%2: %3").arg(prefix, QString(i.key()), i.value().join(", "));
}

// Letters need to differ only within one menu, so each menu starts its own map and submenus are
// checked by recursion.
void checkMenu(const QMenu* menu, QStringList* out) {
  Claims items;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (a->isEnabled()) claim(items, a->text(), "item");  // a disabled item cannot be chosen
    if (a->menu()) checkMenu(a->menu(), out);
  }
  reportShared(items, QStringLiteral("menu \"%1\": ").arg(menu->title()), out);
}

// The window's own controls, not those of another window (a dialog) below it.
bool ownVisible(const QWidget* w, const QWidget* window) { return w->window() == window && w->isVisibleTo(window); }

}  // namespace

QStringList mnemonicClashes(const QWidget* window) {
  QStringList out;
  // Menu bar, buttons, group boxes and labels share this map because they all answer to
  // Alt+letter: a menu "&File" and a button "&Find" are both listed under F and reported as one
  // clash. Disabled ones claim their letter too, unlike disabled menu items.
  Claims keys;
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
    if (!ownVisible(bar, window)) continue;
    for (const QAction* a : bar->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      claim(keys, a->text(), "menu bar");
      if (a->menu()) checkMenu(a->menu(), &out);
    }
  }
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (ownVisible(b, window) && !b->property(kSharedAccessKeyWins).toBool()) claim(keys, b->text(), b->objectName());
  for (const QGroupBox* g : window->findChildren<QGroupBox*>())
    if (ownVisible(g, window)) claim(keys, g->title(), g->objectName());
  for (const QLabel* l : window->findChildren<QLabel*>()) {
    // In rich text an "&" can begin an entity such as "&amp;", so it is not read as an access key.
    if (!ownVisible(l, window) || l->textFormat() == Qt::RichText || mnemonicOf(l->text()).isNull()) continue;
    if (l->buddy()) claim(keys, l->text(), l->objectName());
    else out << QStringLiteral("label %1 \"%2\" shows its \"&\": it has no buddy").arg(l->objectName(), l->text());
  }
  reportShared(keys, QString(), &out);
  return out;
}

std::vector<MenuRow> withWindowHelpMenu(std::vector<MenuRow> menus) {
  // Shortcut and state keep their defaults, so these rows match only items that are enabled,
  // visible, unchecked and without a shortcut.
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
  // Runs to the longer list, so a surplus row on either side is reported against "nothing". Rows
  // pair up by position: one missing item shifts those after it, and the first line reported is
  // the one to look at.
  const size_t n = std::max(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    const MenuRow* a = i < actual.size() ? &actual[i] : nullptr;
    const MenuRow* e = i < expected.size() ? &expected[i] : nullptr;
    // kCheckable is compared one way only: a row expected plain accepts a checkable item, but a
    // row expected checkable rejects a plain one. The other bits must be equal.
    if (a && e && a->depth == e->depth && a->text == e->text && a->shortcut == e->shortcut &&
        (a->state & ~kCheckable) == (e->state & ~kCheckable) && (!(e->state & kCheckable) || (a->state & kCheckable)))
      continue;
    // Both row texts go in through one arg() call, so a "%1" inside a caption is not taken for a
    // placeholder.
    out << QStringLiteral("row %1: expected %2, built %3")
               .arg(i + 1)
               .arg(e ? rowText(*e) : QStringLiteral("nothing"), a ? rowText(*a) : QStringLiteral("nothing"));
  }
  return out;
}

QStringList captionDifferences(const QWidget* window, const std::vector<CaptionRow>& expected) {
  QStringList out;
  for (const CaptionRow& e : expected) {
    // findChild() searches only below the window, so the window's own name is tried first.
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
  // Rows scrolled out of sight still count; only those hidden in the view are left out. The list
  // must have a model.
  for (int i = 0; i < list->model()->rowCount(); ++i) n += list->isRowHidden(i) ? 0 : 1;
  return n;
}

}  // namespace zephyn::gui::test
