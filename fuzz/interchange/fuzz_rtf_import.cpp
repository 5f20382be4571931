// The whole RTF import: bytes in, a document out. The input is read twice into a document with
// headers and footers: once adding the styles it needs (lists, markers, new text and paragraph
// styles) and once choosing the closest existing ones. The import must end with a result code
// and leave sound documents: every table grid keeps its invariants, every item refers to styles
// that exist, the first item of every document starts a paragraph, and the document can be saved
// to the native format.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/zt_memory_stream.h"
#include "interchange/rtf/rtf_import.h"
#include "model/items/list_marker_items.h"
#include "model/standalone_document.h"
#include "platform/graphics/pixel_surface.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"

using namespace zt;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckDocument(TCustomZTData& doc, const TZTStyle& style, int depth) {
  Check(depth <= 2 * TCustomZTData::MaxZTFNesting);
  const Integer texts = style.TextStyles()->Count();
  const Integer paras = style.ParaStyles()->Count();
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo& item = *doc.GetItem(i);
    if (i == 0) Check(!item.SameAsPrev());
    if (item.StyleNo >= 0) Check(item.StyleNo < texts);
    Check(item.ParaNo >= 0 && item.ParaNo < paras);
    if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(&item))
      Check(marker->ListNo < style.ListStyles()->Count());
    if (auto* table = dynamic_cast<TZTTableItemInfo*>(&item)) {
      Check(table->Rows().CheckGrid().empty());
      Check(table->RowCount() > 0 && table->ColCount() > 0);
    }
    TCustomZTData::ForEachSubDocument(item, [&](TCustomZTData& sub) {
      CheckDocument(sub, style, depth + 1);
      return true;
    });
  }
}

void Import(const std::string& input, const std::function<void(TZTRTFReaderProperties&)>& setup) {
  TZTStandaloneDocument doc, header, footer;
  TZTRTFReaderProperties settings;
  settings.SetHeader(&header, zthftNormal);
  settings.SetFooter(&footer, zthftNormal);
  setup(settings);
  platform::TStringStream stream(input);
  const TZTRTFErrorCode code = settings.ReadFromStream(stream, doc);
  Check(code >= rtf_ec_OK && code <= rtf_ec_Aborted);
  Check(settings.RTFReader() == nullptr);
  CheckDocument(doc, doc.Style(), 0);
  CheckDocument(header, header.Style(), 0);
  CheckDocument(footer, footer.Style(), 0);
  TZTMemoryStream out;
  doc.SaveZTFToStream(out, false, platform::clWindow, nullptr, nullptr, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::SetMaxImageBytes(1 << 20);
  const std::string input(reinterpret_cast<const char*>(data), size);
  Import(input, [](TZTRTFReaderProperties& s) {
    s.SetTextStyleMode(ztrsAddIfNeeded);
    s.SetParaStyleMode(ztrsAddIfNeeded);
    s.SetSkipHiddenText(false);
    s.SetReadDocParameters(true);
  });
  Import(input, [](TZTRTFReaderProperties& s) {
    s.SetUnicodeMode(ztruMixed);
    s.SetLineBreaksAsParagraphs(true);
  });
  return 0;
}
