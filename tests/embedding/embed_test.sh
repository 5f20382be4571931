#!/usr/bin/env bash
# Builds tests/embedding, a program that adds the project with add_subdirectory from another
# folder, as a CMake user would with nothing set (no build type: unoptimised, without debug
# information, the quickest to compile), with the compilers of the build that runs it; then
# converts an RTF file to HTML with it and checks the HTML holds the text.
# Usage: embed_test.sh <checkout> <work folder> <C compiler> <C++ compiler>
set -euo pipefail
checkout=$1 work=$2
mkdir -p "$work"
# The program is built with the README's own lines: its folder and program names put in.
readme_lines=$(grep -E '^    (add_subdirectory|target_link_libraries)\(' "$checkout/README.md" | sed -e 's/^    //' \
  -e 's|path/to/this/checkout|${ZT_PROJECT}|' -e 's/my_program/rtf_to_html/')
if [ "$(grep -c . <<<"$readme_lines")" != 2 ]; then
  echo "README.md: expected the two embedding lines, found:" >&2
  printf '%s\n' "$readme_lines" >&2
  exit 1
fi
while IFS= read -r line; do
  if ! grep -qxF "$line" "$checkout/tests/embedding/CMakeLists.txt"; then
    echo "tests/embedding/CMakeLists.txt lacks the README's line: $line" >&2
    exit 1
  fi
done <<<"$readme_lines"
if grep -q 'CMAKE_CXX_STANDARD' "$checkout/tests/embedding/CMakeLists.txt"; then
  echo "tests/embedding/CMakeLists.txt sets the C++ standard, which a README user does not" >&2
  exit 1
fi
# The project compiles its libraries in batches of its own choosing with nothing set. ccache
# keys on paths relative to the checkout, so a later run in the same folder reuses this one's
# objects.
export CCACHE_BASEDIR="$checkout" CCACHE_NOHASHDIR=true
cmake -S "$checkout/tests/embedding" -B "$work/build" -G Ninja -DZT_PROJECT="$checkout" \
  -DCMAKE_C_COMPILER="$3" -DCMAKE_CXX_COMPILER="$4" -DCMAKE_BUILD_TYPE= >/dev/null
if ! cmake --build "$work/build" --target rtf_to_html >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log" >&2
  exit 1
fi
printf '%s\n' '{\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}' \
  '\pard Embedded \b conversion\b0  works.\par}' > "$work/in.rtf"
rm -f "$work/out.html"
"$work/build/rtf_to_html" "$work/in.rtf" "$work/out.html"
grep -q 'Embedded' "$work/out.html"
grep -q 'conversion' "$work/out.html"
grep -q 'works\.' "$work/out.html"
echo "embedded build converted the document"
