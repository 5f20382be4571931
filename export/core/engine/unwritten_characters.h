// The characters an 8-bit writer could not put in its code page and wrote as "?", per code
// page, for the document's content warnings: how many, and the first few distinct ones with
// the page each was first lost on, so the reader can find them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/types.h"

namespace ox {

class ToxUnwrittenCharacters {
 public:
  // Page 0: text outside the pages (the document's information).
  void Add(platform::Cardinal codePage, char32_t character, platform::Integer page);
  // One warning per code page, in code page order, such as
  // 4 characters that code page 1252 lacks were written as "?": U+041C "М", U+0438 "и" on page 1,
  // U+2116 "№" on page 3 and more
  std::vector<std::string> Warnings() const;
  void Clear() { byCodePage_.clear(); }

 private:
  struct Lost {
    char32_t character;
    platform::Integer page;
  };
  struct Tally {
    platform::Integer count = 0;
    std::vector<Lost> first;  // distinct characters, in the order met
    bool more = false;        // distinct characters beyond those kept
  };
  std::map<platform::Cardinal, Tally> byCodePage_;
};

}  // namespace ox
