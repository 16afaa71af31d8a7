#!/usr/bin/env bash
# The floors check on a small tree: an agganci_ file whose function only calls
# the same-named job of a lower floor is refused and named; one that keeps a
# replaceable set is let through.
set -u
qui=$(cd "$(dirname "$0")" && pwd)
albero=$(mktemp -d)
trap 'rm -rf "$albero"' EXIT
mkdir -p "$albero/console/base" "$albero/console/events"
cat > "$albero/console/base/proprietario.h" <<'H'
#pragma once
bool TipoProprietario(short tipo);
H
cat > "$albero/console/events/agganci_prova.cpp" <<'C'
#include "console/base/proprietario.h"
#include <functional>
std::function<void()>& Passo() { static std::function<void()> f; return f; }
void ChiamaPasso() { Passo()(); }
bool IsTipoProprietario(short tipo)
{
    return TipoProprietario(tipo);
}
C
uscita=$("$qui/controlla_piani.sh" "$albero" 2>/dev/null); rc=$?
if [ $rc -eq 0 ] || ! grep -q 'IsTipoProprietario only forwards to TipoProprietario' <<<"$uscita"; then
  echo "the forwarder was not refused:"; echo "$uscita"; exit 1
fi
if grep -q 'ChiamaPasso' <<<"$uscita"; then
  echo "a call through a replaceable set was taken for a forwarder:"; echo "$uscita"; exit 1
fi
# Without the forwarder the same tree passes.
perl -0777 -i -pe 's/bool IsTipoProprietario.*//s' "$albero/console/events/agganci_prova.cpp"
uscita=$("$qui/controlla_piani.sh" "$albero" 2>/dev/null) || { echo "a real seam was refused:"; echo "$uscita"; exit 1; }
echo "forwarders refused, seams kept"
