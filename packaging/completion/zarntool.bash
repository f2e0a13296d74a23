# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for zarntool: its commands, options and formats, the game's
# eleven archives, and for sprite and archive extract the entries of the
# archive already typed, as zarntool itself lists them (in the game directory
# of a --game-dir, or the demo install of a --demo, already typed). Needs
# nothing of bash-completion's own.

_zarntool_archives="qel.dat vob.dat ruk.dat ruk2.dat tez.dat yem.dat jox.dat fup.dat fup2.dat zarn.dat zarn2.dat"
_zarntool_commands="info items units mounts compare build chart commands diff check names archive sprite site"
_zarntool_categories="engine power computer weapon armor sensor misc"
_zarntool_global_options="--game-dir --demo --names --format --bom --help -h --version"

# A word as the shell would pass it: quotes and backslashes undone, a leading ~ expanded.
_zarntool_unquote() {
  local word=$1
  case $word in
    \"*\") word=${word:1:${#word}-2} ;;
    \'*\') word=${word:1:${#word}-2} ;;
    *) word=${word//\\/} ;;
  esac
  case $word in
    "~") word=$HOME ;;
    "~/"*) word=$HOME/${word#"~/"} ;;
  esac
  printf '%s' "$word"
}

# The entry names of an archive, from zarntool's CSV listing (header row
# dropped, quoted fields undone); nothing when it cannot be read.
_zarntool_entries() {
  local program=$1 game_dir=$2 archive=$3 demo=$4
  local -a run=("$program")
  [ -n "$game_dir" ] && run+=(--game-dir "$game_dir")
  [ -n "$demo" ] && run+=(--demo)
  "${run[@]}" --format csv archive list "$archive" 2>/dev/null </dev/null |
    awk 'NR > 1 {
      sub(/\r$/, "")
      if (substr($0, 1, 1) == "\"") {
        name = substr($0, 2); sub(/",[^"]*$/, "", name); gsub(/""/, "\"", name)
      } else {
        name = $0; sub(/,.*$/, "", name)
      }
      print name
    }'
}

# Replies with the words of a list that start with the word being typed.
_zarntool_reply_words() {
  local word
  for word in $1; do
    [[ $word == "$2"* ]] && COMPREPLY+=("$word")
  done
}

_zarntool() {
  COMPREPLY=()
  local cword=$COMP_CWORD
  local cur=${COMP_WORDS[cword]} prev=${COMP_WORDS[cword - 1]:-}
  # bash splits "--format=js" at the "=": the value is completed on its own.
  if [[ $cur == "=" ]]; then
    cur=""
  elif [[ $prev == "=" ]]; then
    prev=${COMP_WORDS[cword - 2]:-}
  fi

  # What is typed before the word: the command, archive's own command, the
  # game directory, the positional arguments.
  local command="" subcommand="" game_dir="" demo="" word i
  local -a args=()
  for ((i = 1; i < cword; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --game-dir | --names | --format | -o | --output | --frame | --where | --category | --title)
        if [[ ${COMP_WORDS[i + 1]:-} == "=" ]]; then ((i++)); fi
        ((i++))
        [[ $word == --game-dir && $i -lt $cword ]] && game_dir=$(_zarntool_unquote "${COMP_WORDS[i]}")
        ;;
      --game-dir=*) game_dir=$(_zarntool_unquote "${word#*=}") ;;
      --demo) demo=1 ;;
      -*) ;;
      *)
        if [[ -z $command ]]; then
          command=$word
        elif [[ ($command == archive || $command == names) && -z $subcommand ]]; then
          subcommand=$word
        else
          args+=("$(_zarntool_unquote "$word")")
        fi
        ;;
    esac
  done

  case $prev in
    --game-dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return 0
      ;;
    --names)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
    --format)
      _zarntool_reply_words "text csv json" "$cur"
      return 0
      ;;
    -o | --output)
      compopt -o filenames 2>/dev/null
      if [[ $command == sprite ]]; then
        mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X '!*.[pP][nN][gG]' -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      fi
      return 0
      ;;
    --frame | --where | --title)
      return 0
      ;;
    --category)
      _zarntool_reply_words "$_zarntool_categories" "$cur"
      return 0
      ;;
  esac

  if [[ $cur == -* ]]; then
    local options=$_zarntool_global_options
    case "$command $subcommand" in
      "archive extract") options+=" -o --output --force" ;;
      "items "*) options+=" --where" ;;
      "compare "*) options+=" --category" ;;
      "chart "*) options+=" --x --y --unit --build -o --output" ;;
      "sprite "*) options+=" -o --output --frame" ;;
      "site "*) options+=" --title" ;;
    esac
    _zarntool_reply_words "$options" "$cur"
    return 0
  fi

  local program
  program=$(_zarntool_unquote "${COMP_WORDS[0]}")
  case "$command" in
    "")
      _zarntool_reply_words "$_zarntool_commands" "$cur"
      ;;
    archive)
      if [[ -z $subcommand ]]; then
        _zarntool_reply_words "list extract" "$cur"
      elif [[ ${#args[@]} -eq 0 ]]; then
        _zarntool_complete_archive
      elif [[ $subcommand == extract ]]; then
        _zarntool_complete_entries "${args[0]}" ""
      fi
      ;;
    names)
      if [[ -z $subcommand ]]; then
        _zarntool_reply_words "template check update" "$cur"
      elif [[ ($subcommand == check || $subcommand == update) && ${#args[@]} -eq 0 ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      fi
      ;;
    sprite)
      if [[ ${#args[@]} -eq 0 ]]; then
        _zarntool_complete_archive
      elif [[ ${#args[@]} -eq 1 ]]; then
        _zarntool_complete_entries "${args[0]}" xpf
      fi
      ;;
    diff | site)
      if [[ ${#args[@]} -eq 0 ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      fi
      ;;
  esac
  return 0
}

# ARCHIVE: one of the eleven by name, or an archive file by its path.
_zarntool_complete_archive() {
  compopt -o filenames 2>/dev/null
  _zarntool_reply_words "$_zarntool_archives" "$cur"
  mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X '!*.[dD][aA][tT]' -- "$cur")
}

# An archive's entries; for a sprite only those named .xpf, when it has any.
_zarntool_complete_entries() {
  local archive=$1 extension=$2 name
  local -a names=() matching=()
  mapfile -t names < <(_zarntool_entries "$program" "$game_dir" "$archive" "$demo")
  for name in "${names[@]}"; do
    [[ -n $extension && ${name,,} != *."$extension" ]] && continue
    matching+=("$name")
  done
  [[ ${#matching[@]} -eq 0 ]] && matching=("${names[@]}")
  for name in "${matching[@]}"; do
    [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
  done
}

complete -F _zarntool zarntool
