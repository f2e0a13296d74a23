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
  TFixedHeightDelegate(int Height, QObject* Parent) : QStyledItemDelegate(Parent), height_(Height) {}
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QSize size = QStyledItemDelegate::sizeHint(Option, Index);
    size.setHeight(height_);
    return size;
  }

 private:
  int height_;
};

}  // namespace

TComboBox::TComboBox(TControl* Parent) : QComboBox(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {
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

void TComboBox::Add(const std::string& Text) {
  items_.push_back(Text);
  // The toolkit selects the first entry added to an empty list; a list
  // filled from code shows nothing until an index is set.
  const int selected = currentIndex();
  addItem(AnsiToQString(Text));
  if (currentIndex() != selected) setCurrentIndex(selected);
}

std::string TComboBox::Item(int Index) const {
  if (Index < 0 || static_cast<std::size_t>(Index) >= items_.size()) {
    throw std::out_of_range("list index out of bounds");
  }
  return items_[static_cast<std::size_t>(Index)];
}

void TComboBox::SetItemIndex(int Index) { setCurrentIndex(Index < count() ? Index : -1); }

void TComboBox::SetDropDownCount(int Rows) { setMaxVisibleItems(Rows); }

void TComboBox::SetItemHeight(int Pixels) {
  // The combo box leaves deleting a replaced delegate to its owner.
  QAbstractItemDelegate* previous = itemDelegate();
  setItemDelegate(new TFixedHeightDelegate(Pixels, this));
  if (dynamic_cast<TFixedHeightDelegate*>(previous) != nullptr) delete previous;
}

void TComboBox::keyPressEvent(QKeyEvent* Event) {
  // The closed list steps on a key and reports the step at once, inside this call.
  steppedByKey_ = true;
  QComboBox::keyPressEvent(Event);
  steppedByKey_ = false;
}

void TComboBox::Pick(int Index) {
  if (Index < 0 || Index >= count()) throw std::out_of_range("list index out of bounds");
  setCurrentIndex(Index);
  emit activated(Index);
}
