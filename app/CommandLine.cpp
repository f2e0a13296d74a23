// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>

#include <CLI/CLI.hpp>

#include "ZarnVersion.h"
#include "catalogue/ItemComparison.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/TranslatedNames.h"
#include "platform/win/FileSystemName.h"
#include "ui/view/ItemFilterRule.h"

namespace {

constexpr std::string_view OptGameDir = "--game-dir";
constexpr std::string_view OptDo = "--do";
constexpr std::string_view OptDumpState = "--dump-state";
constexpr std::string_view OptScreenshot = "--screenshot";
constexpr std::string_view OptHelp = "--help";
constexpr std::string_view OptVersion = "--version";
constexpr std::string_view OptLocate = "--locate";
constexpr std::string_view OptDemo = "--demo";
constexpr std::string_view OptNames = "--names";
constexpr std::string_view OptDumpOnSignal = "--dump-on-signal";
// The one action written without a colon. ParseAction compares the whole text with it, so
// "reload:" is an unknown action.
constexpr std::string_view ReloadAction = "reload";
constexpr char UnitSeparator = '+';
// Only a limit on what is accepted as a number, 1024. Whether the table has such a column is
// tested when the action is performed.
constexpr int MaxColumn = 1 << 10;
constexpr std::string_view FlagGiven = "true";
// The list is split at commas before an action is looked at, so no argument can contain one:
// "find:a,b" is read as "find:a" and then "b", which is refused.
constexpr char ActionSeparator = ',';
constexpr char ArgumentSeparator = ':';
constexpr char SizeSeparator = 'x';

// A decimal number of digits only (no sign, no spaces), at most `maximum`.
std::optional<int> ParseCount(std::string_view Text, int Maximum) {
  // The digits are tested first because from_chars would take a leading minus sign. Leading zeros
  // pass: "007" is 7.
  if (Text.empty() || !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }))
    return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // A number too large for int comes back as an error from from_chars, so "99999999999" gives no
  // value instead of a wrapped one.
  if (error != std::errc{} || end != Text.data() + Text.size() || value > Maximum) return std::nullopt;
  return value;
}

// The build pane's toggle, clicked as Ctrl+Shift+B toggles it.
constexpr std::string_view BuildPaneName = "BuildPane";

// The build pane's name is tested before the table of speed buttons and gets a kind of its own,
// because PerformAction toggles the pane directly and uses no button index for it.
TAction ParseClick(std::string_view Name) {
  if (Name == BuildPaneName) {
    TAction action;
    action.Kind = TActionKind::BuildPane;
    return action;
  }
  const auto found = std::find(SpeedButtonNames.begin(), SpeedButtonNames.end(), Name);
  if (found == SpeedButtonNames.end())
    throw ECommandLineError("unknown component in click: '" + std::string(Name) + "'");
  TAction action;
  action.Kind = TActionKind::Click;
  // The distance from the start of the table is the index that ClickSpeedButton receives, so the
  // order of SpeedButtonNames carries meaning and must match what the form expects.
  action.Button = static_cast<int>(found - SpeedButtonNames.begin());
  return action;
}

// The limit of 1048576 only keeps the number reasonable. The length of the unit list is not known
// yet, so Pick compares the position with it later.
TAction ParsePick(std::string_view Argument) {
  constexpr int maxPosition = 1 << 20;
  const auto position = ParseCount(Argument, maxPosition);
  if (!position) throw ECommandLineError("pick: needs a list position from 0, got '" + std::string(Argument) + "'");
  TAction action;
  action.Kind = TActionKind::Pick;
  action.Position = *position;
  return action;
}

TAction ParseResize(std::string_view Argument) {
  // For "900x600" the separator is at 3, which gives 900 and 600. In "900x600x2" the second part
  // is "600x2", which fails the digits test, so a second separator needs no check of its own.
  const auto separator = Argument.find(SizeSeparator);
  const auto width = separator == std::string_view::npos
                         ? std::nullopt
                         : ParseCount(Argument.substr(0, separator), MaxResizeExtent);
  const auto height = separator == std::string_view::npos
                          ? std::nullopt
                          : ParseCount(Argument.substr(separator + 1), MaxResizeExtent);
  // ParseCount accepts 0, so an empty extent has to be refused here.
  if (!width || !height || *width == 0 || *height == 0)
    throw ECommandLineError("resize: needs WxH with 1 <= W, H <= " + std::to_string(MaxResizeExtent) +
                            ", got '" + std::string(Argument) + "'");
  TAction action;
  action.Kind = TActionKind::Resize;
  action.Width = *width;
  action.Height = *height;
  return action;
}

