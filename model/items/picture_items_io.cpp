// Picture items in the native format, RTF and HTML.
#include <vector>

#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_settings.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/items/inline_items_common.h"
#include "model/items/picture_items.h"
#include "model/zt_data.h"
#include "model/ztf/ztf_graphics.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

// Gives null for a null pointer or an object of another type, so callers have to test the result.
TCustomZTData* DataOf(platform::TPersistent* ZTData) { return dynamic_cast<TCustomZTData*>(ZTData); }
TZTStyle* StyleOf(platform::TPersistent* ZTData) {
  TCustomZTData* data = DataOf(ZTData);
  return data ? data->GetZTStyle() : nullptr;
}

// The style sheet's invalid-picture graphic, or a plain stand-in without a style sheet.
std::unique_ptr<platform::TGraphic> InvalidPictureCopy(TZTStyle* style) {
  if (style) {
    // A clone is handed out because the caller takes ownership, while the original stays with the
    // style sheet.
    if (platform::TGraphic* g = style->InvalidPicture()->Graphic()) return g->Clone();
  }
  auto bmp = std::make_unique<platform::TBitmap>(16, 16, platform::pf24bit);
  for (Integer i = 0; i < 16; ++i) {
    // Draws the two diagonals of a red cross: row 3 gets pixels 3 and 12.
    bmp->SetPixel(i, i, platform::clRed);
    bmp->SetPixel(15 - i, i, platform::clRed);
  }
  return bmp;
}

// The class name and body of a picture, as written; exceptions of the picture propagate.
struct TSavedPicture {
  std::string className;
  // Raw bytes for a binary save, otherwise hexadecimal text.
  std::string body;
};

TSavedPicture SavePictureBody(const platform::TGraphic* g, bool binary) {
  // Throwing for a missing picture sends SaveZTF down the same path as a picture that fails to
  // save, so both end up as the invalid-picture graphic.
  if (!g) throw platform::EInvalidGraphic("No picture");
  TSavedPicture saved{g->ClassName(), {}};
  if (binary) {
    platform::TStringStream s;
    ZTFSaveGraphicBinary(s, *g);
    saved.body = s.DataString();
  } else {
    saved.body = ZTFSaveGraphicToHex(*g);
  }
  return saved;
}

bool IsAbsoluteName(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] == '/' || s[0] == '\\') return true;
  // A colon in second place is enough, so "C:a.png" without a slash counts as absolute too.
  if (s.size() >= 2 && s[1] == ':') return true;    // drive letter
  return s.find("://") != std::string_view::npos;  // URL
}

// A file location as an attribute value: only the characters that would end or confuse it.
std::string EscapeLocation(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// Joins the name to the folder part by part, writing "/" for both kinds of separator. Folder
// "/docs/" with "img\a.png" gives "/docs/img/a.png", while "img/../a.png" gives an empty string
// even though it would stay inside the folder. The file system is not consulted.
std::string ResolveDocumentFileName(const std::string& Folder, const std::string& FileName) {
  if (Folder.empty() || FileName.empty() || IsAbsoluteName(FileName)) return {};
  // A zero character would end the name early for file functions that take C strings, so the name
  // checked and the name opened could differ.
  if (FileName.find('\0') != std::string::npos) return {};
  std::string result = Folder;
  while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
  std::size_t start = 0;
  // The comparison includes the end of the string: a name ending in a separator yields one last
  // empty part, which is skipped, and start then passes the size and ends the loop.
  while (start <= FileName.size()) {
    std::size_t end = FileName.find_first_of("/\\", start);
    if (end == std::string::npos) end = FileName.size();
    const std::string_view part(FileName.data() + start, end - start);
    // Whole parts are compared, so a name such as "a..b.png" is still accepted.
    if (part == "..") return {};  // never out of the document's folder
    if (!part.empty() && part != ".") {
      // A root folder "/" keeps its slash in the trimming above and must not get a second one.
      if (result.empty() || result.back() != '/') result += '/';
      result += part;
    }
    start = end + 1;
  }
  return result;
}

// ---- Native format

Integer TZTGraphicItemInfo::GetZTFExtraPropertyCount() const {
  // Must agree with what SaveZTFExtraProperties writes, condition by condition, because
  // ReadZTFLine finds the body by the number of lines. A new property has to be added in both
  // places.
  Integer n = TZTRectItemInfo::GetZTFExtraPropertyCount();
  n += (!FResizable) + (ImageWidth > 0) + (ImageHeight > 0) + (MinHeightOnPage() > 0) + NoHTMLImageSize +
       (Interval > 0) + FShared;
  // A transparent bitmap writes its flag and its mode, and with a fixed mode its colour as well.
  // Such a fixed bitmap with a stored width and an Alt text adds 1 + 3 + 1 = 5.
  if (const auto* bmp = dynamic_cast<const platform::TBitmap*>(image_); bmp && bmp->Transparent())
    n += bmp->TransparentMode() == platform::tmFixed ? 3 : 2;
  n += !ImageFileName.empty();
  n += !Alt.empty();
  return n;
}

void TZTGraphicItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTRectItemInfo::SaveZTFExtraProperties(Stream);
  // Properties are written only when they differ from their defaults, so a reader starting from a
  // new item gets the same values.
  if (!FResizable) WriteZTFExtraIntProperty(Stream, ztepResizable, 0);
  if (ImageWidth > 0) WriteZTFExtraIntProperty(Stream, ztepImageWidth, ImageWidth);
  if (ImageHeight > 0) WriteZTFExtraIntProperty(Stream, ztepImageHeight, ImageHeight);
  if (MinHeightOnPage() > 0) WriteZTFExtraIntProperty(Stream, ztepMinHeightOnPage, MinHeightOnPage());
  if (NoHTMLImageSize) WriteZTFExtraIntProperty(Stream, ztepNoHTMLImageSize, 1);
  if (Interval > 0) WriteZTFExtraIntProperty(Stream, ztepAnimationInterval, Interval);
  if (FShared) WriteZTFExtraIntProperty(Stream, ztepShared, 1);
  if (const auto* bmp = dynamic_cast<const platform::TBitmap*>(image_); bmp && bmp->Transparent()) {
    WriteZTFExtraIntProperty(Stream, ztepTransparent, 1);
    WriteZTFExtraIntProperty(Stream, ztepTransparentMode, bmp->TransparentMode());
    if (bmp->TransparentMode() == platform::tmFixed)
      WriteZTFExtraIntProperty(Stream, ztepTransparentColor, bmp->TransparentColor());
  }
  if (!ImageFileName.empty()) WriteZTFExtraStrProperty(Stream, ztespImageFileName, ImageFileName);
  if (!Alt.empty()) WriteZTFExtraStrProperty(Stream, ztespAlt, Alt);
}

void TZTGraphicItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaNo,
                                 const TZTRawByteString& Name, TZTMultiDrawItemPart*, bool ForceSameAsPrev) const {
  TCustomZTData* data = DataOf(ZTData);
  const TZTFOptions options = data ? data->GetZTFOptions() : TZTFOptions{};
  const bool body = options.Contains(ztfoSavePicturesBody);
  // Binary has a meaning only when the body is saved. The read type is then 2 for binary, 0 for
  // hexadecimal and 1 for no body, and ReadZTFLine chooses its path by it.
  const bool binary = body && options.Contains(ztfoSaveBinary);
  const Integer readType = body ? (binary ? 2 : 0) : 1;
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;

  // The picture is saved before anything is written, so a picture that cannot be saved is
  // replaced as a whole by the invalid-picture graphic.
  TSavedPicture saved;
  if (body) {
    try {
      // Class name and body are replaced together, so the class line cannot name one format while
      // the body holds another.
      saved = SavePictureBody(image_, binary);
    } catch (const std::exception&) {
      std::unique_ptr<platform::TGraphic> invalid = InvalidPictureCopy(style);
      saved = SavePictureBody(invalid.get(), binary);
    }
  }
  const IZTFStyleNames* names = style;
  // The fixed lines are the name, the class and the body, or the name alone when the picture is
  // left out.
  ZTFWriteLine(Stream, ZTFHeaderLine(names, options.Contains(ztfoUseStyleNames), ParaNo, body ? 3 : 1, readType,
                                     ForceSameAsPrev, ZTData));
  // Line breaks in the name are encoded because the reader expects the name to be a single line.
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(Name));
  if (body) ZTFWriteLine(Stream, saved.className);
  SaveZTFExtraProperties(Stream);
  if (!body) return;
  if (binary)
    ZTFWrite(Stream, saved.body);
  else
    ZTFWriteLine(Stream, saved.body);
}

void TZTGraphicItemInfo::RequestPicture(platform::TPersistent* ZTData, const std::u16string& Name) {
  auto* host = dynamic_cast<IZTPictureHost*>(ZTData);
  if (!host) return;
  // The tag goes along with the name so that the document can use either to find the picture. When
  // it has none, the item stays as it is.
  std::unique_ptr<platform::TGraphic> g = host->ZTFPictureNeeded(Name, Tag);
  if (!g) return;
  // A picture the document does not admit is replaced by the invalid-picture graphic instead of
  // leaving the item empty.
  if (TCustomZTData* data = DataOf(ZTData); data && !data->AdmitReadPicture(*g)) g = InvalidPictureCopy(StyleOf(ZTData));
  SetImage(std::move(g));
}

