// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Tool.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <new>
#include <ostream>
#include <sstream>
#include <utility>

#include "ZarnVersion.h"
#include "game/InstallCheck.h"
#include "report/ItemFields.h"
#include "report/StatDescriptions.h"
#include "zarntool/ArchiveCommands.h"
#include "zarntool/CatalogueCommands.h"
#include "zarntool/CheckCommand.h"
#include "zarntool/DemoGame.h"
#include "zarntool/DiffCommand.h"
#include "zarntool/Game.h"
#include "zarntool/InfoCommand.h"
#include "zarntool/NamesCommands.h"
#include "zarntool/PlannerCommands.h"
#include "zarntool/SiteWriter.h"
#include "zarntool/ToolError.h"

namespace {

// Declares the whole command line with CLI11, parses it into one struct and hands the values to
// the function of the command that was given. A run builds the parser and its usage tables, looks
// at the command word, parses, checks the rules that span several options, fills a TToolRun, calls
// the command and flushes the output. The usage tables are keyed by the address of each command's
// parser object, which ties the help formatter and the error messages to the same declarations.
// Bad arguments and exceptions derived from std::exception that a command throws end as a message
// on Err and an exit status.
constexpr const char* ProgramName = "zarntool";
constexpr const char* GlobalUsage =
    "zarntool [--game-dir DIR | --demo] [--names FILE] [--format text|csv|json] [--bom] COMMAND [ARGS]";
constexpr const char* CommandsUsage =
    "commands: info | items [--where COND]... | units | mounts QUERY | compare UNIT UNIT [UNIT [UNIT]] [--category C] | "
    "build UNIT ITEM... | chart CATEGORY [--x FIELD] [--y FIELD] [--unit UNIT [--build ITEM,...]] -o OUT.svg | commands | diff OTHER_DIR | check [--code CODE]... [--severity error|warning]... [--ignore FILE] | names template | names check FILE | names update FILE --against OLD_DIR -o NEW_FILE | archive list ARCHIVE | "
    "archive extract ARCHIVE [NAME...] -o DIR [--force] | sprite ARCHIVE NAME -o OUT.png [--frame N] | "
    "site OUT_DIR [--title TEXT] [--against OLD_DIR [--label TEXT] [--against-label TEXT]]";

// The parser writes straight into these fields, so the struct has to live until the command has
// run; an initial value stands when its option is not given. Several fields serve more than one
// command: Query is QUERY for mounts and UNIT for build, and Picks holds the items of build and of
// chart --build. That works because one run has one command.
struct TArguments {
  std::string GameDir;
  bool Demo = false;
  std::string NamesFile, NamesToCheck;
  std::string Format = "text";
  bool Bom = false;
  bool Force = false;
  std::string Query, OtherDir, Archive, Name, OutputDir, OutputFile;
  std::string SiteDir, SiteTitle = DefaultSiteTitle;
  std::string AgainstDir, SiteLabel = DefaultSiteLabel, AgainstLabel = DefaultAgainstLabel;
  std::vector<std::string> Names, Where, Units, Picks;
  std::string Category;
  std::string ChartX, ChartY, ChartUnit;
  int Frame = 0;
  TCheckFilter Check;
};

// The usage line of the command the parser got to, or the tool's own.
std::string UsageLine(const CLI::App& App, const std::map<const CLI::App*, std::string>& Usages) {
  // Without a filter, get_subcommands gives the commands met on the command line, not the declared
  // ones. For "archive list" the walk goes from the tool to archive to list; before parsing it
  // stays at the tool.
  const CLI::App* deepest = &App;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const CLI::App* sub : deepest->get_subcommands()) {
      deepest = sub;
      deeper = true;
      break;
    }
  }
  // The tool's own parser is not in the map, so a line without a recognised command falls through
  // to the general usage with the list of commands.
  const auto found = Usages.find(deepest);
  if (found != Usages.end()) return "usage: " + found->second;
  return std::string("usage: ") + GlobalUsage + "\n" + CommandsUsage;
}

