// The contents of an SVG file's <text> elements, cut out as they stand: the converters of
// metafiles write one element per glyph or run, and wmf2svg's file is not XML a parser takes
// (bytes of the font's code page, an undeclared prefix).
#pragma once

#include <string>

namespace peer {

inline std::string SvgTextElements(const std::string& svg) {
  std::string text;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    const std::size_t open = svg.find('>', at), close = svg.find("</text>", at);
    if (open == std::string::npos || close == std::string::npos || close < open) break;
    text += svg.substr(open + 1, close - open - 1);
  }
  return text;
}

}  // namespace peer
