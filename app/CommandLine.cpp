#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "ZarnVersion.h"
#include "data/CommonPGM.h"

namespace {

constexpr std::string_view OptGameDir = "--game-dir";
constexpr std::string_view OptDo = "--do";
constexpr std::string_view OptDumpState = "--dump-state";
constexpr std::string_view OptScreenshot = "--screenshot";
constexpr std::string_view OptHelp = "--help";
constexpr std::string_view OptVersion = "--version";
constexpr std::string_view OptLocate = "--locate";
constexpr char ActionSeparator = ',';
constexpr char ArgumentSeparator = ':';
constexpr char SizeSeparator = 'x';

// A decimal number of digits only (no sign, no spaces), at most `maximum`.
std::optional<int> ParseCount(std::string_view text, int maximum) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value > maximum) return std::nullopt;
  return value;
}

TAction ParseClick(std::string_view name) {
  const auto found = std::find(SpeedButtonNames.begin(), SpeedButtonNames.end(), name);
  if (found == SpeedButtonNames.end())
    throw ECommandLineError("unknown component in click: '" + std::string(name) + "'");
  TAction action;
  action.Kind = TActionKind::Click;
  action.Button = static_cast<int>(found - SpeedButtonNames.begin());
  return action;
}

TAction ParsePick(std::string_view argument) {
  constexpr int maxPosition = 1 << 20;
  const auto position = ParseCount(argument, maxPosition);
  if (!position) throw ECommandLineError("pick: needs a list position from 0, got '" + std::string(argument) + "'");
  TAction action;
  action.Kind = TActionKind::Pick;
  action.Position = *position;
  return action;
}

TAction ParseResize(std::string_view argument) {
  const auto separator = argument.find(SizeSeparator);
  const auto width = separator == std::string_view::npos
                         ? std::nullopt
                         : ParseCount(argument.substr(0, separator), MaxResizeExtent);
  const auto height = separator == std::string_view::npos
                          ? std::nullopt
                          : ParseCount(argument.substr(separator + 1), MaxResizeExtent);
  if (!width || !height || *width == 0 || *height == 0)
    throw ECommandLineError("resize: needs WxH with 1 <= W, H <= " + std::to_string(MaxResizeExtent) +
                            ", got '" + std::string(argument) + "'");
  TAction action;
  action.Kind = TActionKind::Resize;
  action.Width = *width;
  action.Height = *height;
  return action;
}

TAction ParseFind(std::string_view text) {
  if (text.empty()) throw ECommandLineError("find: needs a text to look for");
  TAction action;
  action.Kind = TActionKind::Find;
  action.Text = std::string(text);
  return action;
}

TAction ParseSort(std::string_view argument) {
  constexpr int maxColumn = 1 << 10;
  const auto column = ParseCount(argument, maxColumn);
  if (!column) throw ECommandLineError("sort: needs a column number from 0, got '" + std::string(argument) + "'");
  TAction action;
  action.Kind = TActionKind::Sort;
  action.Column = *column;
  return action;
}

TAction ParseOutput(TActionKind kind, std::string_view verb, std::string_view file) {
  if (file.empty()) throw ECommandLineError(std::string(verb) + ": needs a file name");
  TAction action;
  action.Kind = kind;
  action.File = std::string(file);
  return action;
}

}  // namespace

bool TCommandLine::IsBatch() const {
  return DumpState || Screenshot ||
         std::any_of(Actions.begin(), Actions.end(), [](const TAction& action) {
           return action.Kind == TActionKind::Dump || action.Kind == TActionKind::Shot;
         });
}

TAction ParseAction(std::string_view text) {
  const auto separator = text.find(ArgumentSeparator);
  if (separator == std::string_view::npos)
    throw ECommandLineError("unknown action '" + std::string(text) + "' (expected VERB:ARGUMENT)");
  const std::string_view verb = text.substr(0, separator);
  const std::string_view argument = text.substr(separator + 1);
  if (verb == "click") return ParseClick(argument);
  if (verb == "pick") return ParsePick(argument);
  if (verb == "resize") return ParseResize(argument);
  if (verb == "dump") return ParseOutput(TActionKind::Dump, verb, argument);
  if (verb == "shot") return ParseOutput(TActionKind::Shot, verb, argument);
  if (verb == "find") return ParseFind(argument);
  if (verb == "sort") return ParseSort(argument);
  if (verb == "copy") return ParseOutput(TActionKind::Copy, verb, argument);
  throw ECommandLineError("unknown action '" + std::string(verb) + "'");
}