// The command word of an argument list: the first argument that is neither
// an option of the tool's own nor the value of one. Empty when there is none.
std::string CommandWord(const std::vector<std::string>& Args) {
  // For {"--game-dir", "D", "items"} the loop steps over D and returns "items". Without that step
  // D would be taken for the command. A new option of the tool that takes a value has to be added
  // to this test.
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (arg == "--game-dir" || arg == "--format" || arg == "--names") {
      ++i;  // its value follows
      continue;
    }
    // Covers flags such as --demo, and also "--format=json", where the value is part of the same
    // argument.
    if (arg.rfind("-", 0) == 0) continue;
    return arg;
  }
  return {};
}

// The tool's own help lists every command with its arguments, a command's
// own commands (archive list, archive extract) in its place; the manual page
// is made from this help, so it names them too.
class TToolHelpFormatter : public CLI::Formatter {
  static constexpr std::size_t UsageIndent = 2;
  static constexpr std::size_t MinimumGap = 2;

 public:
  // Keeps its own copy of the map, so the map has to be complete when the formatter is made; a
  // command added later would show its bare name.
  explicit TToolHelpFormatter(std::map<const CLI::App*, std::string> ACommandUsages)
      : CommandUsages(std::move(ACommandUsages)) {}

  std::string make_subcommand(const CLI::App* Command) const override {
    // The empty filter asks for all declared subcommands, whereas a call without arguments would
    // give the parsed ones, of which there may be none when help is printed.
    const std::vector<const CLI::App*> inner = Command->get_subcommands({});
    std::ostringstream out;
    // A command with commands of its own prints no line for itself: the recursion puts "archive
    // list" and "archive extract" where archive would stand.
    if (!inner.empty()) {
      for (const CLI::App* each : inner) out << make_subcommand(each);
      return out.str();
    }
    const auto found = CommandUsages.find(Command);
    // With CLI11's default column width of 30, a usage of 26 characters still fits beside its
    // description (26 + 2 + 2 = 30), and one of 27 gets its own line.
    const std::string usage = found != CommandUsages.end() ? found->second : Command->get_name();
    // help2man parts a usage from its description at two spaces; a usage
    // that would leave fewer goes on a line of its own, as the long ones do.
    if (usage.size() + UsageIndent + MinimumGap > column_width_)
      out << std::string(UsageIndent, ' ') << usage << "\n" << std::string(column_width_, ' ')
          << Command->get_description() << "\n";
    else
      CLI::detail::format_help(out, usage, Command->get_description(), column_width_);
    return out.str();
  }

 private:
  std::map<const CLI::App*, std::string> CommandUsages;
};

// A command's own help with one positional's usage spelt out in words
// ("UNIT UNIT [UNIT [UNIT]]"), where CLI11 writes a count ("UNIT(4x)").
class TPositionalUsageFormatter : public CLI::Formatter {
 public:
  TPositionalUsageFormatter(std::string AName, std::string AUsage) : Name(std::move(AName)), Usage(std::move(AUsage)) {}

  // Only the named positional is replaced; other options go to the base class and keep CLI11's
  // wording.
  std::string make_option_usage(const CLI::Option* Option) const override {
    return Option->get_name() == Name ? Usage : CLI::Formatter::make_option_usage(Option);
  }

 private:
  std::string Name, Usage;
};

