#!/usr/bin/env bash
# The texts the programs ask for by number: every number written in the code
# (a Testo(n) call, either side of a Testo(c ? n : m), a kTesto/kTesti
# constant or table) lies below the console's 750 texts and has both an
# Italian and an English text in common/testi.tsv. Prints every number that
# does not, with the files that ask for it, and fails when there is one.
set -u
cd "${1:-$(dirname "$0")/../..}" || exit 2
find common console links utilities printer drivers video -name '*.cpp' -o -name '*.h' 2>/dev/null \
  | LC_ALL=C sort | perl -e '
    use strict;
    my $limite = 750;
    my (%testi, %usati);
    open my $t, "<:encoding(UTF-8)", "common/testi.tsv" or die "common/testi.tsv: $!\n";
    while (<$t>) {
      s/\r?\n$//;
      my @c = split /\t/, $_, -1;
      next unless @c && $c[0] =~ /^\d+$/;
      $testi{$c[0] + 0} = (@c > 2 && $c[1] =~ /\S/ && $c[2] =~ /\S/);
    }
    chomp(my @file = <STDIN>);
    for my $f (@file) {
      open my $h, "<", $f or die "$f: $!\n";
      my $s = do { local $/; <$h> };
      $s =~ s{//[^\n]*}{}g;
      my @n;
      push @n, $1 while $s =~ /\bTesto\(\s*(\d+)\s*\)/g;
      push @n, $1, $2 while $s =~ /\bTesto\([^()?;]*\?\s*(\d+)\s*:\s*(\d+)\s*\)/g;
      while ($s =~ /constexpr\s+(?:std::array<\s*qint16\s*,[^>]*>|qint16)\s+kTest[io]\w*\s*(?:\[[^\]]*\])?\s*=\s*(\d+|\{[^}]*\})\s*;/g) {
        push @n, $1 =~ /(\d+)/g;
      }
      $usati{$_ + 0}{$f} = 1 for @n;
    }
    my $errori = 0;
    for my $n (sort { $a <=> $b } keys %usati) {
      my $dove = join ", ", sort keys %{$usati{$n}};
      if ($n >= $limite) {
        print "text $n is not below $limite: $dove\n"; $errori++;
      } elsif (!$testi{$n}) {
        print "text $n has no Italian and English text in common/testi.tsv: $dove\n"; $errori++;
      }
    }
    die "no text number found in the code\n" unless %usati;
    exit($errori ? 1 : 0);
  '
