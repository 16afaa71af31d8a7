#!/usr/bin/env bash
# The console's floors: base includes no other console folder; nothing below
# the shell includes it; links and the domain folders never include the
# protocols or the shell; the driver components never include the console;
# console/core is gone. Prints every include that
# runs up a floor and fails when there is one.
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
if [ $fallito -eq 0 ]; then echo "floors: no include runs up a floor"; fi
exit $fallito