TAction ParseFind(std::string_view Text) {
  if (Text.empty()) throw ECommandLineError("find: needs a text to look for");
  TAction action;
  action.Kind = TActionKind::Find;
  action.Text = std::string(Text);
  return action;
}

TAction ParseSort(std::string_view Argument) {
  // ParseCount gives no value for an empty argument either, so "sort:" ends in the same message as
  // "sort:abc".
  const auto column = ParseCount(Argument, MaxColumn);
  if (!column) throw ECommandLineError("sort: needs a column number from 0, got '" + std::string(Argument) + "'");
  TAction action;
  action.Kind = TActionKind::Sort;
  action.Column = *column;
  return action;
}

// "C:MIN:MAX" with either bound empty, or nothing at all to remove the filter.
TAction ParseFilter(std::string_view Argument) {
  TAction action;
  action.Kind = TActionKind::Filter;
  // HasFilter is still false at this point, which PerformAction takes as the request to remove the
  // filter.
  if (Argument.empty()) return action;
  const auto first = Argument.find(ArgumentSeparator);
  // When there is no first colon, npos is passed on as it is. Adding 1 to it would wrap to 0 and
  // start the search again at the beginning.
  const auto second = first == std::string_view::npos ? first : Argument.find(ArgumentSeparator, first + 1);
  const auto column = first == std::string_view::npos ? std::nullopt : ParseCount(Argument.substr(0, first), MaxColumn);
  // Exactly two colons are required. "3:10:20" has them at 1 and 4, giving column 3 and the bounds
  // "10" and "20"; "3::20" has them at 1 and 2, so the lower bound is an empty text.
  const bool parsed = second != std::string_view::npos && column &&
                      Argument.find(ArgumentSeparator, second + 1) == std::string_view::npos;
  if (!parsed)
    throw ECommandLineError("filter: needs C:MIN:MAX (column from 0, numbers, either bound may be empty) or nothing, got '" +
                            std::string(Argument) + "'");
  // The dialog's rule, and its reasons.
  const auto filter = ReadItemFilter(*column, Argument.substr(first + 1, second - first - 1), Argument.substr(second + 1));
  if (!filter) throw ECommandLineError("filter:" + std::string(Argument) + " is refused: " + filter.Error().Detail);
  // The outer result says whether the bounds were accepted, the inner optional whether there is a
  // filter in them. When it is empty, both bounds stay open, but HasFilter is still set below, so
  // the action does not turn into a removal.
  if (*filter) {
    action.Min = (*filter)->Min;
    action.Max = (*filter)->Max;
  }
  action.HasFilter = true;
  action.Column = *column;
  return action;
}

// "U1+U2[+U3[+U4]]": roster indexes.
TAction ParseCompare(std::string_view Argument) {
  // The indexes keep the order in which they were written, and a repeated one is counted again:
  // "3+3" makes two units.
  TAction action;
  action.Kind = TActionKind::Compare;
  std::size_t start = 0;
  while (true) {
    const auto end = Argument.find(UnitSeparator, start);
    // For "3+7" the first round reads from 0 up to the separator at 1 and gives 3. The second
    // starts at 2, finds no separator and takes the rest, 7. The highest index allowed is
    // UnitCount - 1.
    const auto unit = ParseCount(Argument.substr(start, end == std::string_view::npos ? end : end - start), UnitCount - 1);
    // One bad part empties the whole list, so the count below is 0 and the same message serves a
    // bad index, an empty part as in "3+", and a wrong number of units.
    if (!unit) {
      action.Units.clear();
      break;
    }
    action.Units.push_back(*unit);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int count = static_cast<int>(action.Units.size());
  if (count < MinComparedUnits || count > MaxComparedUnits)
    throw ECommandLineError("compare: needs two to four roster indexes (0 to " + std::to_string(UnitCount - 1) +
                            ") joined by '+', got '" + std::string(Argument) + "'");
  return action;
}

// Serves dump:, shot: and copy:, with Verb used only in the message. The file is not touched here;
// a path that cannot be written shows up when the action is performed.
TAction ParseOutput(TActionKind Kind, std::string_view Verb, std::string_view File) {
  if (File.empty()) throw ECommandLineError(std::string(Verb) + ": needs a file name");
  TAction action;
  action.Kind = Kind;
  action.File = std::string(File);
  return action;
}

TAction ParseNames(std::string_view Argument) {
  // The position of the matching word is stored as a number and cast to TNameDisplay in
  // PerformAction. A new word has to stand at the place of its enum value.
  for (std::size_t display = 0; display < NameDisplayWords.size(); ++display)
    if (Argument == NameDisplayWords[display]) {
      TAction action;
      action.Kind = TActionKind::Names;
      action.NameDisplay = static_cast<int>(display);
      return action;
    }
  throw ECommandLineError("names: needs game, translation or both, not '" + std::string(Argument) + "'");
}

// chart:XFIELD:YFIELD, or chart: alone, which closes it. Whether the fields
// are the category's is for the window to say, with the category on screen.
TAction ParseChart(std::string_view Argument) {
  TAction action;
  action.Kind = TActionKind::Chart;
  // Both fields stay empty, and PerformAction closes the chart when Text is empty. That is why an
  // empty field across must be refused below.
  if (Argument.empty()) return action;
  const auto separator = Argument.find(ArgumentSeparator);
  // Refuses a missing colon, an empty field on either side (":b" and "a:") and a second colon.
  // What passes has two texts that are not empty.
  if (separator == std::string_view::npos || separator == 0 || separator + 1 == Argument.size() ||
      Argument.find(ArgumentSeparator, separator + 1) != std::string_view::npos)
    throw ECommandLineError("chart: needs XFIELD:YFIELD (or nothing, to close it), got '" + std::string(Argument) + "'");
  action.Text = std::string(Argument.substr(0, separator));
  action.YField = std::string(Argument.substr(separator + 1));
  return action;
}

}  // namespace

