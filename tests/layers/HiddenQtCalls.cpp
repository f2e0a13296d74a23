// SPDX-License-Identifier: GPL-3.0-or-later
// A form of the program's as ui/ writes one: it sees the components through
// the GUI stand-in's headers and the program's own widgets' headers, nothing
// else. With ZARN_CASE 0 it calls their own names and compiles; each other
// case calls the toolkit on a component (or takes the widget behind it, or
// reaches it from a class derived from a component) and must not compile.
// tests/layers/HiddenQt.cmake compiles it once per case.
#include "platform/gui/Controls.h"
#include "platform/gui/Label.h"
#include "ui/widgets/BuildPane.h"
#include "ui/widgets/FindBar.h"
#include "ui/widgets/NoticeBar.h"

// A panel of the window's own: deriving from a component opens nothing of Qt.
class TProbePanel : public TPanel {
 public:
  explicit TProbePanel(TControl* Parent) : TPanel(Parent) {
#if ZARN_CASE == 10
    setFrameShape({});
#endif
  }
};

class TProbeForm : public TForm {
 public:
  TProbeForm() {
    auto* grid = new TStringGrid(this);
    auto* button = new TSpeedButton(this);
    auto* combo = new TComboBox(this);
    auto* image = new TImage(this);
    auto* label = new TLabel(this);
    auto* panel = new TPanel(this);
    auto* findBar = new TFindBar(this, grid);
    auto* notice = new TNoticeBar(this);
    auto* buildPane = new TBuildPane(this);
    new TProbePanel(this);
    auto* paintBox = new TPaintBox(this);
#if ZARN_CASE == 0
    SetCaption("probe");
    SetClientSize(200, 100);
    grid->SetBounds(0, 0, 100, 50);
    grid->SetColCount(2);
    grid->SetCell(1, 0, "title");
    button->SetGroupIndex(1);
    button->SetDown(true);
    combo->Add("entry");
    combo->SetItemIndex(0);
    image->SetImageSize(4, 4);
    label->SetHint("hint");
    panel->SetEnabled(false);
    SetTabOrder(combo, grid);
    button->OnClick = [button](TObject* Sender) { static_cast<void>(Sender == button); };
    findBar->SetText("laser");
    notice->SetText("notice");
    buildPane->SetShown(false);
    paintBox->Invalidate();
#elif ZARN_CASE == 1
    grid->viewport();
#elif ZARN_CASE == 2
    button->setVisible(false);
#elif ZARN_CASE == 3
    combo->addItem(QString());
#elif ZARN_CASE == 4
    image->update();
#elif ZARN_CASE == 5
    label->setText(QString());
#elif ZARN_CASE == 6
    panel->setFrameShape({});
#elif ZARN_CASE == 7
    setWindowTitle(QString());  // the form's own widget, from the program's form
#elif ZARN_CASE == 8
    static_cast<void>(static_cast<QObject*>(grid));  // the widget behind a component
#elif ZARN_CASE == 9
    static_cast<void>(static_cast<QObject*>(this));
#elif ZARN_CASE == 10
    // in TProbePanel
#elif ZARN_CASE == 11
    findBar->show();  // the program's own widgets keep theirs as private
#elif ZARN_CASE == 12
    notice->setText(QString());
#elif ZARN_CASE == 13
    buildPane->update();
#elif ZARN_CASE == 14
    paintBox->setMouseTracking(false);
#endif
  }
};

int main() {
  TProbeForm form;
  return form.Width() > 0 ? 0 : 1;
}
