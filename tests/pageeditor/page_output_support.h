// Pages of the page-layout editor as metafile bytes, and the texts a page metafile writes.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "pageeditor/nimbara_edit.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_records.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/codepage.h"

namespace nmb::test {

// Page pageNo drawn as the export interface draws it (page size at zoom 100, number shown,
// margins clipped).
inline std::vector<platform::Byte> PageMetafile(TNimbaraEdit& edit, Integer pageNo) {
  platform::TMetafile mf;
  mf.SetSize(edit.PageWidth100Pix(), edit.PageHeight100Pix());
  edit.DrawMetafile(pageNo, &mf, true, true, false);
  return mf.EnhMetaFile() ? mf.EnhMetaFile()->Bytes() : std::vector<platform::Byte>{};
}

// A text a page metafile writes (UTF-8), the point it is written at and the box its record says
// it covers.
struct TPageText {
  std::string text;
  platform::TPoint at;
  platform::RECTL bounds;
};

// Every EXTTEXTOUTW record, in order.
inline std::vector<TPageText> PageTextPlaces(const std::vector<platform::Byte>& bytes) {
  std::vector<TPageText> texts;
  platform::TEmfReader reader(bytes);
  reader.ForEachRecord([&](const platform::TEmfRecord& r) {
    if (r.type != platform::EMR_EXTTEXTOUTW) return true;
    const auto* t = r.As<platform::EMREXTTEXTOUTW>();
    std::u16string s(t->emrtext.nChars, u'\0');
    std::memcpy(s.data(), r.data + t->emrtext.offString, 2 * s.size());
    texts.push_back({platform::UTF16ToUTF8(s), platform::TPoint{t->emrtext.ptlReference.x, t->emrtext.ptlReference.y},
                     t->rclBounds});
    return true;
  });
  return texts;
}

// The text of every EXTTEXTOUTW record, in order (UTF-8).
inline std::vector<std::string> PageTexts(const std::vector<platform::Byte>& bytes) {
  std::vector<std::string> texts;
  for (TPageText& t : PageTextPlaces(bytes)) texts.push_back(std::move(t.text));
  return texts;
}

}  // namespace nmb::test