std::vector<TAction> ParseActions(std::string_view list) {
  if (list.empty()) throw ECommandLineError("--do needs at least one action");
  std::vector<TAction> actions;
  std::size_t start = 0;
  while (true) {
    const auto end = list.find(ActionSeparator, start);
    const std::string_view item = list.substr(start, end == std::string_view::npos ? list.npos : end - start);
    if (item.empty()) throw ECommandLineError("--do has an empty action");
    actions.push_back(ParseAction(item));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return actions;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine result;
  bool seenGameDir = false, seenDo = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view option = args[i];
    std::optional<std::string> inlineValue;
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = std::string(option.substr(equals + 1));
      option = option.substr(0, equals);
    }
    const auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw ECommandLineError(std::string(option) + " needs a value");
      return args[++i];
    };
    const auto once = [&](bool& seen) {
      if (seen) throw ECommandLineError(std::string(option) + " given twice");
      seen = true;
    };
    const auto flag = [&](bool& target) {
      if (inlineValue) throw ECommandLineError(std::string(option) + " takes no value");
      once(target);
    };

    if (option == OptGameDir) {
      once(seenGameDir);
      const std::string dir = value();
      if (dir.empty()) throw ECommandLineError("--game-dir needs a directory");
      // The folder's name as the file system has it: no code page applies.
      result.GameDir = IncludeTrailingPathDelimiter(dir);
    } else if (option == OptDo) {
      once(seenDo);
      result.Actions = ParseActions(value());
    } else if (option == OptDumpState || option == OptScreenshot) {
      auto& target = option == OptDumpState ? result.DumpState : result.Screenshot;
      if (target) throw ECommandLineError(std::string(option) + " given twice");
      target = value();
      if (target->empty()) throw ECommandLineError(std::string(option) + " needs a file name");
    } else if (option == OptHelp) {
      flag(result.Help);
    } else if (option == OptVersion) {
      flag(result.Version);
    } else if (option == OptLocate) {
      flag(result.Locate);
    } else if (option.starts_with("-")) {
      throw ECommandLineError("unknown option '" + std::string(option) + "'");
    } else {
      throw ECommandLineError("unexpected argument '" + std::string(option) + "'");
    }
  }
  return result;
}

std::string UsageText(const std::string& programName) {
  return "Usage: " + programName +
         " [--game-dir DIR] [--do ACTIONS] [--dump-state FILE] [--screenshot FILE] [--locate] [--help] [--version]\n"
         "\n"
         "  --game-dir DIR      use DIR as the game directory instead of the settings file and registry\n"
         "  --do ACTIONS        after start-up perform the comma-separated actions, in order:\n"
         "                        click:NAME  click a speed button (SpdBtnEngine ... SpdBtnUnitsSPE)\n"
         "                        pick:P      pick position P (from 0) of the unit list\n"
         "                        resize:WxH  resize the client area, held to the minimum size\n"
         "                        dump:FILE   write the state as JSON ('-' is standard output)\n"
         "                        shot:FILE   write a PNG of the client area\n"
         "                        find:TEXT   go to the next view listing an item whose name contains TEXT\n"
         "                        sort:C      sort the table by column C (from 0); again: descending\n"
         "                        copy:FILE   write the table as tab-separated UTF-8 text\n"
         "  --dump-state FILE   after the actions write the state as JSON to FILE ('-' is standard output) and exit\n"
         "  --screenshot FILE   after the actions write a PNG of the client area to FILE and exit\n"
         "  --locate            print the game directory and how it was found (option, settings, registry) and exit\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "\n"
         "A run with --dump-state, --screenshot, dump: or shot: needs no display and shows no dialog.\n"
         "Exit status: 0 success, 1 start-up failure or an output that could not be written,\n"
         "2 malformed command line, unknown component or action, or a pick outside the unit list.\n";
}

std::string VersionText() {
  return "ZarnV2Item Ver.1.0c (" + std::string(ZarnVersion) + ")\n";
}
