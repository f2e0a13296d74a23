// SPDX-License-Identifier: GPL-3.0-or-later
// The pick-only combo box: user picks fire OnClick, code does not.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Native.h"

namespace {

// Checks a drop-down list that reports picks but stays silent when code changes it. Each test
// builds a fresh TUnitList, whose constructor hooks OnClick to a counter and adds three entries,
// two of them as code page 932 bytes. The tests then drive the combo by its own calls, by the
// QComboBox behind it or by a key event, and compare index and click count. The form is declared
// before the combo, which takes its address, and so outlives it.
struct TUnitList {
  TForm parent;
  TComboBox combo{&parent};
  int clicks = 0;
  TUnitList() {
    combo.OnClick = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &combo);
      ++clicks;
    };
    for (const char* name : {"\x95\xe0\x95\xba", "\xba\xdd\xc4\xdb\xb0\xd7", "Tank"}) combo.Add(name);
  }
};

TEST(ComboBox, IsADropDownListOfConvertedEntries) {
  TUnitList list;
  EXPECT_FALSE(NativeAs<QComboBox>(list.combo).isEditable());
  EXPECT_EQ(list.combo.Count(), 3);
  EXPECT_EQ(NativeAs<QComboBox>(list.combo).itemText(0), QString::fromUtf8("歩兵"));
  EXPECT_EQ(NativeAs<QComboBox>(list.combo).itemText(1), QString::fromUtf8("ｺﾝﾄﾛｰﾗ"));
  // Item gives back the bytes as they were added; only the widget holds the converted text.
  EXPECT_EQ(list.combo.Item(1), "\xba\xdd\xc4\xdb\xb0\xd7");
  EXPECT_THROW(list.combo.Item(3), std::out_of_range);
}

TEST(ComboBox, CodeSetsIndexWithoutClick) {
  TUnitList list;
  list.combo.SetItemIndex(2);
  EXPECT_EQ(list.combo.ItemIndex(), 2);
  list.combo.SetItemIndex(0);
  list.combo.SetItemIndex(-1);
  EXPECT_EQ(list.combo.ItemIndex(), -1);
  EXPECT_EQ(list.clicks, 0);
}

TEST(ComboBox, UserPickFiresAlsoForTheSameEntry) {
  TUnitList list;
  list.combo.Pick(1);
  EXPECT_EQ(list.combo.ItemIndex(), 1);
  EXPECT_EQ(list.clicks, 1);
  list.combo.Pick(1);
  EXPECT_EQ(list.clicks, 2);
  EXPECT_THROW(list.combo.Pick(7), std::out_of_range);
  // The real signal the widget emits when the user picks from its popup.
  NativeAs<QComboBox>(list.combo).setCurrentIndex(2);
  emit NativeAs<QComboBox>(list.combo).activated(2);
  // Up from 2 to 3: neither the refused Pick(7) nor setCurrentIndex(2) counted, only the emitted
  // signal.
  EXPECT_EQ(list.clicks, 3);
}

TEST(ComboBox, KeyboardPickOnTheClosedListFires) {
  TUnitList list;
  list.parent.Show();
  list.combo.SetItemIndex(0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so no event loop has to run before the checks.
  QApplication::sendEvent(&NativeWidget(list.combo), &down);
  EXPECT_EQ(list.combo.ItemIndex(), 1);
  EXPECT_EQ(list.clicks, 1);
}

TEST(ComboBox, ClearEmptiesEntriesAndText) {
  TUnitList list;
  list.combo.SetItemIndex(1);
  list.combo.Clear();
  EXPECT_EQ(list.combo.Count(), 0);
  EXPECT_EQ(list.combo.ItemIndex(), -1);
  EXPECT_TRUE(NativeAs<QComboBox>(list.combo).currentText().isEmpty());
  EXPECT_EQ(list.clicks, 0);
}

TEST(ComboBox, FillingSelectsNothingAndKeepsASelection) {
  TUnitList list;
  EXPECT_EQ(list.combo.ItemIndex(), -1) << "the first entry added is not selected";
  EXPECT_TRUE(NativeAs<QComboBox>(list.combo).currentText().isEmpty());
  list.combo.SetItemIndex(1);
  list.combo.Add("Added");
  EXPECT_EQ(list.combo.ItemIndex(), 1);
  list.combo.Clear();
  // The list is empty again here, the state in which a plain QComboBox selects the first item it
  // gets.
  list.combo.Add("Again");
  EXPECT_EQ(list.combo.ItemIndex(), -1);
  EXPECT_EQ(list.clicks, 0);
}

TEST(ComboBox, DropDownRowsAndItemHeight) {
  TUnitList list;
  list.combo.SetDropDownCount(15);
  list.combo.SetItemHeight(12);
  // The same height set twice must still give 12, so a second call may not add to the first.
  list.combo.SetItemHeight(12);
  EXPECT_EQ(NativeAs<QComboBox>(list.combo).maxVisibleItems(), 15);
  QAbstractItemView* view = NativeAs<QComboBox>(list.combo).view();
  EXPECT_EQ(view->sizeHintForRow(0), 12);
}

}  // namespace
