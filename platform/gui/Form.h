// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window: minimum size, create, destroy and resize events.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>


#include <QWidget>

#include "platform/gui/Control.h"
#include "platform/gui/Graphics.h"

// poOwnerFormCenter: centred over the window that owns it (on the owner's
// screen), each time it is shown anew.
enum class TPosition { poDesigned, poDesktopCenter, poOwnerFormCenter };

// A top-level window. OnCreate runs from DoCreate, which the program entry calls
// once the form's components exist; OnDestroy runs from the destructor while
// they still exist. Min sizes are outer sizes (frame included). The widget is
// private: a form of the program's sees the stand-in's face alone.
class TForm : private QWidget, public TControl {
  Q_OBJECT
 public:
  TForm();
  // A window of its own that the owner keeps: it goes with the owner, and
  // closing the owner ends the program even while this one is open.
  explicit TForm(TForm* Owner);
  ~TForm() override;
  void SetCaption(const std::string& Caption);  // code-page-932 bytes
  std::string Caption() const;
  void SetFormFont(const TFont& Font);
  void SetColor(TColor Colour);
  // Outer size, frame included.
  int Width() const;
  int Height() const;
  void SetOuterSize(int Width, int Height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int Width, int Height);
  void SetPosition(TPosition Position);  // poDesktopCenter centres on the first show
  // Where the window stands on the desktop, frame included; for a maximised
  // or minimised window, where it stands once restored.
  TRect Placement() const;
  // Opens the window there (frame included) rather than at its outer size
  // centred; takes effect at the first show, at once on a window already on screen.
  void SetPlacement(const TRect& Placement);
  void SetMinSize(int MinWidth, int MinHeight);
  int MinWidth() const;
  int MinHeight() const;
  // The frame the window system adds (outer minus client); 0 x 0 without one.
  TSize FrameSize() const;
  // Posts a close request; the window closes once the message loop runs.
  void PostClose();
  void Show() { show(); }
  bool Visible() const { return isVisible(); }
  // Closes the window now (a close request that is carried out at once).
  void Close() { close(); }
  // Raises the window above the others and gives it the keyboard.
  void BringToFront() {
    raise();
    activateWindow();
  }
  // Tab moves the keyboard focus from Before to After.
  static void SetTabOrder(TControl* Before, TControl* After) {
    QWidget::setTabOrder(NativeOf(Before), NativeOf(After));
  }
  void DoCreate();
  // The component of that name among the window's own (its code name, as a
  // script clicks it), when it is of that type; null otherwise. The window's
  // own windows count among its components.
  template <typename T>
  T* FindComponent(const std::string& Name) const {
    return dynamic_cast<T*>(FindControl(Name));
  }

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;
  // Fires once, from the message loop, when the window is first on screen:
  // shown, exposed, framed by the window manager and sized and placed with
  // that frame.
  TNotifyEvent OnShown;
  // Fires when the window is about to close, while it still has its place on screen.
  TNotifyEvent OnClose;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void RunDestroy();  // for subclasses whose destructor must run OnDestroy first

 private:
  TControl* FindControl(const std::string& Name) const;
  void ApplyMinSize();
  QMargins FrameMargins() const;
  void ApplyOuterSizeAndPosition();
  void CentreOverOwner();
  void FirstOnScreen();
  std::string caption_;
  TPosition position_ = TPosition::poDesigned;
  int minWidth_ = 0, minHeight_ = 0;  // of the client area
  bool destroyed_ = false;
  bool shownOnce_ = false;
  bool onScreen_ = false;
  TSize pendingOuter_;  // an outer size asked for before the frame was known
  std::optional<QPoint> pendingTopLeft_;  // a placement's outer corner, likewise
  TSize appliedFrame_;  // the frame the outer size and position were last worked out with
  bool closePending_ = false;  // a close request arrived before the window was shown
};
