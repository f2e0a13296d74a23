// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer on a desktop as a user has one: a virtual X server with a window
// manager that frames the window and gives it the focus. What only a framed,
// focused window shows is checked here: its outer size and place, the focus
// rectangle on the current cell, the mouse wheel, scripted actions on the
// shown window and a quiet terminal. The window manager's own reports
// (frame extents) and screenshots are the evidence.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>


#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "e2e/ProgramRun.h"
#include "support/GameFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"
#include "tools/writers/ItemFileWriter.h"
#include "data/GameFiles.h"

// Named, not anonymous: the suite's files share one unity build.
namespace desktop_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Binary = ZARN_BINARY;

constexpr const char* ScreenSize = "1280x1024x24";
constexpr int DesignWidth = 800, DesignHeight = 488;  // the window's outer size
constexpr int ResizedWidth = 1000, ResizedHeight = 600;
constexpr int GridLeft = 296, GridTop = 48;            // in the client area
constexpr int GridBorderLimit = 4;                     // the grid's own border is thinner
constexpr int PowerButtonX = 90 + 84 / 2, PowerButtonY = 8 + 31 / 2;  // where start-up puts it
constexpr int GridLineWidth = 1;
constexpr int LeftButton = 1, WheelDownButton = 5;
constexpr int ItemsPerCategory = 6;  // more rows than a three-row wheel step needs
// Bounds on waiting for the window system; nothing here is about speed.
constexpr auto SettleLimit = 30s;
constexpr auto PollInterval = 100ms;

// What the tests need beside the viewer, and the Debian package of each.
struct TTool {
  const char* Name;
  const char* Package;
};
constexpr std::array<TTool, 6> Tools = {{
    {"Xvfb", "xvfb"},
    {"openbox", "openbox"},
    {"xdotool", "xdotool"},
    {"xwininfo", "x11-utils"},
    {"xprop", "x11-utils"},
    {"import", "imagemagick"},
}};

