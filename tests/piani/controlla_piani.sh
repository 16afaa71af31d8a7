#!/usr/bin/env bash
# The console's floors: base includes no other console folder; nothing below
# the shell includes it; links and the domain folders never include the
# protocols or the shell; the driver components never include the console;
# console/core is gone; no agganci_ file only forwards to another module's
# function. Prints every include that runs up a floor, and every such
# forwarder, and fails when there is one.
set -u
cd "${1:-$(dirname "$0")/../..}" || exit 2
fallito=0
controlla() {
  local titolo=$1 righe=$2
  if [ -n "$righe" ]; then
    printf '%s\n%s\n' "$titolo" "$righe"
    fallito=1
  fi
}
controlla "base includes another floor:" \
  "$(grep -rn '#include "console/' console/base | grep -v '"console/base/')"
controlla "the shell included from below it:" \
  "$(grep -rln '"console/shell/' console | grep -v '^console/shell/' | grep -v '^console/main.cpp')"
controlla "protocols or shell included by a lower floor:" \
  "$(grep -rnE '#include "console/(protocols|shell)/' console/links console/events console/installation console/devices console/maps console/network)"
controlla "a driver component includes the console:" \
  "$(grep -rn '#include "console/' drivers 2>/dev/null)"
controlla "console/core is back:" "$(test -e console/core && echo console/core)"
controlla "console/core named in code, build files or docs (the move table excepted):" \
  "$( { git ls-files 2>/dev/null || find . -path ./build -prune -o -type f -print | sed 's|^\./||'; } \
      | grep -v -e '^doc/struttura.md$' -e '^tests/piani/' -e '^build' \
      | tr '\n' '\0' | xargs -0 grep -n 'console/core/' 2>/dev/null)"
controlla "more than one Parametro reader:" \
  "$(n=$(grep -rnE '^int Parametro\(int' console --include=*.cpp | wc -l); [ "$n" -le 1 ] || grep -rnE '^int Parametro\(int' console --include=*.cpp)"
# A file named agganci_* is scaffolding unless it is a real seam: one of its
# functions whose whole body calls a function declared by another module of
# the same or a lower floor only forwards to it, and its callers should call
# that owner themselves.
piano() {
  case $1 in
    common/*) echo 0 ;; console/base/*) echo 1 ;; console/links/*) echo 2 ;;
    console/protocols/*) echo 4 ;; console/shell/*|console/main.cpp) echo 5 ;;
    console/*) echo 3 ;; *) echo 3 ;;
  esac
}
inoltri=""
while IFS= read -r f; do
  [ -n "$f" ] || continue
  cartella=$(dirname "$f"); proprio=$(piano "$f")
  while IFS=' ' read -r nome chiamata; do
    [ -n "$chiamata" ] || continue
    for h in $(grep -rlE "^[^/#]*[[:space:]*&]$chiamata\(" --include=*.h common console links 2>/dev/null); do
      [ "$(dirname "$h")" = "$cartella" ] && continue
      [ "$(piano "$h")" -le "$proprio" ] || continue
      inoltri="$inoltri$f: $nome only forwards to $chiamata ($h)"$'\n'
      break
    done
  done < <(perl -0777 -ne '
      s{//[^\n]*}{}g;
      while (/\b(\w+)\s*\([^(){};]*\)\s*(?:const\s*)?\{\s*(?:return\s+)?(?:\w+::)*(\w+)\s*\([^;{}]*\)\s*;\s*\}/g) {
        print "$1 $2\n";
      }' "$f")
done < <(find common console links -name 'agganci_*' \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
controlla "an agganci_ file that only forwards to its owner's function:" "${inoltri%$'\n'}"
if [ $fallito -eq 0 ]; then echo "floors: no include runs up a floor"; fi
exit $fallito
