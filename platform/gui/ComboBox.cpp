// SPDX-License-Identifier: GPL-3.0-or-later
// A pick-only drop-down list of code-page-932 strings.
#include "platform/gui/ComboBox.h"

#include <stdexcept>

#include <QKeyEvent>
#include <QStyledItemDelegate>

#include "platform/gui/Application.h"

namespace {

// Rows of the drop-down list all of one height, as the window asks for them.
class TFixedHeightDelegate : public QStyledItemDelegate {
 public:
  TFixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    return size;
  }

 private:
  int height_;
};

}  // namespace

TComboBox::TComboBox(QWidget* parent) : TControl<QComboBox>(parent) {
  setEditable(false);
  // activated comes only from the user (and from Pick), also when the entry
  // picked is the one already shown; code that sets the index never emits it.
  connect(this, &QComboBox::activated, this, [this](int) {
    if (OnClick) OnClick(this);
  });
}

void TComboBox::Clear() {
  items_.clear();
  clear();
}

void TComboBox::Add(const std::string& text) {
  items_.push_back(text);
  // The toolkit selects the first entry added to an empty list; a list
  // filled from code shows nothing until an index is set.
  const int selected = currentIndex();
  addItem(AnsiToQString(text));
  if (currentIndex() != selected) setCurrentIndex(selected);
}

std::string TComboBox::Item(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
    throw std::out_of_range("list index out of bounds");
  }
  return items_[static_cast<std::size_t>(index)];
}

void TComboBox::SetItemIndex(int index) { setCurrentIndex(index < count() ? index : -1); }

void TComboBox::SetDropDownCount(int rows) { setMaxVisibleItems(rows); }

void TComboBox::SetItemHeight(int pixels) {
  // The combo box leaves deleting a replaced delegate to its owner.
  QAbstractItemDelegate* previous = itemDelegate();
  setItemDelegate(new TFixedHeightDelegate(pixels, this));
  if (dynamic_cast<TFixedHeightDelegate*>(previous) != nullptr) delete previous;
}

void TComboBox::keyPressEvent(QKeyEvent* event) {
  // The closed list steps on a key and reports the step at once, inside this call.
  steppedByKey_ = true;
  QComboBox::keyPressEvent(event);
  steppedByKey_ = false;
}

void TComboBox::Pick(int index) {
  if (index < 0 || index >= count()) throw std::out_of_range("list index out of bounds");
  setCurrentIndex(index);
  emit activated(index);
}