std::optional<std::string> FindTool(const std::string& Name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / Name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

std::string MissingTools() {
  std::string missing;
  for (const TTool& tool : Tools)
    if (!FindTool(tool.Name)) missing += std::string(missing.empty() ? "" : ", ") + tool.Name + " (" + tool.Package + ")";
  return missing;
}

// Polls until the condition holds or the limit passes; true when it held.
bool WaitUntil(const std::function<bool()>& Condition, std::chrono::seconds Limit = SettleLimit) {
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  while (!Condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(PollInterval);
  }
  return true;
}

// The number after a label in a tool's report ("Width: 800"), or nullopt.
std::optional<int> NumberAfter(const std::string& Text, const std::string& Label) {
  const std::size_t at = Text.find(Label);
  if (at == std::string::npos) return std::nullopt;
  try {
    return std::stoi(Text.substr(at + Label.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct TRgb {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};
constexpr TRgb White{255, 255, 255};
constexpr TRgb Navy{0, 0, 128};

// A screenshot as ImageMagick writes it in binary PPM (P6, 8-bit).
struct TShot {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Rgb;
  TRgb At(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= Width || Y >= Height) return {};
    const std::size_t i = (static_cast<std::size_t>(Y) * Width + X) * 3;
    return {Rgb[i], Rgb[i + 1], Rgb[i + 2]};
  }
};

TShot ReadPpm(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  TShot shot;
  const auto skipComments = [&] {
    file >> std::ws;
    while (file.peek() == '#') {
      std::string comment;
      std::getline(file, comment);
      file >> std::ws;
    }
  };
  file >> magic;
  skipComments();
  file >> shot.Width;
  skipComments();
  file >> shot.Height;
  skipComments();
  file >> maxValue;
  file.get();  // the one whitespace before the pixels
  constexpr int ByteMax = 255;
  if (!file || magic != "P6" || maxValue != ByteMax || shot.Width <= 0 || shot.Height <= 0) return {};
  shot.Rgb.resize(static_cast<std::size_t>(shot.Width) * shot.Height * 3);
  file.read(reinterpret_cast<char*>(shot.Rgb.data()), static_cast<std::streamsize>(shot.Rgb.size()));
  if (!file) return {};
  return shot;
}

// How a dotted focus rectangle shows on the grid's black: along each edge of
// the cell every other pixel is inverted to white.
struct TEdgeDots {
  int Whites = 0;
  bool Dotted = true;  // every edge at least half white, no two whites side by side
};

TEdgeDots FocusDots(const TShot& Shot, int Left, int Top, int Width, int Height) {
  TEdgeDots result;
  const auto edge = [&](int X0, int Y0, int Dx, int Dy, int Length) {
    int whites = 0;
    bool previousWhite = false, adjacent = false;
    for (int i = 0; i < Length; ++i) {
      const bool white = Shot.At(X0 + i * Dx, Y0 + i * Dy) == White;
      adjacent = adjacent || (white && previousWhite);
      previousWhite = white;
      whites += white ? 1 : 0;
    }
    result.Whites += whites;
    result.Dotted = result.Dotted && !adjacent && whites * 2 >= Length - 1;
  };
  edge(Left, Top, 1, 0, Width);
  edge(Left, Top + Height - 1, 1, 0, Width);
  edge(Left, Top, 0, 1, Height);
  edge(Left + Width - 1, Top, 0, 1, Height);
  return result;
}

// An X server of its own with the window manager on it, for the whole suite.
class TDesktop {
 public:
  explicit TDesktop(const TTempDir& Logs) {
    std::array<int, 2> pipeFds{-1, -1};
    if (pipe2(pipeFds.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    // The server picks a free display itself and reports it when it is ready.
    server_ = std::make_unique<TBackgroundProgram>(
        *FindTool("Xvfb"), std::vector<std::string>{"-displayfd", "3", "-screen", "0", ScreenSize, "-nolisten", "tcp"},
        std::vector<TEnvChange>{}, Logs.File("xvfb.log"), pipeFds[1]);
    close(pipeFds[1]);
    display_ = ReadDisplay(pipeFds[0]);
    close(pipeFds[0]);
    if (display_.empty()) throw std::runtime_error("Xvfb did not start: " + ReadText(Logs.File("xvfb.log")));
    windowManager_ = std::make_unique<TBackgroundProgram>(*FindTool("openbox"), std::vector<std::string>{},
                                                          std::vector<TEnvChange>{{"DISPLAY", display_}},
                                                          Logs.File("openbox.log"));
    if (!WaitUntil([&] { return Tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos; }))
      throw std::runtime_error("the window manager did not start: " + ReadText(Logs.File("openbox.log")));
  }

  // The viewer's environment as a desktop session that set no runtime folder
  // gives it, with a configuration folder of the suite's own: the window's
  // remembered place in a user's settings file would change its first size.
  std::vector<TEnvChange> SessionEnv() const {
    return {{"DISPLAY", display_},
            {"QT_QPA_PLATFORM", std::string("xcb")},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_RUNTIME_DIR", std::nullopt},
            {"XDG_CONFIG_HOME", config_.Path()},
            {"QT_LOGGING_RULES", std::nullopt}};
  }

  // Runs one of the X tools on this display and returns what it printed.
  std::string Tool(const std::string& Name, const std::vector<std::string>& Args) const {
    return RunProgramAndWait(*FindTool(Name), Args, {{"DISPLAY", display_}}).Out;
  }

 private:
  static std::string ReadDisplay(int Fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + SettleLimit;
    while (number.empty() || number.back() != '\n') {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd readable{Fd, POLLIN, 0};
      if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return {};
      char c = 0;
      if (read(Fd, &c, 1) != 1) return {};
      number += c;
    }
    number.pop_back();
    return number.empty() ? std::string() : ":" + number;
  }

  std::unique_ptr<TBackgroundProgram> server_;
  std::unique_ptr<TBackgroundProgram> windowManager_;
  std::string display_;
  TTempDir config_;
};

// The window as the window manager reports it: client area and frame extents.
struct TWindowPlace {
  int ClientLeft = -1, ClientTop = -1, ClientWidth = -1, ClientHeight = -1;
  int FrameLeft = -1, FrameRight = -1, FrameTop = -1, FrameBottom = -1;
  bool Framed() const { return FrameLeft >= 0; }
  int OuterLeft() const { return ClientLeft - FrameLeft; }
  int OuterTop() const { return ClientTop - FrameTop; }
  int OuterWidth() const { return ClientWidth + FrameLeft + FrameRight; }
  int OuterHeight() const { return ClientHeight + FrameTop + FrameBottom; }
};

// The viewer started as a user starts it, on the desktop, and its main window.
class TViewerOnDesktop {
 public:
  TViewerOnDesktop(const TDesktop& Desktop, const TTempDir& Files, const std::vector<std::string>& Args)
      : desktop_(Desktop), files_(Files), errFile_(Files.File("viewer-stderr.txt")) {
    program_ = std::make_unique<TBackgroundProgram>(Binary, Args, Desktop.SessionEnv(), errFile_);
    WaitUntil([&] {
      const std::vector<std::string> ids = SplitLines(
          desktop_.Tool("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(program_->Pid())}));
      if (!ids.empty()) window_ = ids.front();
      return !window_.empty();
    });
  }

  const std::string& Window() const { return window_; }

  TWindowPlace Place() const {
    TWindowPlace place;
    const std::string info = desktop_.Tool("xwininfo", {"-id", window_});
    place.ClientLeft = NumberAfter(info, "Absolute upper-left X:").value_or(-1);
    place.ClientTop = NumberAfter(info, "Absolute upper-left Y:").value_or(-1);
    place.ClientWidth = NumberAfter(info, "Width:").value_or(-1);
    place.ClientHeight = NumberAfter(info, "Height:").value_or(-1);
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const std::string extents = desktop_.Tool("xprop", {"-id", window_, "_NET_FRAME_EXTENTS"});
    const std::size_t equals = extents.find('=');
    if (equals != std::string::npos) {
      std::stringstream values(extents.substr(equals + 1));
      char comma = 0;
      int left = -1, right = -1, top = -1, bottom = -1;
      if (values >> left >> comma >> right >> comma >> top >> comma >> bottom) {
        place.FrameLeft = left;
        place.FrameRight = right;
        place.FrameTop = top;
        place.FrameBottom = bottom;
      }
    }
    return place;
  }

  // The client area as it is on screen now; also kept as PNG for a person to look at.
  TShot Shot(const std::string& Name) const {
    const std::string ppm = files_.File(Name + ".ppm");
    desktop_.Tool("import", {"-window", window_, "-depth", "8", ppm});
    desktop_.Tool("import", {"-window", window_, files_.File(Name + ".png")});
    return ReadPpm(ppm);
  }

  // A mouse button pressed and released at a point of the client area.
  void Click(int X, int Y, int Button) const {
    desktop_.Tool("xdotool", {"mousemove", "--sync", "--window", window_, std::to_string(X), std::to_string(Y),
                              "click", std::to_string(Button)});
  }

  // Ends the viewer and returns what it wrote to the terminal.
  std::string StopAndReadTerminal() {
    program_->Stop();
    return ReadText(errFile_);
  }

 private:
  const TDesktop& desktop_;
  const TTempDir& files_;
  std::string errFile_;
  std::unique_ptr<TBackgroundProgram> program_;
  std::string window_;
};

// The grid as a batch run of the same game and clicks lays it out: column
// widths, row heights and the current cell.
struct TGridLayout {
  std::vector<int> ColWidths, RowHeights;
  int Col = -1, Row = -1;
};

TGridLayout BatchGridLayout(const std::string& GameDir, const std::string& Actions) {
  const TProgramResult result = RunProgramAndWait(
      Binary, {"--game-dir", GameDir, "--do", Actions, "--dump-state", "-"}, {{"QT_QPA_PLATFORM", std::string("offscreen")}});
  EXPECT_EQ(result.ExitStatus, 0) << result.Err;
  const TJson grid = ParseJson(result.Out).at("grid");
  TGridLayout layout;
  for (const TJson& width : grid.at("col_widths")) layout.ColWidths.push_back(width.get<int>());
  for (const TJson& height : grid.at("row_heights")) layout.RowHeights.push_back(height.get<int>());
  layout.Col = grid.at("col").get<int>();
  layout.Row = grid.at("row").get<int>();
  return layout;
}

struct TCellBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// Where a cell is in the client area: the grid's top-left cell is the first
// navy pixel inside its border, and every cell before it adds a grid line.
std::optional<TCellBox> CellOnScreen(const TShot& Shot, const TGridLayout& Layout, int Col, int Row) {
  if (Col < 0 || Row < 0 || Col >= static_cast<int>(Layout.ColWidths.size()) ||
      Row >= static_cast<int>(Layout.RowHeights.size()))
    return std::nullopt;
  for (int border = 0; border <= GridBorderLimit; ++border) {
    if (!(Shot.At(GridLeft + border, GridTop + border) == Navy)) continue;
    TCellBox box{GridLeft + border, GridTop + border, Layout.ColWidths[Col], Layout.RowHeights[Row]};
    for (int c = 0; c < Col; ++c) box.Left += Layout.ColWidths[c] + GridLineWidth;
    for (int r = 0; r < Row; ++r) box.Top += Layout.RowHeights[r] + GridLineWidth;
    return box;
  }
  return std::nullopt;
}

TEdgeDots FocusDotsOnCell(const TShot& Shot, const TGridLayout& Layout, int Col, int Row) {
  const std::optional<TCellBox> box = CellOnScreen(Shot, Layout, Col, Row);
  if (!box) {
    ADD_FAILURE() << "the grid's header was not found on the screenshot";
    return {0, false};
  }
  return FocusDots(Shot, box->Left, box->Top, box->Width, box->Height);
}

// A game where the first INF unit has several items of every category it can mount.
void FillGame(TGameFixture& Game) {
  AddItemsOfFirstUnit(Game, ItemsPerCategory);
  AddStandardSprites(Game);
}

class DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    missing_ = MissingTools();
    if (!missing_.empty()) return;
    logs_ = std::make_unique<TTempDir>();
    desktop_ = std::make_unique<TDesktop>(*logs_);
  }
  static void TearDownTestSuite() {
    desktop_.reset();
    logs_.reset();
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << "needs " << missing_;
    FillGame(Game);
    Game.Write();
  }
  std::unique_ptr<TViewerOnDesktop> StartViewer(const std::vector<std::string>& ExtraArgs = {}) {
    std::vector<std::string> args = {"--game-dir", Game.Temp.Path()};
    args.insert(args.end(), ExtraArgs.begin(), ExtraArgs.end());
    auto viewer = std::make_unique<TViewerOnDesktop>(*desktop_, Files, args);
    EXPECT_FALSE(viewer->Window().empty()) << "the viewer's window did not appear";
    return viewer;
  }

  static std::string missing_;
  static std::unique_ptr<TTempDir> logs_;
  static std::unique_ptr<TDesktop> desktop_;
  TGameFixture Game;
  TTempDir Files;
};

std::string DesktopTest::missing_;
std::unique_ptr<TTempDir> DesktopTest::logs_;
std::unique_ptr<TDesktop> DesktopTest::desktop_;

TEST_F(DesktopTest, OuterSizeIsTheDesignSizeCentredOnTheDesktopAndTheTerminalStaysQuiet) {
  auto viewer = StartViewer();
  ASSERT_FALSE(viewer->Window().empty());
  TWindowPlace place;
  WaitUntil([&] {
    place = viewer->Place();
    return place.Framed() && place.OuterWidth() == DesignWidth && place.OuterHeight() == DesignHeight;
  });
  ASSERT_TRUE(place.Framed()) << "the window manager reported no frame";
  EXPECT_GT(place.FrameTop, 0) << "a title bar is part of the outer size";
  EXPECT_EQ(place.OuterWidth(), DesignWidth);
  EXPECT_EQ(place.OuterHeight(), DesignHeight);
  const std::string root = desktop_->Tool("xwininfo", {"-root"});
  const int screenWidth = NumberAfter(root, "Width:").value_or(-1);
  const int screenHeight = NumberAfter(root, "Height:").value_or(-1);
  EXPECT_NEAR(place.OuterLeft(), (screenWidth - place.OuterWidth()) / 2, 1);
  EXPECT_NEAR(place.OuterTop(), (screenHeight - place.OuterHeight()) / 2, 1);
  // No XDG_RUNTIME_DIR in the environment, as without a desktop session.
  EXPECT_EQ(viewer->StopAndReadTerminal(), "");
}

TEST_F(DesktopTest, ACategoryClickShowsTheFocusRectangleAndOneWheelNotchMovesOneRow) {
  const TGridLayout layout = BatchGridLayout(Game.Temp.Path(), "click:SpdBtnPower");
  ASSERT_GE(static_cast<int>(layout.RowHeights.size()), ItemsPerCategory + 1);
  ASSERT_GE(layout.Col, 0);
  ASSERT_GE(layout.Row, 1);
  // The user's own click on the button, and the same click scripted with --do,
  // which acts once the window is shown (possibly before it is active).
  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    bool MouseClick;
  };
  const std::vector<TCase> cases = {
      {"mouse", {}, true},
      {"script", {"--do", "click:SpdBtnPower"}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto viewer = StartViewer(c.Args);
    ASSERT_FALSE(viewer->Window().empty());
    WaitUntil([&] { return viewer->Place().OuterWidth() == DesignWidth; });
    if (c.MouseClick) {
      // At start-up the window was not yet shown, so the grid could not take the focus.
      const TShot before = viewer->Shot(std::string(c.Name) + "-before-click");
      EXPECT_EQ(FocusDotsOnCell(before, layout, layout.Col, layout.Row).Whites, 0);
      viewer->Click(PowerButtonX, PowerButtonY, LeftButton);
    }
    TShot clicked;
    WaitUntil([&] {
      clicked = viewer->Shot(std::string(c.Name) + "-after-click");
      return FocusDotsOnCell(clicked, layout, layout.Col, layout.Row).Dotted;
    });
    EXPECT_TRUE(FocusDotsOnCell(clicked, layout, layout.Col, layout.Row).Dotted);
    EXPECT_EQ(FocusDotsOnCell(clicked, layout, layout.Col, layout.Row + 1).Whites, 0);

    // One notch down over the grid: the current cell moves to the next row, not three.
    const int overGridX = GridLeft + layout.ColWidths[0] * 2, overGridY = GridTop + layout.RowHeights[0] * 3;
    viewer->Click(overGridX, overGridY, WheelDownButton);
    TShot wheeled;
    WaitUntil([&] {
      wheeled = viewer->Shot(std::string(c.Name) + "-after-wheel");
      return FocusDotsOnCell(wheeled, layout, layout.Col, layout.Row).Whites == 0;
    });
    EXPECT_EQ(FocusDotsOnCell(wheeled, layout, layout.Col, layout.Row).Whites, 0);
    EXPECT_TRUE(FocusDotsOnCell(wheeled, layout, layout.Col, layout.Row + 1).Dotted);
    for (int row = layout.Row + 2; row < static_cast<int>(layout.RowHeights.size()); ++row)
      EXPECT_EQ(FocusDotsOnCell(wheeled, layout, layout.Col, row).Whites, 0) << "row " << row;
  }
}

TEST_F(DesktopTest, ScriptedResizeWithoutABatchActionHoldsOnTheShownWindow) {
  auto viewer = StartViewer({"--do", "resize:" + std::to_string(ResizedWidth) + "x" + std::to_string(ResizedHeight)});
  ASSERT_FALSE(viewer->Window().empty());
  TWindowPlace place;
  WaitUntil([&] {
    place = viewer->Place();
    return place.ClientWidth == ResizedWidth && place.ClientHeight == ResizedHeight;
  });
  EXPECT_EQ(place.ClientWidth, ResizedWidth);
  EXPECT_EQ(place.ClientHeight, ResizedHeight);
  // What is on screen is that size too, not only what the window system was told.
  const TShot shot = viewer->Shot("resized");
  EXPECT_EQ(shot.Width, ResizedWidth);
  EXPECT_EQ(shot.Height, ResizedHeight);
}

// The viewer started as a user starts it, with --dump-on-signal: its state
// is read from outside, by SIGUSR1, while it runs.
class TDumpingViewer {
 public:
  TDumpingViewer(const std::vector<std::string>& Args, const std::vector<TEnvChange>& Env, const TTempDir& Files)
      : dump_(Files.File("state.json")), errFile_(Files.File("viewer-stderr.txt")) {
    std::vector<std::string> all = Args;
    all.insert(all.end(), {"--dump-on-signal", dump_});
    // Started with SIGUSR1 blocked, so that a signal sent before the viewer
    // handles it waits for it rather than ending it.
    sigset_t usr1, previous;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &usr1, &previous);
    program_ = std::make_unique<TBackgroundProgram>(Binary, all, Env, errFile_);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }
  int Pid() const { return program_->Pid(); }

  // The state now: a signal, then the file it writes.
  std::optional<TJson> Dump() {
    fs::remove(dump_);
    if (kill(program_->Pid(), SIGUSR1) != 0) return std::nullopt;
    if (!WaitUntil([&] { return fs::exists(dump_); }, 10s)) return std::nullopt;
    const TJson document = ParseJson(ReadText(dump_));
    // Written beside and renamed over: never half a file.
    EXPECT_TRUE(document.is_object());
    if (!document.is_object()) return std::nullopt;
    return document;
  }

  // Dumps until one satisfies the condition; the last dump either way.
  TJson DumpUntil(const std::function<bool(const TJson&)>& Condition) {
    TJson last = TJson::object();
    WaitUntil([&] {
      const std::optional<TJson> dump = Dump();
      if (dump) last = *dump;
      return dump && Condition(*dump);
    });
    return last;
  }

  std::string StopAndReadTerminal() {
    program_->Stop();
    return ReadText(errFile_);
  }

 private:
  std::string dump_;
  std::string errFile_;
  std::unique_ptr<TBackgroundProgram> program_;
};

constexpr int FirePowerColumn = 3;
constexpr std::uint16_t ChangedFirePower = 4321;

// -1 and false for a state without a reload record (none yet: the last dump when none answered).
int ReloadCount(const TJson& Dump) {
  return Dump.contains("reload") ? Dump.at("reload").at("count").get<int>() : -1;
}
bool ReloadFailed(const TJson& Dump) { return Dump.contains("reload") && Dump.at("reload").at("error").is_string(); }

std::vector<int> ShownItems(const TJson& Dump) {
  std::vector<int> items;
  for (const TJson& row : Dump.at("grid").at("rows_info")) items.push_back(row.at("item").get<int>());
  return items;
}

// The text of an item's cell in a column, as the grid shows it; empty when the item is not shown.
std::string CellOfItem(const TJson& Dump, int Item, int Column) {
  const std::vector<int> items = ShownItems(Dump);
  const auto at = std::find(items.begin(), items.end(), Item);
  if (at == items.end()) return {};
  const TJson cells = Dump.at("grid").at("cells");
  return cells.at(static_cast<std::size_t>(at - items.begin()) + 1).at(static_cast<std::size_t>(Column)).at("text").get<std::string>();
}

void WriteBytes(const fs::path& Path, const TBytes& Bytes) {
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

std::vector<std::string> FolderListing(const fs::path& Folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A modder's session: the item file changes under the running window, which
// shows the change with the view kept; a damaged file leaves the last good
// catalogue and a notice; the file put right again clears it. onNotice, when
// given, looks at the window while the notice shows.
void CheckLiveReload(TGameFixture& Game, const std::vector<TEnvChange>& Env, const TTempDir& Files,
                     const std::function<void(TDumpingViewer&)>& OnNotice = {}) {
  const fs::path itemFile = fs::path(Game.Temp.Path()) / ItemFileName;
  const std::vector<std::string> installFiles = FolderListing(Game.Temp.Path());
  // Weapons, tech levels 2 to 5 only, by fire power: a view with a filter and a sort to keep.
  TDumpingViewer viewer({"--game-dir", Game.Temp.Path(), "--do", "click:SpdBtnWeapon,filter:1:2:5,sort:3"}, Env, Files);
  const TJson before = viewer.DumpUntil([](const TJson& D) { return D.at("sort").is_object(); });
  ASSERT_TRUE(before.contains("sort") && before.at("sort").is_object()) << "the viewer never answered with its scripted state";
  ASSERT_EQ(ReloadCount(before), 0);
  const std::vector<int> shown = ShownItems(before);
  ASSERT_EQ(shown.size(), 4u);
  const TJson filter = before.at("filter");
  const TJson sort = before.at("sort");

  // The weakest weapon shown becomes the strongest: it moves to the end of the sorted rows.
  const int changed = shown.front();
  Game.Items[static_cast<std::size_t>(changed)].FirePower = ChangedFirePower;
  const TBytes good = EncodeItemFile(Game.Items);
  WriteBytes(itemFile, good);  // rewritten in place
  const TJson after = viewer.DumpUntil([](const TJson& D) { return ReloadCount(D) == 1; });
  ASSERT_EQ(ReloadCount(after), 1);
  EXPECT_FALSE(ReloadFailed(after));
  EXPECT_EQ(CellOfItem(after, changed, FirePowerColumn), std::to_string(ChangedFirePower));
  std::vector<int> reordered(shown.begin() + 1, shown.end());
  reordered.push_back(changed);
  EXPECT_EQ(ShownItems(after), reordered);
  EXPECT_EQ(after.at("filter"), filter);
  EXPECT_EQ(after.at("sort"), sort);
  EXPECT_EQ(after.at("buttons").at(3).at("down").get<bool>(), true) << "still the weapons";
  EXPECT_EQ(after.at("unit_list").at("index").get<int>(), before.at("unit_list").at("index").get<int>());
  // The one cell whose text the edit changed is marked: the fire power of the last row now.
  EXPECT_EQ(after.at("reload").at("changed"),
            TJson::array({TJson::array({FirePowerColumn, reordered.size()})}));

  // Half a file, renamed over the good one as an editor saves: the last good catalogue stays.
  const TBytes damaged(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  WriteBytes(itemFile.string() + ".new", damaged);
  fs::rename(itemFile.string() + ".new", itemFile);
  const TJson failed = viewer.DumpUntil(ReloadFailed);
  ASSERT_TRUE(ReloadFailed(failed));
  EXPECT_NE(failed.at("reload").at("error").get<std::string>().find(ItemFileName), std::string::npos)
      << failed.at("reload").at("error").get<std::string>();
  EXPECT_EQ(ReloadCount(failed), 1);
  EXPECT_EQ(ShownItems(failed), reordered);
  EXPECT_EQ(CellOfItem(failed, changed, FirePowerColumn), std::to_string(ChangedFirePower));
  if (OnNotice) OnNotice(viewer);

  // Put right again (the file replaced by a rename is watched anew): the notice goes.
  WriteBytes(itemFile, good);
  const TJson restored = viewer.DumpUntil([](const TJson& D) { return ReloadCount(D) == 2; });
  EXPECT_EQ(ReloadCount(restored), 2);
  EXPECT_FALSE(ReloadFailed(restored));
  EXPECT_EQ(ShownItems(restored), reordered);
  EXPECT_TRUE(restored.at("reload").at("changed").empty()) << "the same catalogue again changes nothing";
  EXPECT_EQ(FolderListing(Game.Temp.Path()), installFiles) << "nothing is written into the install";
  EXPECT_EQ(viewer.StopAndReadTerminal(), "");
}

TEST_F(DesktopTest, TheWindowFollowsTheModdersEditsOfTheItemFile) {
  CheckLiveReload(Game, desktop_->SessionEnv(), Files, [&](TDumpingViewer& Viewer) {
    // The notice above the table, on screen: its light yellow where the grid
    // began, and the grid's navy title row moved down below it, not covered.
    const TJson state = Viewer.DumpUntil([](const TJson&) { return true; });
    const int gridTop = state.at("grid").at("top").get<int>();
    ASSERT_GT(gridTop, GridTop) << "the grid makes room for the notice";
    const std::vector<std::string> ids = SplitLines(
        desktop_->Tool("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(Viewer.Pid())}));
    ASSERT_FALSE(ids.empty());
    const std::string ppm = Files.File("notice.ppm");
    desktop_->Tool("import", {"-window", ids.front(), "-depth", "8", ppm});
    desktop_->Tool("import", {"-window", ids.front(), Files.File("notice.png")});
    const TShot shot = ReadPpm(ppm);
    constexpr TRgb NoticeYellow{0xFF, 0xF3, 0xB0};
    constexpr int IntoNotice = 12;
    constexpr int InsideBorder = 2;  // in the padding above the text, past the notice's frame
    EXPECT_EQ(shot.At(GridLeft + IntoNotice, GridTop + InsideBorder), NoticeYellow);
    EXPECT_EQ(shot.At(GridLeft + IntoNotice, gridTop + InsideBorder), Navy);
  });
}

// The same without any display: the offscreen platform watches files too.
TEST(LiveReloadOffscreen, TheWindowFollowsTheModdersEditsOfTheItemFile) {
  TGameFixture game;
  FillGame(game);
  game.Write();
  TTempDir files;
  CheckLiveReload(game, {{"QT_QPA_PLATFORM", std::string("offscreen")}, {"DISPLAY", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt}}, files);
}

}  // namespace desktop_e2e
