// W43FormR.h: "Zephyn Reply Header", where an item of the reply area is addressed: subject, name, user id, section.
#pragma once

#include "zephyn/reply/address_book.h"
#include "zephyn/reply/reply_core.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zephyn::gui {

class W43FormR : public QDialog {
  Q_OBJECT

 public:
  W43FormR(const reply::ReplyHeader& header, QWidget* parent = nullptr);
  // The header as the person left it; valid after "&Ok".
  const reply::ReplyHeader& header() const { return header_; }
  // "Browse": the address book's "Send To?" chooser; none leaves the button off.
  std::function<std::optional<reply::AddressEntry>()> browse;

  void accept() override;

 private:
  void fillFromBrowse();

  reply::ReplyHeader header_;
  QLineEdit *subject_, *name_, *id_;
  QComboBox* section_ = nullptr;        // the captured sections to choose from
  QLineEdit* typedSection_ = nullptr;   // or, before any were captured, the section typed
  QLabel* sectionLabel_;
};

// Shows the dialog; true on "&Ok" with `header` changed.
bool editReplyHeader(QWidget* parent, reply::ReplyHeader& header, const reply::AddressBook& book);

}  // namespace zephyn::gui
