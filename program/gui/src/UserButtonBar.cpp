// UserButtonBar.cpp: lays out the user buttons on their grid, each with its caption, picture and command.
#include "zephyn/gui/UserButtonBar.h"

#include "zephyn/gui/caption_shading.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace zephyn::gui {

// Shows a titled grid of user buttons and reports a click by passing the button's command text to
// onCommand. The constructor installs the vertical layout that the other methods rely on; setBar
// empties it and builds the new bar, and followCommands later enables or disables the buttons it
// recorded.
UserButtonBar::UserButtonBar(QWidget* parent) : QFrame(parent) {
  setObjectName("BBarPanel");
  setFrameShape(QFrame::StyledPanel);
  new QVBoxLayout(this);
  layout()->setContentsMargins(4, 4, 4, 4);
}

void UserButtonBar::clear() {
  // takeAt hands over ownership of the item but a layout never owns its widgets, so both need
  // deleting. The inner loop does the same for the button grid, one level down.
  while (QLayoutItem* item = layout()->takeAt(0)) {
    if (item->widget()) delete item->widget();
    if (item->layout()) {
      while (QLayoutItem* inner = item->layout()->takeAt(0)) {
        delete inner->widget();
        delete inner;
      }
    }
    delete item;
  }
  buttons_ = 0;
  // These entries point at the buttons just deleted, so they must go too, or followCommands would
  // touch freed widgets.
  commands_.clear();
}

void UserButtonBar::setBar(const std::optional<shell::ButtonBar>& bar) {
  clear();
  // Without a bar the panel stays empty, since the old contents are already gone.
  if (!bar) return;
  auto* outer = static_cast<QVBoxLayout*>(layout());
  if (!bar->title.empty()) {
    auto* title = new ShadedLabel(QString::fromStdString(bar->title));
    title->setObjectName("BBarTitle");
    title->setAlignment(Qt::AlignCenter);
    outer->addWidget(title);
  }
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  for (int r = 0; r < bar->rows; ++r) grid->setRowMinimumHeight(r, bar->cellHeight);
  for (int c = 0; c < bar->columns; ++c) grid->setColumnMinimumWidth(c, bar->cellWidth);
  for (const shell::UserButton& b : bar->buttons) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("BBarCmd%1").arg(buttons_));
    button->setText(QString::fromStdString(b.caption));
    button->setToolTip(QString::fromStdString(b.caption).remove('&'));
    if (!b.picture.empty() && QFileInfo::exists(QString::fromStdString(b.picture))) {
      button->setIcon(QIcon(QString::fromStdString(b.picture)));
      button->setToolButtonStyle(b.caption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    button->setFixedSize(bar->buttonWidth, bar->buttonHeight);
    // The handler keeps its own copy because the bar passed in may be gone by the time of a click.
    const std::string command = b.command;
    connect(button, &QToolButton::clicked, this, [this, command] {
      if (onCommand) onCommand(command);
    });
    grid->addWidget(button, b.row, b.column, Qt::AlignCenter);
    commands_.emplace_back(button, b.command);
    ++buttons_;
  }
  outer->addLayout(grid);
  outer->addStretch();
}

void UserButtonBar::followCommands(const std::function<bool(const std::string& command)>& available) {
  for (const auto& [button, command] : commands_) button->setEnabled(available(command));
}

}  // namespace zephyn::gui
