#!/usr/bin/env bash
# data/ is exactly what tools/assetgen writes: the 49 files (18 of them the teams' kits), byte for byte; the icon's pixels, transparent
# corners included, are the ones the game's own PNG writer gave before libpng wrote them; and the tool
# reports failures.
set -euo pipefail
build_dir=$1
assetgen="$build_dir/assetgen"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir "$scratch/out"
"$assetgen" "$scratch/out"

expected=$(cd data && ls | sort)
written=$(cd "$scratch/out" && ls | sort)
if [ "$expected" != "$written" ]; then
    echo "data/ and the generated set hold different files"
    diff <(echo "$expected") <(echo "$written") || true
    exit 1
fi
count=$(echo "$written" | wc -l)
if [ "$count" -ne 49 ]; then
    echo "expected 49 files, found $count"
    exit 1
fi
for name in $written; do
    if ! cmp -s "data/$name" "$scratch/out/$name"; then
        echo "data/$name differs from what assetgen writes; run: $assetgen data"
        exit 1
    fi
done

# A second run writes the same bytes again: nothing depends on the clock or on unseeded randomness.
mkdir "$scratch/again"
"$assetgen" "$scratch/again"
diff -r "$scratch/out" "$scratch/again"

# The icon: 64x64 with an alpha channel, the same pixels as ever (ImageMagick's digest of the pixels alone).
mkdir "$scratch/icon-data"
"$assetgen" "$scratch/icon-data" "$scratch/icon.png"
icon=$(identify -format '%m %w %h %A %#' "$scratch/icon.png")
[ "$icon" = "PNG 64 64 True a2841d3d5935788159f9a1b4f7ab13113510653cb77a502eb1a652c80098a37a" ] ||
    { echo "the icon reads as '$icon'"; exit 1; }

# Failures: a missing folder, and a wrong command line.
if "$assetgen" "$scratch/no/such/folder" 2>"$scratch/err"; then
    echo "writing into a missing folder should fail"
    exit 1
fi
grep -q "could not write" "$scratch/err"
status=0
"$assetgen" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "a missing argument should give status 2, got $status"; exit 1; }

echo "data/ matches the generator: $count files"
