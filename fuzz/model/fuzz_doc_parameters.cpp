// Reads every line of the input as a document-parameters line (8-bit and UTF-8). A line is
// either rejected with a conversion error or read; what was read is written and read back
// to lines that then stay the same. The RTF header is written too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/doc_parameters.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Saved(const TZTDocParameters& p) {
  platform::TStringStream s;
  p.SaveToZTF(s);
  return s.DataString();
}

// Reads CR LF ended lines as written by SaveToZTF; answers their number.
platform::Integer ReadLines(const std::string& text, TZTDocParameters& p) {
  platform::Integer lines = 0;
  for (std::size_t pos = 0; pos < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", pos);
    Check(end != std::string::npos);
    p.ReadProperyFromString(std::string_view(text).substr(pos, end - pos), true);
    pos = end + 2;
  }
  return lines;
}

void ReadAll(std::string_view text, bool utf8) {
  TZTDocParameters p;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    try {
      p.ReadProperyFromString(text.substr(start, end - start), utf8);
    } catch (const platform::EConvertError&) {
    }
    start = end + 1;
  }
  platform::TStringStream rtf;
  p.SaveToRTF(rtf, utf8);
  const std::string header = rtf.DataString();
  Check(header.size() >= 2 && header.compare(header.size() - 2, 2, "\r\n") == 0);
  const std::string first = Saved(p);
  Check(first.empty() == p.AreAllValuesDefault());

  // A length within 15 digits of its default is written as the default's text and so reads
  // back as the default: from the second generation on the lines stay the same.
  TZTDocParameters back;
  Check(ReadLines(first, back) == p.GetZTFLineCount());
  Check(back.GetZTFLineCount() <= p.GetZTFLineCount());
  const std::string second = Saved(back);
  TZTDocParameters again;
  ReadLines(second, again);
  Check(Saved(again) == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadAll(text, true);
  ReadAll(text, false);
  return 0;
}