// copy: is left out on purpose of the test, which looks for dump: and shot: only: a run whose sole
// output is a copied table does not count as a batch run.
bool TCommandLine::IsBatch() const {
  return DumpState || Screenshot ||
         std::any_of(Actions.begin(), Actions.end(), [](const TAction& Action) {
           return Action.Kind == TActionKind::Dump || Action.Kind == TActionKind::Shot;
         });
}

TAction ParseAction(std::string_view Text) {
  if (Text == ReloadAction) {
    TAction action;
    action.Kind = TActionKind::Reload;
    return action;
  }
  // Only the first colon separates the verb. "filter:3:10:20" gives the verb "filter" and the
  // argument "3:10:20", whose own colons are left to ParseFilter.
  const auto separator = Text.find(ArgumentSeparator);
  if (separator == std::string_view::npos)
    throw ECommandLineError("unknown action '" + std::string(Text) + "' (expected VERB:ARGUMENT)");
  const std::string_view verb = Text.substr(0, separator);
  const std::string_view argument = Text.substr(separator + 1);
  if (verb == "click") return ParseClick(argument);
  if (verb == "pick") return ParsePick(argument);
  if (verb == "resize") return ParseResize(argument);
  if (verb == "dump") return ParseOutput(TActionKind::Dump, verb, argument);
  if (verb == "shot") return ParseOutput(TActionKind::Shot, verb, argument);
  if (verb == "find") return ParseFind(argument);
  if (verb == "sort") return ParseSort(argument);
  if (verb == "copy") return ParseOutput(TActionKind::Copy, verb, argument);
  if (verb == "filter") return ParseFilter(argument);
  if (verb == "compare") return ParseCompare(argument);
  if (verb == "names") return ParseNames(argument);
  // The argument is stored unchecked because finding the item needs the loaded catalogue;
  // PerformAction looks it up. An empty one is allowed and empties the build.
  if (verb == "build") {
    TAction action;
    action.Kind = TActionKind::Build;
    action.Text = std::string(argument);
    return action;
  }
  if (verb == "chart") return ParseChart(argument);
  throw ECommandLineError("unknown action '" + std::string(verb) + "'");
}

