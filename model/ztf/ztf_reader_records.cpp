// The reader's document and background records: units, style collections, layout, document
// properties and parameters, named extra documents and the background picture.
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/doc_parameters.h"
#include "model/items/list_marker_items.h"
#include "model/items/marker_list.h"
#include "model/ztf/ztf_graphics.h"
#include "model/ztf/ztf_layout_info.h"
#include "model/ztf/ztf_reader.h"
#include "model/ztf/ztf_types.h"
#include "platform/classes/reader.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"

namespace zt {
namespace {

constexpr platform::Byte kVaCollection = 14;

// A style that marks its text as HTML or RTF code has that text written into those formats as it
// stands; a stream's styles may do so only where the application allows it.
void DropCodeOptions(const TFontInfos& styles) {
  for (Integer i = 0; i < styles.Count(); ++i) {
    TFontInfo& font = *styles.Items(i);
    TZTTextOptions options = font.Options();
    options.Exclude(ztteoHTMLCode).Exclude(ztteoRTFCode);
    font.SetOptions(options);
  }
}

}  // namespace

// A payload line: raw for ReadType 2, else hex.
bool TZTFReader::DecodePayload(std::string_view line, std::string& decoded, std::string_view& bytes) const {
  // bytes is a view into line or into decoded, so both must outlive its use.
  if (h_.ReadType == 2) {
    bytes = line;
    return true;
  }
  if (line.size() % 2 != 0) return false;
  decoded = ZTFHexToString(line);
  bytes = decoded;
  // A decoder that stops early shows up as a length mismatch: 8 digits must give 4 bytes.
  return decoded.size() * 2 == line.size();
}

bool TZTFReader::ReadDocumentLine(std::string_view line) {
  const Integer kind = h_.ExtraValue;
  const Integer lineNo = h_.DataRead;
  const bool loadProps = args_.AllowReplaceStyles && options_.Contains(ztfoLoadDocProperties);
  // A string line as the lists keep it: UTF-8.
  auto text = [&] {
    if (h_.UTF8Strings) return DecodeZTFLineBreaks(line);
    return platform::UTF16ToUTF8(ZTFToString(line, false));
  };
  if (lineNo == 0 && h_.ReadType == 2 && h_.DataCount > 1) mode_ = rmBeforeBinary;
  if (kind == drProperties) {
    if (loadProps)
      if (platform::TStringList* props = doc_.GetDocProperties()) props->Add(text());
    return true;
  }
  if (kind == drParameters) {
    if (loadProps)
      if (TZTDocParameters* params = doc_.GetDocParameters(true)) params->ReadProperyFromString(line, h_.UTF8Strings);
    return true;
  }
  if (lineNo == 0) {
    if (kind == drUnits) {
      Integer units = 0;
      TZTFCursor p(line);
      if (!ZTFReadInteger(p, units) || (units != ztstuPixels && units != ztstuTwips)) return false;
      mappings_->Units = static_cast<TZTStyleUnits>(units);
    } else if (kind == drExtraDocument) {
      // Cleared first, so a name from an earlier record cannot send this payload to the wrong
      // document.
      extraName_.clear();
      if (loadProps) extraName_ = platform::UTF8ToUTF16(text());
    }
    return true;
  }
  if (lineNo != 1) return true;
  switch (kind) {
    case drTextStyles:
    case drParaStyles:
    case drListStyles:
      return ReadStyles(line, kind);
    case drLayout: {
      if (!args_.Layout || !args_.AllowReplaceStyles || !options_.Contains(ztfoLoadLayout)) return true;
      if (h_.ReadType == 2) args_.Layout->LoadBinary(line);
      else args_.Layout->LoadText(line);
      // The layout was saved with the stream's list numbers. With the mapping 3, 5 the number 1
      // becomes 5, while 2 gives a warning and 0; a negative number has nothing to map and stays.
      Integer& listNo = args_.Layout->FirstMarkerListNo;
      if (listNo >= 0 && mappings_->ListStyles) {
        if (listNo < mappings_->ListStyles->Count()) {
          listNo = mappings_->ListStyles->Items(listNo);
        } else {
          Warn(ztfwConvUnknownStyles);
          listNo = 0;
        }
      }
      return true;
    }
    case drExtraDocument:
      return LoadExtraDocument(line);
    case drPrevMarkers:
      return LoadPrevMarkers(line);
    default:
      return true;
  }
}

// The markers of the part before this one (a page read on its own).
bool TZTFReader::LoadPrevMarkers(std::string_view line) {
  TZTMarkerList* list = doc_.GetPrevMarkers();
  if (!list || !args_.AllowReplaceStyles || !options_.Contains(ztfoLoadLayout)) return true;
  if (!(h_.ReadType == 2 ? list->LoadBinary(line, &doc_) : list->LoadText(line, &doc_))) return false;
  if (!mappings_->ListStyles) return true;
  for (Integer i = 0; i < list->Count(); ++i) {
    Integer& listNo = list->Items(i)->ListNo;
    if (listNo < 0) continue;
    if (listNo < mappings_->ListStyles->Count()) {
      listNo = mappings_->ListStyles->Items(listNo);
    } else {
      Warn(ztfwConvUnknownStyles);
      listNo = 0;
    }
  }
  return true;
}

bool TZTFReader::LoadExtraDocument(std::string_view line) {
  if (!args_.AllowReplaceStyles) return true;
  platform::TStringList* list = doc_.GetExtraDocuments();
  if (!list) return true;
  const Integer i = list->IndexOf(platform::UTF16ToUTF8(extraName_));
  // Only documents already listed under this name are filled; a record with another name is passed
  // over without error.
  if (i < 0) return true;
  auto* extra = dynamic_cast<TCustomZTData*>(list->Objects(i));
  // The stream is a view of bytes, which may lie in decoded, so both live until the nested load
  // returns. A failure there fails this read too.
  if (!extra || extra == &doc_) return true;
  if (h_.ReadType != 0 && h_.ReadType != 2) {
    extra->Clear();  // nothing loadable in the record
    return true;
  }
  std::string decoded;
  std::string_view bytes;
  if (!DecodePayload(line, decoded, bytes)) return false;
  platform::TPointerStream stream(bytes);
  platform::TColor color = platform::clNone;
  return extra->LoadZTFFromStream(stream, color, nullptr, nullptr);
}

bool TZTFReader::ReadStyles(std::string_view line, Integer kind) {
  if (!style_) return true;
  TZTStyle& style = *style_;
  // Here the sheet moves to the stream's units, and the styles then need no conversion. Otherwise,
  // if the units differ, the sheet keeps its own, a warning is given and the read styles are
  // converted below.
  if (args_.AllowReplaceStyles && options_.Contains(ztfoCanChangeUnits) && kind != drListStyles)
    style.ConvertToDifferentUnits(mappings_->Units);
  if (style.Units() != mappings_->Units) Warn(ztfwConvUnits);
  const TZTFReaderStyleMode mode =
      kind == drTextStyles ? doc_.GetZTFTextStylesReadMode() : doc_.GetZTFParaStylesReadMode();
  std::unique_ptr<TCustomZTInfos> read;
  std::unique_ptr<TZTIntegerList>* mapping = nullptr;
  TCustomZTInfos* target = nullptr;
  if (kind == drTextStyles) {
    read = std::make_unique<TFontInfos>(style.GetTextStyleClass(), nullptr);
    mapping = &mappings_->TextStyles;
    target = style.TextStyles();
  } else if (kind == drParaStyles) {
    read = std::make_unique<TParaInfos>(style.GetParaStyleClass(), nullptr);
    mapping = &mappings_->ParaStyles;
    target = style.ParaStyles();
  } else {
    auto lists = std::make_unique<TZTListInfos>(nullptr, style.GetListStyleClass());
    lists->SetZTData(&doc_);
    read = std::move(lists);
    mapping = &mappings_->ListStyles;
    target = style.ListStyles();
  }

  // The collection, in the stream's units.
  std::string decoded;
  std::string_view bytes;
  if (!DecodePayload(line, decoded, bytes)) return false;
  // An ignored collection leaves the mapping as it was; while that is null, style numbers are used
  // as they stand and checked only against the sheet's count.
  if (bytes.empty() || mode == ztf_sIgnore) return true;
  if (static_cast<platform::Byte>(bytes[0]) != kVaCollection) return false;
  platform::TPointerStream stream(bytes);
  const bool defaultUnicode = style.DefaultUnicodeStyles();
  try {
    platform::TReader reader(stream);
    // An error in a single property becomes a warning, and marking it handled lets the reading go
    // on.
    reader.OnError = [this](const std::string&, bool& handled) {
      Warn(ztfwUnknownStyleProperties);
      handled = true;
    };
    // Takes the type byte checked above; ReadCollection expects to start behind it.
    reader.ReadValue();
    reader.ReadCollection(*read);
  } catch (...) {
    style.SetDefaultUnicodeStyles(defaultUnicode);
    throw;
  }
  style.SetDefaultUnicodeStyles(defaultUnicode);
  // Without an owner the lengths count as being in the other unit: the stream's.
  if (style.Units() != mappings_->Units) read->ConvertToDifferentUnits(style.Units());
  if (kind == drTextStyles && !options_.Contains(ztfoLoadCodeStyles)) DropCodeOptions(static_cast<TFontInfos&>(*read));

  // Merged or replacing.
  if (read->Count() == 0 || *mapping) return true;
  // A replaced sheet has the stream's own numbering, so no mapping is made.
  if (args_.AllowReplaceStyles) {
    if (kind == drTextStyles) {
      style.SetTextStyles(static_cast<TFontInfos*>(read.get()));
    } else if (kind == drParaStyles) {
      style.SetParaStyles(static_cast<TParaInfos*>(read.get()));
    } else {
      TZTListInfos* lists = style.ListStyles();
      const bool keepIds = lists->AllowAssignListID();
      // Switched on just for the copy, so that the lists can take over their IDs; the former value
      // returns even if the copy throws.
      lists->SetAllowAssignListID(true);
      try {
        style.SetListStyles(static_cast<TZTListInfos*>(read.get()));
      } catch (...) {
        lists->SetAllowAssignListID(keepIds);
        throw;
      }
      lists->SetAllowAssignListID(keepIds);
    }
    return true;
  }
  // Built apart and installed only after MergeWith returns, so a throw leaves no half-filled
  // mapping. Paragraph styles get the text mapping, which is null if no text styles were merged
  // before.
  auto map = std::make_unique<TZTIntegerList>();
  target->MergeWith(*read, mode == ztf_sInsertMap ? zts_merge_Map : zts_merge_SmartMerge, *map,
                    kind == drParaStyles ? mappings_->TextStyles.get() : nullptr, &doc_);
  *mapping = std::move(map);
  return true;
}

bool TZTFReader::ReadBackgroundLine(std::string_view line) {
  if (h_.DataRead == 0) {
    if (h_.ReadType == 2 && h_.DataCount > 1) mode_ = rmBeforeBinary;
    return true;
  }
  // Without the option the picture's lines are still cut and counted, so the next header is found.
  if (h_.DataRead != 1 || !options_.Contains(ztfoLoadBack)) return true;
  // A paste checks the picture but leaves the document's background alone.
  std::unique_ptr<platform::TBitmap> temp;
  platform::TBitmap* bitmap = nullptr;
  if (args_.Background && args_.AllowReplaceStyles) {
    bitmap = &args_.Background->EnsureBitmap();
  } else {
    temp = std::make_unique<platform::TBitmap>();
    bitmap = temp.get();
  }
  if (h_.ReadType == 2) {
    ZTFLoadGraphicFromString(line, *bitmap);
    return true;
  }
  return ZTFLoadGraphicFromHex(line, *bitmap);
}

}  // namespace zt
