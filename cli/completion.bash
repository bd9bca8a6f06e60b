# bash completion for datumwerk-cli. The options and the regions come from the
# program being completed (--help, --regions --format json), so they follow it.

_datumwerk_cli_regions() {
  "$1" --regions --format json 2>/dev/null | sed -n 's/^ *"\(name\|code\)": "\(.*\)",\{0,1\}$/\2/p'
}

_datumwerk_cli() {
  # shellcheck disable=SC2034 # words and cword are set by _init_completion
  local cur prev words cword
  _init_completion -s || return

  case $prev in
    --region)
      # As the program matches: any case, the start of the name or of one of its words.
      local typed region lower
      typed=$(dequote "$cur")
      typed=${typed,,}
      COMPREPLY=()
      while IFS= read -r region; do
        lower=${region,,}
        if [[ $lower == "$typed"* || $lower == *[\ \(-]"$typed"* ]]; then
          region=${region//\\/\\\\}
          region=${region// /\\ }
          region=${region//\(/\\(}
          COMPREPLY+=("${region//)/\\)}")
        fi
      done < <(_datumwerk_cli_regions "$1")
      return
      ;;
    --format)
      mapfile -t COMPREPLY < <(compgen -W 'text csv json ics pdf svg png' -- "$cur")
      return
      ;;
    --regeln)
      mapfile -t COMPREPLY < <(compgen -W 'klassisch gesetzlich' -- "$cur")
      return
      ;;
    --woche)
      local days='Mo Di Mi Do Fr Sa So'
      if [[ $cur == *,* ]]; then
        # A list goes on after its last comma.
        mapfile -t COMPREPLY < <(compgen -P "${cur%,*}," -W "$days" -- "${cur##*,}")
        compopt -o nospace
      else
        mapfile -t COMPREPLY < <(compgen -W "Mo-Fr Mo-Sa Mo-So So-Do $days" -- "$cur")
      fi
      return
      ;;
    --frei-datei | --halb-datei | --batch | --ausgabe)
      _filedir
      return
      ;;
    --frist | --frei | --halb | --kalender | --jahr | --monat | --nur)
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_parse_help "$1" | sort -u)" -- "$cur")
  fi
} && complete -F _datumwerk_cli datumwerk-cli