std::vector<TAction> ParseActions(std::string_view List) {
  if (List.empty()) throw ECommandLineError("--do needs at least one action");
  std::vector<TAction> actions;
  std::size_t start = 0;
  // Runs once more after the last comma, so "reload," ends with an empty item and is refused. An
  // error in a later action throws away the earlier ones too: the caller gets the complete list or
  // none.
  while (true) {
    const auto end = List.find(ActionSeparator, start);
    const std::string_view item = List.substr(start, end == std::string_view::npos ? List.npos : end - start);
    if (item.empty()) throw ECommandLineError("--do has an empty action");
    actions.push_back(ParseAction(item));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return actions;
}

// Faults are told one at a time in a fixed order: unknown words, options with values, flags, the
// contents of --do, and last the options that exclude each other.
TCommandLine ParseCommandLine(const std::vector<std::string>& Args) {
  // The parser finds the options and their values; what is wrong with them is
  // told in the program's own words below, one line each. Values and flags are
  // therefore taken as they come (any number of times, a value possibly
  // missing), and unknown words are kept rather than thrown at.
  CLI::App app{"", "ZarnV2Item"};
  app.set_help_flag();  // --help prints the usage text below
  app.allow_extras();
  const auto valueOption = [&](std::string_view Name) {
    // Zero values are allowed so that a missing one reaches the check below, and TakeAll keeps the
    // repeats so that they can be counted.
    return app.add_option(std::string(Name))->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  const auto flagOption = [&](std::string_view Name) {
    // With no value expected, the word after a flag is not taken by it; in "--demo x" the x is
    // left over and reported as an unexpected argument.
    return app.add_option(std::string(Name))->expected(0)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  // The loop below refuses empty values, so an empty string here means, further down, that the
  // option was not given.
  std::string gameDir, actions, dumpState, screenshot, dumpOnSignal, names;
  struct TValue {
    std::string_view Name;
    std::string_view Needs;  // what a missing or empty value lacks
    std::string* Target;
    CLI::Option* Option;
  };
  // Filling the table also registers the options, as each valueOption call adds one to the parser.
  // It must therefore stand before parse. The order of the entries decides which of two faults is
  // told first.
  const std::array<TValue, 6> values = {{
      {OptNames, "a file name", &names, valueOption(OptNames)},
      {OptGameDir, "a directory", &gameDir, valueOption(OptGameDir)},
      {OptDo, "at least one action", &actions, valueOption(OptDo)},
      {OptDumpState, "a file name", &dumpState, valueOption(OptDumpState)},
      {OptScreenshot, "a file name", &screenshot, valueOption(OptScreenshot)},
      {OptDumpOnSignal, "a file name", &dumpOnSignal, valueOption(OptDumpOnSignal)},
  }};
  // Holds a pointer to member, so that one loop can set the right bool of the result. As above,
  // filling the table registers the flags.
  struct TFlag {
    std::string_view Name;
    bool TCommandLine::*Target;
    CLI::Option* Option;
  };
  const std::array<TFlag, 4> flags = {{
      {OptHelp, &TCommandLine::Help, flagOption(OptHelp)},
      {OptVersion, &TCommandLine::Version, flagOption(OptVersion)},
      {OptLocate, &TCommandLine::Locate, flagOption(OptLocate)},
      {OptDemo, &TCommandLine::Demo, flagOption(OptDemo)},
  }};

  std::vector<std::string> reversed(Args.rbegin(), Args.rend());  // the parser takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // The parser's own exceptions are turned into ECommandLineError, so callers have one type to
    // catch for a malformed command line.
    throw ECommandLineError(error.what());
  }
  if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
    const std::string& word = extras.front();
    // The value is cut off at the equals sign, so "--foo=bar" is named as "--foo".
    if (word.starts_with("-")) throw ECommandLineError("unknown option '" + word.substr(0, word.find('=')) + "'");
    throw ECommandLineError("unexpected argument '" + word + "'");
  }

  TCommandLine result;
  for (const TValue& value : values) {
    if (value.Option->count() == 0) continue;
    // Repeats are refused even when the values agree; none of them quietly wins.
    if (value.Option->count() > 1) throw ECommandLineError(std::string(value.Name) + " given twice");
    const std::vector<std::string>& results = value.Option->results();
    if (results.empty() || results.front().empty())
      throw ECommandLineError(std::string(value.Name) + " needs " + std::string(value.Needs));
    *value.Target = results.front();
  }
  for (const TFlag& flag : flags) {
    if (flag.Option->count() == 0) continue;
    if (flag.Option->count() > 1) throw ECommandLineError(std::string(flag.Name) + " given twice");
    // A flag's only result is the parser's own "true"; anything else came after an '='.
    const std::vector<std::string>& results = flag.Option->results();
    if (results.size() != 1 || results.front() != FlagGiven)
      throw ECommandLineError(std::string(flag.Name) + " takes no value");
    result.*flag.Target = true;
  }

  // The folder's name as the file system has it: no code page applies.
  if (!gameDir.empty()) result.GameDir = IncludeTrailingPathDelimiter(gameDir);
  // IsBatch looks into the actions as well as DumpState and Screenshot, so all three must be set
  // before it is asked below.
  if (!actions.empty()) result.Actions = ParseActions(actions);
  if (!names.empty()) result.Names = names;
  if (!dumpState.empty()) result.DumpState = dumpState;
  if (!screenshot.empty()) result.Screenshot = screenshot;
  if (!dumpOnSignal.empty()) {
    // The signal is for a window that goes on; a batch run would not wait for it.
    if (result.IsBatch())
      throw ECommandLineError(std::string(OptDumpOnSignal) + " starts a window that goes on; it excludes " +
                              std::string(OptDumpState) + ", " + std::string(OptScreenshot) + ", dump: and shot:");
    result.DumpOnSignal = dumpOnSignal;
  }
  // GameDir is filled only when the option was given, so a value here can come from nowhere but
  // the command line.
  if (result.Demo && !result.GameDir.empty())
    throw ECommandLineError(std::string(OptDemo) + " and " + std::string(OptGameDir) + " exclude each other");
  return result;
}

std::string UsageText(const std::string& ProgramName) {
  // Each action is a line of its own, its words two spaces or more after its
  // name, with nothing indented under it: the manual page made from this
  // text (help2man) then keeps every action as a paragraph of its own.
  std::string buttons;
  // Taken from the same table that ParseClick searches, so the help names the buttons that are
  // accepted. BuildPane is not added by this loop and has its own line in the text.
  for (const std::string_view name : SpeedButtonNames) buttons += (buttons.empty() ? "" : ", ") + std::string(name);
  // Written by hand apart from the button names: a verb or option added to the parsing above needs
  // its line here too.
  return "Usage: " + ProgramName + " [--game-dir DIR | --demo] [--names FILE] [--do ACTIONS] [--dump-state FILE] [--screenshot FILE]\n" +
         "  or:  " + ProgramName + " [--game-dir DIR | --demo] [--do ACTIONS] --dump-on-signal FILE\n" +
         "  or:  " + ProgramName + " [--game-dir DIR | --demo] --locate\n" +
         "  or:  " + ProgramName + " --help | --version\n"
         "\n"
         "  --game-dir DIR      use DIR as the game directory instead of the settings file and registry\n"
         "  --demo              open the demo install, generated once into the cache folder\n"
         "                      ($XDG_CACHE_HOME/ZarnV2Item/demo, or ~/.cache/ZarnV2Item/demo)\n"
         "  --names FILE        show the names of a name overlay (tab-separated: kind, key, source, text)\n"
         "  --do ACTIONS        after start-up perform the comma-separated actions (below), in order\n"
         "  --dump-state FILE   after the actions write the state as JSON to FILE ('-' is standard output) and exit\n"
         "  --screenshot FILE   after the actions write a PNG of the client area to FILE and exit\n"
         "  --dump-on-signal FILE  open the window; each SIGUSR1 writes the state as JSON to FILE (beside it, then renamed over it)\n"
         "  --locate            print the game directory and how it was found (option, settings, registry) and exit\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "\n"
         "Actions of --do:\n"
         "  click:NAME          click the speed button NAME, one of " + buttons + "\n" +
         "  pick:P              pick position P (from 0) of the unit list\n"
         "  resize:WxH          resize the client area, held to the minimum size\n"
         "  dump:FILE           write the state as JSON ('-' is standard output)\n"
         "  shot:FILE           write a PNG of the client area\n"
         "  find:TEXT           go to the next row, from the one on screen, whose item name contains TEXT\n"
         "  find:#N             the same by record index; find:CODE by item code, find:ITEM-nnn by sprite name\n"
         "  sort:C              sort the table by column C (from 0); again: descending\n"
         "  copy:FILE           write the table as tab-separated UTF-8 text\n"
         "  filter:C:MIN:MAX    only rows whose first number in column C is in MIN..MAX; filter: removes it\n"
         "  compare:U1+U2[+U3[+U4]]  the comparison window for these roster indexes\n"
         "  click:BuildPane     show or hide the build pane (Ctrl+Shift+B)\n"
         "  build:ITEM          put ITEM (a record index, or a query as find reads it) into the shown unit's build;\n"
         "                      build: alone empties the build\n"
         "  chart:XFIELD:YFIELD the chart window (Ctrl+G) of the shown category, YFIELD against XFIELD\n"
         "                      (window titles or JSON names of its numeric columns); chart: closes it\n"
         "  reload              read the game's files again now\n"
         "  names:MODE          show the game's names, the translation or both (game, translation, both)\n"
         "\n"
         "A run with --dump-state, --screenshot, dump: or shot: needs no display and shows no dialog.\n"
         "Exit status: 0 success, 1 start-up failure or an output that could not be written,\n"
         "2 malformed command line, unknown component or action, a pick outside the unit list, or a refused\n"
         "build: or chart:.\n";
}

std::string VersionText() {
  // The number in the literal is separate from ZarnVersion; changing one leaves the other as it
  // is.
  return "ZarnV2Item Ver.1.0c (" + std::string(ZarnVersion) + ")\n";
}