// What the lists above leave out: the archives' names, the findings of
// check and the exit statuses.
std::string HelpFooter() {
  std::string footer = "ARCHIVE is an archive file, or the name of one of the game's eleven:";
  for (const char* name : ArchiveFileNames) footer += std::string(" ") + name;
  footer += ".\n\nWhat check finds, by code:\n";
  // A code, two spaces or more, its text: the manual page makes each a list item of its own.
  constexpr std::size_t CodeColumn = 20;
  for (const TFindingKind& kind : FindingKinds()) {
    const std::string code = kind.Name;
    // A code of 8 characters is followed by 12 spaces, so the texts line up; one of 25 still gets
    // 2. Capping the size at 18 also keeps the unsigned subtraction from wrapping round for codes
    // longer than the column.
    footer += "  " + code + std::string(CodeColumn - std::min(code.size(), CodeColumn - 2), ' ') +
              SeverityName(kind.Severity) + ": " + kind.What + "\n";
  }
  footer +=
      "\ncheck --ignore FILE: a line per finding kept on purpose, a code alone or with FIELD=VALUE pairs\n"
      "the finding must match, as in check's JSON (item=12 unit=3 archive=zarn2.dat entry=ITEM-008.XPF;\n"
      "names letter case aside); # starts a comment. --format sarif: a SARIF 2.1.0 log, a result per\n"
      "finding in the file to mend, relative to the base id GAMEDIR.\n";
  footer +=
      "\nThe columns of items and units in text and CSV are the window's, by category: each title shows\n"
      "the numbers stored under the JSON names (as in --format json). In --where a JSON name compares\n"
      "the stored number, a title (in quotes) what the window shows:\n";
  // One line per category, built from the same descriptions that name the columns, so a new
  // statistic shows up here by itself. Names that share a title are joined with "/", and
  // statistics with ", ".
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    footer += std::string("  ") + CategoryName(category) + ":";
    const char* joint = " ";
    for (const TStatDescription& stat : StatDescriptions(category)) {
      std::string names;
      for (const std::string_view name : stat.Names) names += (names.empty() ? "" : "/") + std::string(name);
      footer += joint + std::string(stat.Title) + " = " + names;
      joint = ", ";
    }
    footer += "\n";
  }
  // These rules are written out by hand, not derived, so they have to follow any change in how
  // values are shown or in the exit statuses. By the Range rule a stored 150 shows as 7(150), and
  // 'Range >= 7' holds from a stored 140 upwards.
  footer +=
      "  Range shows n(m), the stored m and n = m / 20 whole tiles: 'Range >= 7' reads n. Cool Down shows\n"
      "  the stored hundredths as seconds (1.03s): 'Cool Down < 2' reads seconds. Target and the sensors'\n"
      "  Type show words (ground, air, both; optical, radar), Slot 1 or 2 for the stored 7 or 8.\n"
      "\n"
      "Exit status: 0 success; 1 the game, a file or an entry could not be read, a query matched nothing,\n"
      "or check found an error (warnings alone give 0); 2 a malformed command line; 3 diff found differences.";
  return footer;
}

// Anything not named here becomes text. The parser's list of formats has already refused unknown
// words, so a new format has to be added both there and here, or it would be accepted and then
// printed as text.
TFormat FormatOf(const std::string& Name) {
  if (Name == "csv") return TFormat::Csv;
  if (Name == "json") return TFormat::Json;
  if (Name == "sarif") return TFormat::Sarif;
  return TFormat::Text;
}

}  // namespace

