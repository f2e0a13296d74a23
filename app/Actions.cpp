// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Actions.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/Output.h"
#include "app/StateDump.h"
#include "catalogue/ItemTableSort.h"
#include "platform/gui/Application.h"
#include "ui/widgets/Snapshot.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// A handler's error goes where the running program sends it: the dialog, or
// in a batch run the message sink.
template <typename F>
void AsUserAction(F&& Action) {
  // Catches whatever derives from std::exception, EActionError included. A check that must end the
  // run therefore has to be made before the call to this wrapper, not inside the wrapped action.
  try {
    Action();
  } catch (const std::exception& error) {
    ShowMessage(error.what());
  }
}

// The range test stands outside AsUserAction so that its EActionError reaches the caller. With 3
// entries, positions 0 to 2 go on to PickUnit and 3 throws. No lower bound is tested, as ParsePick
// yields no negative number.
void Pick(TFrmZarnV2ItemMain& Form, int Position) {
  if (Position >= Form.UnitListCount())
    throw EActionError("pick:" + std::to_string(Position) + " is outside the unit List of " +
                       std::to_string(Form.UnitListCount()) + " entries");
  AsUserAction([&] { Form.PickUnit(Position); });
}

// A column of the item table, as sort: and filter: name it.
void NeedColumn(const TFrmZarnV2ItemMain& Form, const char* Action, int Column) {
  // Columns count from 0: in a table of 5 columns, 4 is the last one accepted and 5 throws.
  if (Column >= Form.ColumnCount())
    throw EActionError(std::string(Action) + ":" + std::to_string(Column) + " is outside the table of " +
                       std::to_string(Form.ColumnCount()) + " columns");
}

}  // namespace

// The minimum is set for the whole window, so the frame is taken off first. With a minimum width
// of 800 and a frame of 16, a client width of 600 becomes 784, while 900 stays 900.
TClientSize HeldToMinimum(const TFrmZarnV2ItemMain& Form, int Width, int Height) {
  const TSize frame = Form.FrameSize();
  // A frame wider than the minimum would give a negative limit; 0 takes its place.
  const int minClientWidth = std::max(0, Form.MinWidth() - frame.cx);
  const int minClientHeight = std::max(0, Form.MinHeight() - frame.cy);
  return {std::max(Width, minClientWidth), std::max(Height, minClientHeight)};
}

void SaveStateDump(TFrmZarnV2ItemMain& Form, const std::string& Path) {
  WriteOutputFile(Path, StateDumpJson(Form));
}

void SaveScreenshot(TFrmZarnV2ItemMain& Form, const std::string& Path) {
  // SaveWidgetPng reports failure by its return value, which becomes the same exception that
  // WriteOutputFile throws.
  if (!SaveWidgetPng(Form, Path)) throw EOutputError("cannot write the screenshot '" + Path + "'");
}

void PerformAction(TApplication& Application, TFrmZarnV2ItemMain& Form, const TAction& Action) {
  switch (Action.Kind) {
    case TActionKind::Click: {
      AsUserAction([&] { Form.ClickSpeedButton(Action.Button); });
      break;
    }
    case TActionKind::Pick:
      Pick(Form, Action.Position);
      break;
    case TActionKind::Resize: {
      const TClientSize size = HeldToMinimum(Form, Action.Width, Action.Height);
      Form.SetClientSize(size.Width, size.Height);
      break;
    }
    case TActionKind::Dump:
      SaveStateDump(Form, Action.File);
      break;
    case TActionKind::Shot:
      SaveScreenshot(Form, Action.File);
      break;
    case TActionKind::Find:
      // Ctrl+F, the text typed, Enter.
      Form.FindInBar(Action.Text);
      break;
    case TActionKind::Sort:
      // The column is known to exist before the title is clicked; ParseSort could only hold it to
      // MaxColumn, without a table to look at.
      NeedColumn(Form, "sort", Action.Column);
      Form.ClickColumnTitle(Action.Column);
      break;
    case TActionKind::Copy:
      WriteOutputFile(Action.File, Form.ItemTableText());
      break;
    case TActionKind::Filter:
      // What the bounds asked for by a right click on the column's title set.
      if (Action.HasFilter) NeedColumn(Form, "filter", Action.Column);
      AsUserAction([&] {
        // An empty optional removes the filter. The column is left unchecked in that case, since
        // it is only the default 0.
        Form.SetItemFilter(Action.HasFilter ? std::optional<TItemFilter>(TItemFilter{Action.Column, Action.Min, Action.Max})
                                            : std::nullopt);
      });
      break;
    case TActionKind::Compare:
      AsUserAction([&] { Form.OpenComparison(Action.Units); });
      break;
    case TActionKind::Reload:
      AsUserAction([&] { Form.ReloadGame(); });
      break;
    case TActionKind::Build: {
      if (Action.Text.empty()) {
        Form.EmptyBuild();
        break;
      }
      // A pick that cannot be is the script's error, with the reason, as a
      // pick beyond the list is.
      const int unit = Form.View().ItemTable().Unit;
      const TReadResult<std::size_t> item = Form.View().BuildItemNamed(unit, Action.Text);
      if (!item) throw EActionError("build:" + Action.Text + " is refused: " + item.Error().Detail);
      // AddToBuild returns a reason when it refuses and nothing when it accepts, so a value here
      // means failure.
      if (const std::optional<std::string> refusal = Form.AddToBuild(*item))
        throw EActionError("build:" + Action.Text + " is refused: " + *refusal);
      break;
    }
    case TActionKind::BuildPane:
      AsUserAction([&] { Form.ToggleBuildPane(); });
      break;
    case TActionKind::Chart:
      if (Action.Text.empty()) {
        Form.CloseChart();
        break;
      }
      if (const std::optional<std::string> refusal = Form.OpenChart(Action.Text, Action.YField))
        throw EActionError("chart:" + Action.Text + ":" + Action.YField + " is refused: " + *refusal);
      break;
    case TActionKind::Names:
      // The number is an index into NameDisplayWords, so the order of those words and the values
      // of TNameDisplay must agree.
      AsUserAction([&] { Form.SetNameDisplay(static_cast<TNameDisplay>(Action.NameDisplay)); });
      break;
  }
  // Reached also after an error that AsUserAction has shown, but not after an EActionError or
  // EOutputError, which leave the function at once.
  Application.ProcessMessages();
}
