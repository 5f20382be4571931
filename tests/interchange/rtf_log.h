// An RTF reader wired to a one-line-per-event log, for tests: each line names the event and what
// it carries; text lines add the character and paragraph properties that differ from their
// defaults, so property words show in the same dump.
#pragma once

#include <string>
#include <vector>

#include "interchange/rtf/rtf_reader.h"

namespace zt::testing {

struct RTFLogOptions {
  bool unicode = true;        // assign OnNewUnicodeText
  bool markers = false;       // log OnUpdateMarker
  bool props = true;          // add properties to text lines
  bool pictures = false;      // assign OnNewPicture
  bool objects = false;       // assign OnNewObject
  bool notes = false;         // assign OnNote
  bool headers = false;       // assign OnHeaderFooter, answering Supported
};

class RTFLog {
 public:
  explicit RTFLog(RTFLogOptions options = {});
  TZTRTFErrorCode Read(const std::string& rtf);
  TZTRTFReader& Reader() { return reader_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Every reported run's text (UTF-8), a newline before each run that starts a new paragraph or
  // line (but the first).
  std::string PlainText() const { return plain_; }

 private:
  void AddText(const std::string& utf8, TZTRTFPosition position);

  TZTRTFReader reader_;
  std::vector<std::string> lines_;
  std::string plain_;
  bool anyText_ = false;
};

const char* ErrorCodeName(TZTRTFErrorCode code);
std::string DescribeChar(const TZTRTFCharProperties& cp);
std::string DescribePara(const TZTRTFParaProperties& pp);
std::string DescribeRow(const TZTRTFRowProperties& row);

}  // namespace zt::testing