int RunZarnTool(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  CLI::App app{"The game's catalogue, archives and sprites from the command line.", ProgramName};
  // Options of the tool may also follow the command (zarntool items --format json).
  app.fallthrough();
  // Exactly one command has to be given, which the shared fields of TArguments and the chain of
  // parsed() tests at the end rely on. The fallthrough setting above has to come before the
  // commands are added, since each copies it from its parent when created.
  app.require_subcommand(1);
  TArguments a;
  app.add_option("--game-dir", a.GameDir, "the game directory (default: found as the viewer finds it)");
  app.add_flag("--demo", a.Demo,
               "the demo install that ZarnV2Item --demo keeps in the cache folder (written there first when missing)");
  // The option is kept so that an explicit '' (count 1, empty value) can be told from no --names
  // at all (count 0).
  CLI::Option* namesOption =
      app.add_option("--names", a.NamesFile, "a name overlay (kind, key, source, text; tab-separated): translated names in every output "
                                 "(default: names= of the settings file; '' for none)");
  // sarif is accepted here for every command, because the option belongs to the tool; the
  // restriction to check is applied after parsing.
  app.add_option("--format", a.Format, "output format (sarif: check's alone, for CI systems)")
      ->check(CLI::IsMember({"text", "csv", "json", "sarif"}));
  app.add_flag("--bom", a.Bom, "CSV: write a UTF-8 byte-order mark first");
  // "PROGRAM (PACKAGE) VERSION", the form help2man reads into the manual page's header.
  app.set_version_flag("--version", std::string(ProgramName) + " (ZarnV2Item) " + std::string(ZarnVersion),
                       "show the version and exit");

  // The keys stay valid while app lives, as app owns its commands. The first map holds full usage
  // lines for error messages, the second only the command's part for the list in the help.
  std::map<const CLI::App*, std::string> usages, commandUsages;
  // Adds a command under Parent and records both usages, so a command made without this helper
  // would be missing from them. For "units" the full form is GlobalUsage up to the word COMMAND,
  // followed by "units"; GlobalUsage therefore has to keep that word.
  auto command = [&](CLI::App& Parent, const char* Name, const char* Help, const std::string& Usage) {
    CLI::App* sub = Parent.add_subcommand(Name, Help)->group("Commands");
    usages[sub] = std::string(GlobalUsage).substr(0, std::string(GlobalUsage).find("COMMAND")) + Usage;
    commandUsages[sub] = Usage;
    return sub;
  };
  CLI::App* info = command(app, "info", "where the game was found and what of it can be read", "info");
  CLI::App* items = command(app, "items", "every record of the item file", "items [--where COND]...");
  // A vector option would otherwise go on taking the arguments after its first value. With extra
  // arguments off, each --where takes one condition and has to be repeated for the next.
  items->add_option("--where", a.Where,
                    "only the records for which COND holds: FIELD OP NUMBER, FIELD a JSON name (the number the file "
                    "stores: range>=150, 'tech_level <= 8') or a window's column title in quotes (the quantity the "
                    "window shows: 'Cool Down < 2', 'Range >= 7'), or category=NAME (weapon, or 1 to 7); "
                    "repeatable, all must hold")
      ->allow_extra_args(false);
  CLI::App* units = command(app, "units", "the 45 units and the items each can mount", "units");
  CLI::App* mounts = command(app, "mounts", "the units that can mount the items matching QUERY", "mounts QUERY");
  mounts->add_option("QUERY", a.Query, "#INDEX, an item code (0x07D1, 2001), an icon's sprite name (ITEM-008) or part of a name")->required();
  CLI::App* compare = command(app, "compare", "two to four units side by side: the items any of them can mount",
                              "compare UNIT UNIT [UNIT [UNIT]] [--category C]");
  // At least one here and two checked after parsing: the help then says
  // "two to four" in words, where CLI11 would write "x 2" for a minimum of two.
  compare->add_option("UNIT", a.Units, "two to four units, each a roster index (0 to 44) or a unit's name")
      ->required()
      ->expected(1, 4);
  // Set on compare alone, and matched by the positional's name: renaming UNIT in the option above
  // without changing it here would bring CLI11's count back.
  compare->formatter(std::make_shared<TPositionalUsageFormatter>("UNIT", "UNIT UNIT [UNIT [UNIT]]"));
  CLI::Option* categoryOption =
      compare->add_option("--category", a.Category, "only category C: 1 to 7, or engine, power, ... misc");
  CLI::App* build = command(app, "build", "a build: a unit, one item per category it can mount, and the picks added up",
                            "build UNIT ITEM...");
  // Positionals are filled in the order they are declared. "build 3 ITEM-008 2001" puts 3 into
  // Query and the other two into Picks, so UNIT has to be declared before ITEM.
  build->add_option("UNIT", a.Query, "a roster index (0 to 44) or a unit's name")->required();
  build->add_option("ITEM", a.Picks, "the picks, each as mounts reads a QUERY; one per category at most")->required();
  CLI::App* chart = command(app, "chart", "a category's chart as SVG, as the site embeds it, and its data",
                            "chart CATEGORY [--x FIELD] [--y FIELD] [--unit UNIT [--build ITEM,...]] -o OUT.svg");
  chart->add_option("CATEGORY", a.Category, "1 to 7, or engine, power, ... misc")->required();
  CLI::Option* chartX = chart->add_option(
      "--x", a.ChartX, "the statistic across: a window title or a JSON name, or tech_level (default: the category's main pair)");
  CLI::Option* chartY = chart->add_option("--y", a.ChartY, "the statistic up, as --x");
  CLI::Option* chartUnit = chart->add_option("--unit", a.ChartUnit, "a unit whose items stand out (index or name)");
  // The delimiter splits one argument into several picks: "--build 2001,ITEM-008" gives two, in
  // the same field that build fills from separate arguments.
  chart->add_option("--build", a.Picks, "the build's picks, marked (as build reads them)")->delimiter(',');
  chart->add_option("-o,--output", a.OutputFile, "the SVG file to write")->required();
  CLI::App* commands = command(app, "commands", "the 256 special-command slots", "commands");
  CLI::App* diff = command(app, "diff", "differences to another game directory's catalogue", "diff OTHER_DIR");
  diff->add_option("OTHER_DIR", a.OtherDir, "the other game directory")->required();
  CLI::App* check = command(app, "check",
                            "what the window would show wrongly or leave out: one finding a line, for a modder to "
                            "mend before a release (--format sarif: a SARIF 2.1.0 log for CI systems)",
                            "check [--code CODE]... [--severity error|warning]... [--ignore FILE]");
  check->add_option("--code", a.Check.Codes, "only the findings of CODE (repeatable; the codes are listed below)")
      ->allow_extra_args(false);
  check->add_option("--severity", a.Check.Severities, "only the findings of this severity (repeatable)")
      ->check(CLI::IsMember({"error", "warning"}))
      ->allow_extra_args(false);
  check->add_option(
      "--ignore", a.Check.IgnoreFile,
      "leave out the findings FILE lists, a line each: CODE, or CODE and FIELD=VALUE pairs that name the "
      "finding's thing (item=12 unit=3 archive=zarn2.dat entry=ITEM-008.XPF); # starts a comment");
  CLI::App* names = command(app, "names", "for translators: a name overlay's template, its coverage and its update",
                            "names template|check|update ...");
  // names alone is refused by the parser, and so is archive alone below. The chain of commands at
  // the end therefore tests only their inner commands.
  names->require_subcommand(1);
  CLI::App* namesTemplate =
      command(*names, "template", "a name overlay with every name and an empty translation", "names template");
  CLI::App* namesCheck = command(*names, "check", "the coverage of FILE: translated, missing, stale, per category",
                                 "names check FILE");
  namesCheck->add_option("FILE", a.NamesToCheck, "the name overlay")->required();
  CLI::App* namesUpdate =
      command(*names, "update", "FILE, made for OLD_DIR's indexes, rewritten for this install's into NEW_FILE",
              "names update FILE --against OLD_DIR -o NEW_FILE");
  namesUpdate->add_option("FILE", a.NamesToCheck, "the name overlay")->required();
  namesUpdate->add_option("--against", a.AgainstDir, "the game directory FILE was made for")->required();
  namesUpdate->add_option("-o,--output", a.OutputFile, "the name overlay to write")->required();
  CLI::App* archive = command(app, "archive", "the entries of an archive", "archive list|extract ARCHIVE ...");
  archive->require_subcommand(1);
  CLI::App* list = command(*archive, "list", "the entries of ARCHIVE", "archive list ARCHIVE");
  list->add_option("ARCHIVE", a.Archive, "an archive file, or the name of one of the eleven")->required();
  CLI::App* extract =
      command(*archive, "extract", "entries of ARCHIVE as files in DIR", "archive extract ARCHIVE [NAME...] -o DIR [--force]");
  extract->add_option("ARCHIVE", a.Archive, "an archive file, or the name of one of the eleven")->required();
  extract->add_option("NAME", a.Names, "entry names (all entries when none)");
  extract->add_option("-o,--output", a.OutputDir, "the folder to write into")->required();
  extract->add_flag("--force", a.Force, "overwrite files already in DIR (by default they are left and named, exit 1)");
  CLI::App* sprite =
      command(app, "sprite", "an XPF sprite as a PNG", "sprite ARCHIVE NAME -o OUT.png [--frame N]");
  sprite->add_option("ARCHIVE", a.Archive, "an archive file, or the name of one of the eleven")->required();
  sprite->add_option("NAME", a.Name, "the sprite's entry name, with or without .XPF (ITEM-008)")->required();
  sprite->add_option("-o,--output", a.OutputFile, "the PNG file to write")->required();
  // Frame is 0 both when the option is missing and when 0 is asked for, so the call to RunSprite
  // goes by the option's count and not by the value.
  CLI::Option* frameOption = sprite->add_option("--frame", a.Frame, "one frame (all side by side when not given)");
  CLI::App* site = command(app, "site", "the whole catalogue as a static website in OUT_DIR",
                           "site OUT_DIR [--title TEXT] [--against OLD_DIR [--label TEXT] [--against-label TEXT]]");
  site->add_option("OUT_DIR", a.SiteDir, "the folder to write (empty, or holding an earlier site)")->required();
  site->add_option("--title", a.SiteTitle, "the site's title");
  CLI::Option* againstOption =
      site->add_option("--against", a.AgainstDir, "an older game directory: the site shows what changed since");
  CLI::Option* labelOption = site->add_option("--label", a.SiteLabel, "this install's name in the change views (current)");
  CLI::Option* againstLabelOption =
      site->add_option("--against-label", a.AgainstLabel, "the older install's name (previous)");
  // A label without --against is a parse error, as there would be no change views to put it on. An
  // empty label passes, and RunSite replaces it with the default.
  labelOption->needs(againstOption);
  againstLabelOption->needs(againstOption);
  // Set once the commands exist, so that only the tool's own help takes them.
  app.formatter(std::make_shared<TToolHelpFormatter>(commandUsages));
  // Commands copy their parent's footer when they are created, so setting it after them keeps this
  // long text out of their own help.
  app.footer(HelpFooter());

  const std::string word = CommandWord(Args);
  // Checked before parsing so that a mistyped command is named as such: "itmes" gives "unknown
  // command 'itmes'" with the general usage. Only the first level is checked; a wrong word after
  // archive or names is left to the parser. With no command word at all, parsing goes on, since
  // the line may ask for --help or --version.
  if (!word.empty() && std::as_const(app).get_subcommands([&](const CLI::App* Sub) { return Sub->get_name() == word; }).empty()) {
    Err << ProgramName << ": unknown command '" << word << "'\n" << UsageLine(app, usages) << '\n';
    return ExitUsage;
  }
  // This form of CLI11's parse takes its arguments from the back of the vector, so they are handed
  // over last to first.
  std::vector<std::string> reversed(Args.rbegin(), Args.rend());
  try {
    // Help and version requests leave the parser as exceptions derived from ParseError, so their
    // handlers have to stand before the general one, or they would be reported as errors with
    // status 2.
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // When a command was already met, app.help() gives that command's help: "items --help"
    // describes items and not the whole tool.
    Out << app.help();
    return ExitSuccess;
  } catch (const CLI::CallForVersion& version) {
    Out << version.what() << '\n';
    return ExitSuccess;
  } catch (const CLI::ParseError& error) {
    Err << ProgramName << ": " << error.what() << '\n' << UsageLine(app, usages) << '\n';
    return ExitUsage;
  }

  // The test is for a non-empty value, so --game-dir '' counts as not given and goes together with
  // --demo.
  if (!a.GameDir.empty() && a.Demo) {
    Err << ProgramName << ": --game-dir and --demo name two games; give one\n" << UsageLine(app, usages) << '\n';
    return ExitUsage;
  }
  if (a.Format == "sarif" && !check->parsed()) {
    Err << ProgramName << ": --format sarif is for check alone\n" << UsageLine(app, usages) << '\n';
    return ExitUsage;
  }
  // The lower bound of compare's two to four; the parser has already refused more than four.
  if (compare->parsed() && a.Units.size() < 2) {
    Err << ProgramName << ": compare needs two to four units\n" << UsageLine(app, usages) << '\n';
    return ExitUsage;
  }
  TToolRun run;
  // An empty value leaves run.GameDir unset, so the game is looked for as if the option were
  // missing.
  if (!a.GameDir.empty()) run.GameDir = a.GameDir;
  // As the window: the command line's overlay, else the user's setting; --names '' goes without.
  if (namesOption->count() == 0) run.NamesFile = NamesSetting();
  else if (!a.NamesFile.empty()) run.NamesFile = a.NamesFile;
  run.Output.Format = FormatOf(a.Format);
  run.Output.Bom = a.Bom;
  run.Out = &Out;
  run.Err = &Err;
  try {
    // Inside the try block because the demo install may first have to be written to disk, and a
    // failure there should end as a message and a status like those of the commands.
    if (a.Demo) {
      run.GameDir = DemoGameDir();
      run.Demo = true;
    }
    int status = ExitSuccess;
    // Exactly one of these tests holds, which is why the chain has no final else. A command
    // declared above but left out here would do nothing and return success.
    if (info->parsed()) status = RunInfo(run);
    else if (items->parsed()) status = RunItems(run, a.Where);
    else if (units->parsed()) status = RunUnits(run);
    else if (mounts->parsed()) status = RunMounts(run, a.Query);
    else if (compare->parsed())
      status = RunCompare(run, a.Units,
                          categoryOption->count() > 0 ? std::optional<std::string>(a.Category) : std::nullopt);
    else if (build->parsed()) status = RunBuild(run, a.Query, a.Picks);
    else if (chart->parsed()) {
      // Turns "not given" into an empty optional, which leaves the choice of default to RunChart;
      // an option given as '' is passed on as an empty string.
      auto given = [](const CLI::Option* Option, const std::string& Value) {
        return Option->count() > 0 ? std::optional<std::string>(Value) : std::nullopt;
      };
      status = RunChart(run, a.Category, given(chartX, a.ChartX), given(chartY, a.ChartY), given(chartUnit, a.ChartUnit),
                        a.Picks, a.OutputFile);
    } else if (commands->parsed()) status = RunCommands(run);
    else if (diff->parsed()) status = RunDiff(run, a.OtherDir);
    else if (check->parsed()) status = RunCheck(run, a.Check);
    else if (namesTemplate->parsed()) status = RunNamesTemplate(run);
    else if (namesCheck->parsed()) status = RunNamesCheck(run, a.NamesToCheck);
    else if (namesUpdate->parsed()) status = RunNamesUpdate(run, a.NamesToCheck, a.AgainstDir, a.OutputFile);
    else if (list->parsed()) status = RunArchiveList(run, a.Archive);
    else if (extract->parsed()) status = RunArchiveExtract(run, a.Archive, a.Names, a.OutputDir, a.Force);
    else if (sprite->parsed())
      status = RunSprite(run, a.Archive, a.Name, a.OutputFile,
                         frameOption->count() > 0 ? std::optional<int>(a.Frame) : std::nullopt);
    else if (site->parsed())
      status = RunSite(run, a.SiteDir, a.SiteTitle,
                       againstOption->count() > 0 ? std::optional<std::string>(a.AgainstDir) : std::nullopt,
                       a.SiteLabel, a.AgainstLabel);
    // Output may still sit in the stream's buffer, so a full disk or a closed pipe can show only
    // after the flush. In that case failure replaces the command's own status, even the 3 of diff.
    Out.flush();
    if (!Out) {
      Err << ProgramName << ": cannot write the output\n";
      return ExitFailure;
    }
    return status;
  } catch (const EToolUsage& error) {
    // Unlike the command word check, this runs after parsing, so the usage shown is that of the
    // command in question: a site whose --against names its own output folder ends with site's
    // usage and status 2.
    Err << ProgramName << ": " << error.what() << '\n' << UsageLine(app, usages) << '\n';
    return ExitUsage;
  } catch (const EToolNoMatch& error) {
    // A program reading JSON gets an empty array it can parse instead of no output, while the
    // status still says that nothing matched.
    if (run.Output.Format == TFormat::Json) Out << "[]\n";
    Err << ProgramName << ": " << error.what() << '\n';
    return ExitFailure;
  } catch (const EToolFailure& error) {
    Err << ProgramName << ": " << error.what() << '\n';
    return ExitFailure;
  } catch (const std::bad_alloc&) {
    // Stands before the std::exception handler, which would otherwise catch it as well and print
    // the library's own text.
    Err << ProgramName << ": out of memory\n";
    return ExitFailure;
  } catch (const std::exception& error) {
    Err << ProgramName << ": " << error.what() << '\n';
    return ExitFailure;
  }
}