// True means that the document was asked, not that a picture came back; image_ tells that.
bool TZTGraphicItemInfo::RequestPictureByFileName(platform::TPersistent* ZTData) {
  auto* host = dynamic_cast<IZTPictureHost*>(ZTData);
  if (!host) return false;
  const std::string resolved = ResolveDocumentFileName(host->DocumentFolder(), platform::UTF16ToUTF8(ImageFileName));
  if (resolved.empty()) return false;  // unknown folder, absolute name or a way out of the folder
  RequestPicture(ZTData, platform::UTF8ToUTF16(resolved));
  return true;
}

bool TZTGraphicItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType,
                                     Integer LineNo, Integer LineCount, TZTRawByteString& Name,
                                     TZTFReadMode& ReadMode, TZTFReadState& ReadState, bool UTF8Strings, bool&) {
  // The lines come one call at a time and in order: name, then class when there is a body, then
  // properties, then the body last. Returning false reports a failure to the reader.
  const bool body = ReadType != 1;
  if (body && LineCount < 3) return false;  // name, class and body at least
  if (ReadType == 2 && LineNo == LineCount - 2) ReadMode = rmBeforeBinary;
  if (LineNo == 0) {
    Name = DecodeZTFLineBreaks(s);
    if (!body) {
      TCustomZTData* data = DataOf(ZTData);
      const platform::Cardinal cp = data ? data->GetDefaultCodePage() : platform::CP_ACP;
      // Without a body the document is asked at once by the item's name, which first has to be
      // turned into UTF-16 by the item's own encoding.
      RequestPicture(ZTData, ItemTextToString(Name, ItemOptions.IsUnicode(), cp));
    }
    return true;
  }
  if (!body) {
    const std::u16string oldFileName = ImageFileName;
    ReadZTFExtraProperty(s, UTF8Strings);
    // The file name is a second chance, used only when the name gave no picture. Comparing with
    // the old value keeps later property lines from asking again.
    if (!image_ && !ImageFileName.empty() && ImageFileName != oldFileName) RequestPictureByFileName(ZTData);
    return true;
  }
  if (LineNo == 1) {
    const platform::TGraphicClass* cls = platform::FindGraphicClass(s);
    // The empty graphic is made before the property lines arrive, since the transparency
    // properties are refused unless a bitmap is already in place.
    std::unique_ptr<platform::TGraphic> g = cls ? ZTCreateGraphicHook(*cls) : nullptr;
    if (!g) {
      AddItemZTFWarning(ZTData, ztfwUnknownPicFmt);
      TCustomZTData* data = DataOf(ZTData);
      // An unknown class stops the reading unless the document chose to ignore it; the remaining
      // lines are then read without a picture.
      return data && data->GetZTFOptions().Contains(ztfoIgnoreUnknownPicFmt);
    }
    // Bitmaps are left out because they carry their transparency as saved properties.
    if (!dynamic_cast<platform::TBitmap*>(g.get())) g->SetTransparent(true);
    SetImage(std::move(g));
    return true;
  }
  if (LineNo < LineCount - 1) {
    ReadZTFExtraProperty(s, UTF8Strings);
    return true;
  }
  // The body.
  ReadState = rstSkip;
  if (!image_) return true;  // an unknown class that is ignored
  try {
    if (ReadType == 2) {
      ZTFLoadGraphicFromString(s, *image_);
    } else if (!ZTFLoadGraphicFromHex(s, *image_)) {
      // Text that is not valid hexadecimal fails the reading, whereas an exception from the
      // graphic below only costs the picture: it is replaced, a warning is added and reading goes
      // on.
      return false;
    }
    // An old-style metafile without a units-per-inch value would have no physical scale, so it
    // gets 1440, one unit per twip.
    if (auto* mf = dynamic_cast<platform::TMetafile*>(image_); mf && !mf->Enhanced() && mf->Inch() == 0)
      mf->SetInch(1440);
  } catch (const std::exception&) {
    SetImage(InvalidPictureCopy(StyleOf(ZTData)));
    AddItemZTFWarning(ZTData, ztfwInvalidPicture);
    return true;
  }
  // Asked only now, because the picture has its contents only after the body is loaded.
  if (TCustomZTData* data = DataOf(ZTData); data && !data->AdmitReadPicture(*image_))
    SetImage(InvalidPictureCopy(StyleOf(ZTData)));
  return true;
}

// ---- RTF and HTML

void TZTGraphicItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData,
                                 Integer, Integer, TCustomZTRTFTables*, TZTIntegerList*, TZTIntegerList*,
                                 TZTIntegerList*, bool HiddenParent) {
  TCustomZTData* data = DataOf(ZTData);
  const bool hidden = Hidden || HiddenParent;
  // The \v control word hides text in RTF, and the group opened here confines it to this picture;
  // the closing brace below must follow under the same condition.
  if (hidden) Stream.WriteString("{\\v");
  SaveGraphicToRTF(Stream, data ? data->GetZTStyle() : nullptr, image_, ImageWidth, ImageHeight,
                   data ? data->GetRTFOptions() : 0, FAnimator.get());
  if (hidden) Stream.WriteString("}");
}

void TZTGraphicItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer,
                                    const TZTRawByteString&, const std::string& Path,
                                    const std::string& imgSavePrefix, Integer& imgSaveNo,
                                    platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                                    TZTList*) {
  TCustomZTData* data = DataOf(ZTData);
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;
  const bool useFileName = (SaveOptions & ztsoUseItemImageFileNames) && !ImageFileName.empty();
  const std::string relative = useFileName ? MakeRelativePath(Path, platform::UTF16ToUTF8(ImageFileName)) : "";
  // The host sees the relative file name as a starting value and may replace it. If it leaves
  // doDefault set, its change is discarded and the location is worked out again below.
  std::string location = relative;
  bool doDefault = true;
  if (auto* host = dynamic_cast<IZTPictureHost*>(ZTData)) host->HTMLSaveImage(*this, Path, CurrentFileColor, location, doDefault);
  if (doDefault) {
    if (useFileName)
      location = relative;
    else if (data && image_)
      location = data->DoSavePicture(ztsfHTML, imgSavePrefix, Path, imgSaveNo,
                                     (SaveOptions & ztsoOverrideImages) != 0, CurrentFileColor, *image_);
    else
      location.clear();
  }
  // Without a location no element is written at all, for example when there is no picture to save.
  if (location.empty()) return;

  auto encode = [&](std::u16string_view s) { return TCustomZTData::EncodeHTMLText(s, SaveOptions, style); };
  auto num = [&](Integer v) { return GetHTMLIntAttrValue(v, SaveOptions); };
  // XHTML 1.1 has no border, spacing or alignment attributes of pictures: they go into CSS.
  const bool xhtml = (SaveOptions & ztsoXHTML) != 0;
  std::string css;
  // Attributes gather in parts and style rules in css, which becomes one style attribute only
  // after the last rule is added.
  std::vector<std::string> parts;
  if (SaveOptions & ztsoNoHypertextImageBorders) {
    if (xhtml)
      AppendWithSpaceA(css, "border-width: 0;");
    else
      parts.push_back("border=" + num(0));
  }
  // Both sides are written even if just one is stored, the other coming from the picture. The
  // numbers are the shown pixels, so the cap applies here too.
  if (((SaveOptions & ztsoImageSizes) && !NoHTMLImageSize) || ImageWidth > 0 || ImageHeight > 0)
    parts.push_back("width=" + num(GetImageWidth(style)) + " height=" + num(GetImageHeight(style)));
  // XHTML requires an alt attribute, so it is written there even when the text is empty.
  if (!Alt.empty() || UseCSS || xhtml)
    parts.push_back("alt=\"" + encode(MakeHTMLAttrValue(std::u16string_view(Alt))) + "\"");
  // Without a style sheet there is nothing to convert by, and the stored number is taken as
  // pixels.
  const Integer spacing = style ? style->GetAsPixels(Spacing) : Spacing;
  if (spacing > 0) {
    if (xhtml)
      AppendWithSpaceA(css, "margin: " + std::to_string(spacing) + "px;");
    else
      parts.push_back("hspace=" + num(spacing) + " vspace=" + num(spacing));
  }
  if (!Hint.empty()) parts.push_back(encode(MakeHintString(1, Hint)));
  if (xhtml) AppendWithSpaceA(css, GetCSSAlign(VAlign));
  // The shift and the hidden state can be expressed only as style rules, so plain HTML without CSS
  // leaves them out.
  if (UseCSS) {
    AppendWithSpaceA(css, GetVShiftCSS(style));
    if (Hidden) AppendWithSpaceA(css, "display : none;");
  }
  if (!css.empty()) parts.push_back("style=\"" + css + "\"");
  // The leading space and the one after each part separate the attributes from the text before
  // them and from the src that follows.
  std::string text = " ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += parts[i] + " ";

  // The location is escaped as an attribute value, so a quote or "&" in a file name cannot
  // break the element.
  const std::u16string loc = platform::UTF8ToUTF16(BackslashesToSlashes(location));
  Stream.WriteString("<img" + (xhtml ? std::string() : GetHTMLAlignAttr(VAlign, SaveOptions)) + text + "src=\"" +
                     EscapeLocation(encode(loc)) + "\"" + GetXHTMLEmptyTagEnd(SaveOptions) +
                     ">");
}

}  // namespace zt
