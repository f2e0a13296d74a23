// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Actions.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/Output.h"
#include "app/StateDump.h"
#include "platform/gui/Application.h"
#include "ui/widgets/Snapshot.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// A handler's error goes where the running program sends it: the dialog, or
// in a batch run the message sink.
template <typename F>
void AsUserAction(F&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}

void Pick(TComboBox& list, int position) {
  if (position >= list.Count())
    throw EActionError("pick:" + std::to_string(position) + " is outside the unit list of " +
                       std::to_string(list.Count()) + " entries");
  AsUserAction([&] { list.Pick(position); });
}

}  // namespace

TClientSize HeldToMinimum(const TFrmZarnV2ItemMain& form, int width, int height) {
  const TSize frame = form.FrameSize();
  const int minClientWidth = std::max(0, form.MinWidth() - frame.cx);
  const int minClientHeight = std::max(0, form.MinHeight() - frame.cy);
  return {std::max(width, minClientWidth), std::max(height, minClientHeight)};
}

void SaveStateDump(TFrmZarnV2ItemMain& form, const std::string& path) {
  WriteOutputFile(path, StateDumpJson(form));
}

void SaveScreenshot(TFrmZarnV2ItemMain& form, const std::string& path) {
  if (!SaveWidgetPng(form, path)) throw EOutputError("cannot write the screenshot '" + path + "'");
}

void PerformAction(TApplication& application, TFrmZarnV2ItemMain& form, const TAction& action) {
  switch (action.Kind) {
    case TActionKind::Click: {
      TSpeedButton* button = form.SpeedButtons().at(action.Button);
      AsUserAction([&] { button->Click(); });
      break;
    }
    case TActionKind::Pick:
      Pick(*form.ComUnit, action.Position);
      break;
    case TActionKind::Resize: {
      const TClientSize size = HeldToMinimum(form, action.Width, action.Height);
      form.SetClientSize(size.Width, size.Height);
      break;
    }
    case TActionKind::Dump:
      SaveStateDump(form, action.File);
      break;
    case TActionKind::Shot:
      SaveScreenshot(form, action.File);
      break;
    case TActionKind::Find:
      // Ctrl+F, the text typed, Enter.
      form.OpenFindBar();
      form.FindBar->SetText(action.Text);
      form.FindBar->Submit();
      break;
    case TActionKind::Sort:
      if (action.Column >= form.StgItem->ColCount())
        throw EActionError("sort:" + std::to_string(action.Column) + " is outside the table of " +
                           std::to_string(form.StgItem->ColCount()) + " columns");
      form.StgItem->ClickFixedCell(action.Column, 0);
      break;
    case TActionKind::Copy:
      WriteOutputFile(action.File, form.ItemTableText());
      break;
    case TActionKind::Filter:
      // What the bounds asked for by a right click on the column's title set.
      if (action.HasFilter && action.Column >= form.StgItem->ColCount())
        throw EActionError("filter:" + std::to_string(action.Column) + " is outside the table of " +
                           std::to_string(form.StgItem->ColCount()) + " columns");
      AsUserAction([&] {
        form.SetItemFilter(action.HasFilter ? std::optional<TItemFilter>(TItemFilter{action.Column, action.Min, action.Max})
                                            : std::nullopt);
      });
      break;
    case TActionKind::Compare:
      AsUserAction([&] { form.OpenComparison(action.Units); });
      break;
    case TActionKind::Reload:
      AsUserAction([&] { form.ReloadGame(); });
      break;
    case TActionKind::Names:
      AsUserAction([&] { form.SetNameDisplay(static_cast<TNameDisplay>(action.NameDisplay)); });
      break;
  }
  application.ProcessMessages();
}
