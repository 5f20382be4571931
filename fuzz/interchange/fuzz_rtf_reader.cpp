// Runs the RTF reader over the input twice: with every event handled (Unicode text, pictures,
// objects, notes, headers and footers taken; an input ending early ends as a loaded file's does)
// and with only 8-bit text in a double-byte default code page. The reader must end with a
// result code and keep its invariants: reported table starts and ends balance out, also where
// the input ends early, and the text it reports never exceeds what the input can produce.
#include <cstddef>
#include <cstdint>
#include <string>

#include "interchange/rtf/rtf_reader.h"
#include "platform/rtl/streams.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void ReadAll(const std::string& input) {
  TZTRTFReader reader;
  reader.KeepAllReadAtEarlyEnd = true;
  std::size_t textBytes = 0;
  long openTables = 0;
  reader.OnNewText = [&](TZTRTFReader*, const TZTAnsiString& text, TZTRTFPosition) { textBytes += text.size(); };
  reader.OnNewUnicodeText = [&](TZTRTFReader*, const TZTUnicodeString& text, TZTRTFPosition) { textBytes += text.size(); };
  reader.OnTable = [&](TZTRTFReader*, TZTRTFTableEventKind kind, bool&) {
    if (kind == ztf_tbl_TableStart) ++openTables;
    if (kind == ztf_tbl_TableEnd || kind == ztf_tbl_TableForcedEnd) --openTables;
    // The body's tables, those of a note inside them and those of an endnote's footnote.
    Check(openTables >= 0 && openTables <= 3 * kRTFMaxTableNesting);
  };
  reader.OnNewPicture = [&](TZTRTFReader*, TZTRTFPicture* picture, std::unique_ptr<platform::TGraphic>& graphic,
                            TZTRTFPosition, const std::string&, bool& inserted) {
    if (picture) Check(picture->Data().Size() <= static_cast<platform::Int64>(input.size()) + 14);
    if (graphic) Check(graphic->Width() >= 0 && graphic->Height() >= 0);
    inserted = true;
    graphic.reset();
  };
  reader.OnNewObject = [&](TZTRTFReader*, TZTRTFObject& object, TZTRTFPosition, bool& inserted) {
    Check(object.Data().Size() <= static_cast<platform::Int64>(input.size()));
    inserted = true;
  };
  reader.OnNote = [](TZTRTFReader*, TZTRTFNoteEventType, TZTRTFPosition) {};
  reader.OnHeaderFooter = [](TZTRTFReader*, TZTRTFHeaderFooterType, bool, bool& supported) { supported = true; };
  reader.OnUpdateMarker = [](TZTRTFReader*) {};
  // What is passed over with a warning takes at least one byte of the input.
  std::size_t warnings = 0;
  reader.OnWarning = [&](TZTRTFReader*, TZTRTFWarning warning, const std::string& message) {
    Check(warning >= rtf_warn_InvalidPicture && warning <= rtf_warn_PictureBeyondBudget && !message.empty());
    Check(++warnings <= input.size());
  };
  platform::TStringStream stream(input);
  const TZTRTFErrorCode code = reader.ReadFromStream(stream);
  Check(code >= rtf_ec_OK && code <= rtf_ec_Aborted && code != rtf_ec_Exception);
  // A byte gives at most one character (tabs, breaks and symbols included); translated words
  // give at most a few.
  Check(textBytes <= input.size() * 2 + 16);
  if (code == rtf_ec_OK || code == rtf_ec_UnmatchedBrace || code == rtf_ec_EndOfFile) Check(openTables == 0);
  Check(reader.ListTable().Count() <= kRTFMaxLists);
  for (int i = 0; i < reader.ListTable().Count(); ++i) Check(reader.ListTable().Items(i)->Count() <= kRTFMaxListLevels);
}

// Text in no font is in the default code page: a double-byte one here, so that any byte may be
// read as the second byte of a character.
void ReadTextOnly(const std::string& input) {
  TZTRTFReader reader;
  reader.DefCodePage = 932;
  reader.OnNewText = [](TZTRTFReader*, const TZTAnsiString&, TZTRTFPosition) {};
  platform::TStringStream stream(input);
  reader.ReadFromStream(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ReadAll(input);
  ReadTextOnly(input);
  return 0;
}
