#!/usr/bin/env bash
# Builds tests/embedding, a program that adds the project with add_subdirectory from another
# folder, with the compilers and build type of the build that runs it, then converts an RTF
# file to HTML with it and checks the HTML holds the text.
# Usage: embed_test.sh <checkout> <work folder> <C compiler> <C++ compiler> <build type> <unity>
set -euo pipefail
checkout=$1 work=$2
mkdir -p "$work"
# The libraries compile as in the checkout's own builds, so ccache has them already.
export CCACHE_BASEDIR="$checkout" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$checkout/tests/embedding" -B "$work/build" -G Ninja -DZT_PROJECT="$checkout" \
  -DCMAKE_C_COMPILER="$3" -DCMAKE_CXX_COMPILER="$4" -DCMAKE_BUILD_TYPE="$5" -DCMAKE_UNITY_BUILD="$6" >/dev/null
cmake --build "$work/build" --target rtf_to_html >/dev/null
printf '%s\n' '{\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}' \
  '\pard Embedded \b conversion\b0  works.\par}' > "$work/in.rtf"
rm -f "$work/out.html"
"$work/build/rtf_to_html" "$work/in.rtf" "$work/out.html"
grep -q 'Embedded' "$work/out.html"
grep -q 'conversion' "$work/out.html"
grep -q 'works\.' "$work/out.html"
echo "embedded build converted the document"
