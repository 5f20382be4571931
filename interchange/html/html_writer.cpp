#include "interchange/html/html_writer.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/display_text.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_lists.h"
#include "interchange/file_saving.h"
#include "interchange/writer_line_end.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/zt_checkpoints.h"
#include "model/zt_data.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

bool ZTHTMLSimpleUseP = false;
bool ZTHTMLCSSUseDiv = false;

namespace {

constexpr const char* kDefaultCPPrefix = "ZentrovaCheckpoint";

// Browsers run these schemes; a link to them is written without its target. Characters a URL
// parser drops (controls, spaces) do not hide the scheme.
bool IsScriptTarget(std::u16string_view target) {
  std::string scheme;
  for (char16_t c : target) {
    if (c <= 0x20) continue;
    if (c == u':') break;
    if (c > 0x7F || scheme.size() > 16) return false;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme == "javascript" || scheme == "vbscript" || scheme == "livescript" || scheme == "data";
}

// Folder parts and "..", drive letters and roots are taken off a picture name prefix, so that
// picture files stay in the folder of the HTML file (or a folder below it).
std::string SafeImagesPrefix(const std::string& prefix) {
  std::string out, part;
  auto flush = [&](bool folder) {
    if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos) {
      part.clear();
      return;
    }
    out += part;
    if (folder) out += '/';
    part.clear();
  };
  for (char c : prefix) {
    if (c == '/' || c == '\\')
      flush(true);
    else
      part += c;
  }
  flush(false);
  return out;
}

// An XML name for an anchor id: letters, digits, "_", "-", "." kept, others as "_", and a
// leading "_" before a first character that cannot start a name.
std::string XMLName(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += (std::isalnum(c) || c == '_' || c == '-' || c == '.') ? static_cast<char>(c) : '_';
  if (out.empty() || !(std::isalpha(static_cast<unsigned char>(out[0])) || out[0] == '_')) out.insert(0, "_");
  return out;
}

// A link target as a URI: characters that URIs do not allow as they are (controls, spaces,
// quotes, angle brackets and the like) percent-encoded; a target in this document ("#name")
// names its anchor as the anchors are written.
std::string URIText(const std::string& target) {
  if (!target.empty() && target[0] == '#') return "#" + XMLName(target.substr(1));
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : target) {
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
        c == '{' || c == '|' || c == '}') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

TZTHTMLWriter::TZTHTMLWriter(TCustomZTData& Data, platform::TStream& Stream, const TZTHTMLSaveArgs& Args)
    : data_(Data), stream_(Stream), args_(Args), style_(Data.GetZTStyle()) {
  if (!args_.imgSaveNo) args_.imgSaveNo = &ownImgSaveNo_;
  ownFileColor_ = args_.Color;
  if (!args_.CurrentFileColor) args_.CurrentFileColor = &ownFileColor_;
  args_.ImagesPrefix = SafeImagesPrefix(args_.ImagesPrefix);
}

TZTHTMLWriter::~TZTHTMLWriter() = default;

void TZTHTMLWriter::Out(const std::string& s) {
  if (!XHTML()) {
    stream_.WriteString(s);
    return;
  }
  // XML parsers that read no document type know no "&nbsp;", and the simple writer writes none.
  static constexpr std::string_view kNbsp = "&nbsp;";
  std::string out = s;
  for (std::size_t at = out.find(kNbsp); at != std::string::npos; at = out.find(kNbsp, at))
    out.replace(at, kNbsp.size(), "&#160;");
  stream_.WriteString(out);
}

// Every document string the writers put into markup (titles, hints, targets, extra code) keeps
// only characters XML allows, so XHTML stays well-formed whatever the string holds.
std::string TZTHTMLWriter::Encode(std::u16string_view s) const {
  return TCustomZTData::EncodeHTMLText(WithOnlyXMLCharacters(s), args_.Options, style_);
}

std::string TZTHTMLWriter::AttrText(std::u16string_view s) const { return Encode(MakeHTMLAttrValue(s)); }

std::string TZTHTMLWriter::EmptyTagEnd() const { return GetXHTMLEmptyTagEnd(args_.Options); }

std::string TZTHTMLWriter::CharsetName() const {
  if (Has(ztsoUTF8)) return "UTF-8";
  return style_->TextStyles()->Count() > 0 ? CharsetToHTMLName(style_->TextStyles()->Items(0)->Charset()) : "";
}

const TFontInfo& TZTHTMLWriter::TextStyle(Integer styleNo) const { return *style_->TextStyles()->Items(styleNo); }
const TParaInfo& TZTHTMLWriter::ParaStyle(Integer paraNo) const { return *style_->ParaStyles()->Items(paraNo); }

void TZTHTMLWriter::WriteExtra(TZTHTMLSaveArea area) {
  const std::u16string code = data_.GetExtraHTMLCode(area, args_.UseCSS);
  if (code.empty()) return;
  Out((area == zt_thms_BodyAttribute ? " " : "") + Encode(code));
}

void TZTHTMLWriter::WriteParaCode(Integer itemNo, bool paraStart) {
  Out(data_.GetParaHTMLCode2(&data_, itemNo, paraStart, args_.UseCSS, args_.Options, style_));
}

bool TZTHTMLWriter::Write() {
  if (!style_) return false;
  try {
    if (!args_.Bullets) {
      ownBullets_ = std::make_unique<TZTList>();
      args_.Bullets = ownBullets_.get();
    }
    cpPrefix_ = args_.CPPrefix.empty() || !args_.UseCSS ? kDefaultCPPrefix : Encode(args_.CPPrefix);
    if (args_.UseCSS) *args_.CurrentFileColor = args_.Color;
    const bool first = !Has(ztsoMiddleOnly) && !Has(ztsoLastOnly);
    const bool middle = !Has(ztsoFirstOnly) && !Has(ztsoLastOnly);
    const bool last = !Has(ztsoFirstOnly) && !Has(ztsoMiddleOnly);
    if (first) args_.UseCSS ? CSSHead() : SimpleHead();
    if (middle) args_.UseCSS ? CSSBody() : SimpleBody();
    if (last) WriteEnd();
    return true;
  } catch (...) {
    return false;
  }
}

void TZTHTMLWriter::WriteEnd() {
  WriteExtra(zt_thms_End);
  Out(std::string("</body></html>") + kWriterLineEnd);
}

std::string TZTHTMLWriter::TextContent(Integer i, Integer styleNo) {
  TCustomZTItemInfo* item = data_.GetItem(i);
  const bool utf8 = Has(ztsoUTF8);
  TZTRawByteString own;
  if (data_.SaveItemToFile(args_.Path, &data_, i, ztsfHTML, utf8, own))
    return utf8 ? platform::UTF16ToUTF8(RawToUnicode(own)) : own;
  const bool endsPara = i + 1 >= data_.ItemCount() || data_.IsParaStart(i + 1);
  if (item->ItemText.empty() && data_.IsFromNewLine(i) && endsPara) return "<br" + EmptyTagEnd() + ">";
  const TFontInfo& font = TextStyle(styleNo);
  const bool htmlCode = font.Options().Contains(ztteoHTMLCode);
  const bool lastSpace = data_.NextItemFromSpace(i);
  const bool unicode = item->ItemOptions.IsUnicode();
  std::string text = RawWithOnlyXMLCharacters(item->ItemText, unicode);
  // Text in a symbol font holds the font's codes: a reader without the face would show Latin
  // letters, so it gets the characters the codes show, as the export engines write them.
  const std::optional<std::u16string> shown =
      htmlCode ? std::nullopt : SymbolFontTextShown(text, unicode, font.FontName());
  if (shown) text = UnicodeToRaw(*shown);
  if (unicode || shown)
    return utf8 ? RawUnicodeToHTMLUTF8(text, htmlCode, lastSpace) : RawUnicodeToHTMLEntities(text, htmlCode, lastSpace);
  std::string s = MakeHTMLTextA(text, htmlCode, lastSpace);
  if (utf8) s = platform::UTF16ToUTF8(platform::AnsiToWide(s, data_.GetStyleCodePage(styleNo)));
  return s;
}

void TZTHTMLWriter::WriteNonText(Integer i, const TCustomZTItemInfo& item) {
  TZTRawByteString own;
  const bool utf8 = Has(ztsoUTF8);
  if (data_.SaveItemToFile(args_.Path, &data_, i, ztsfHTML, utf8, own)) {
    Out(utf8 ? platform::UTF16ToUTF8(RawToUnicode(own)) : own);
    return;
  }
  // Through Out, so that XHTML gets its spaces as "&#160;" from items too.
  platform::TStringStream html;
  data_.GetItem(i)->SaveToHTML(html, &data_, i, item.ItemText, args_.Path, args_.ImagesPrefix, *args_.imgSaveNo,
                               *args_.CurrentFileColor, args_.Options, args_.UseCSS, args_.Bullets);
  Out(html.DataString());
}

void TZTHTMLWriter::WriteAnchor(const std::u16string& checkpointName) {
  std::string name;
  if (Has(ztsoUseCheckpointsNames) && !checkpointName.empty())
    name = XMLName(Encode(checkpointName));
  else
    name = cpPrefix_ + std::to_string(anchorNo_);
  ++anchorNo_;
  // Anchor names are XML names, each written once, so that XHTML 1.1 takes them as ids.
  std::string unique = name;
  for (int n = 2; !names_.insert(unique).second; ++n) unique = name + "_" + std::to_string(n);
  WriteAnchorTag(unique);
  Out(kWriterLineEnd);
}

void TZTHTMLWriter::WriteAnchorTag(const std::string& name) {
  if (!XHTML()) {
    Out("<a name=\"" + MakeHTMLAttrValue(name) + "\"></a>");
    return;
  }
  // XHTML 1.1 anchors are ids; outside a paragraph or list item an a element needs a block.
  const bool inBlock = paraOpen_ || (!openLevels_.empty() && openLevels_.back().itemOpen);
  const std::string tag = "<a id=\"" + XMLName(name) + "\"></a>";
  Out(inBlock ? tag : "<div>" + tag + "</div>");
}

std::string TZTHTMLWriter::LinkOpenTag(Integer i, const std::string& attributes) {
  TCustomZTItemInfo* item = data_.GetItem(i);
  if (!item->GetBoolValueEx(ztbpJump, style_)) return {};
  std::u16string target, extras;
  data_.WriteHyperlink(item->JumpID + data_.FirstJumpNo, &data_, i, ztsfHTML, target, extras);
  if (target.empty() && extras.empty()) return {};
  std::string tag = "<a";
  if (!attributes.empty()) tag += " " + attributes;
  if (!target.empty() && !IsScriptTarget(target))
    tag += " href=\"" + MakeHTMLAttrValue(URIText(Encode(target))) + "\"";
  if (!extras.empty()) tag += " " + Encode(extras);
  return tag + ">";
}

std::string TZTHTMLWriter::HintOpenTag(Integer i) {
  std::u16string hint;
  data_.GetItem(i)->GetExtraStrProperty(ztespHint, hint);
  if (hint.empty()) return {};
  return "<span " + Encode(MakeHintString(1, hint)) + ">";
}

std::string TZTHTMLWriter::ClearAttr(const TCustomZTItemInfo& item) const {
  const char* side = item.ClearLeft() && item.ClearRight() ? "all"
                     : item.ClearLeft()                     ? "left"
                     : item.ClearRight()                    ? "right"
                                                            : nullptr;
  return side ? " clear=" + GetHTMLStrAttrValue(side, args_.Options) : std::string();
}

void TZTHTMLWriter::WriteNotes() {
  if (dynamic_cast<TZTNoteData*>(&data_) || data_.GetRootData() != &data_) return;
  for (const TZTItemClass* noteClass :
       {&TZTFootnoteItemInfo::StaticItemClass(), &TZTEndnoteItemInfo::StaticItemClass()}) {
    TCustomZTNoteItemInfo* note = GetNextNote(&data_, nullptr, *noteClass, false);
    if (!note) continue;
    const std::string grey = ColorToHTMLA(platform::TColor{0xC0C0C0}, false);
    if (XHTML()) {
      // XHTML 1.1 has no presentational attributes on hr: the same rule in CSS.
      Out("<hr style=\"color: " + grey + "; background-color: " + grey + "; height: 2px; border: none; width: 30%;"
          " margin-left: 0;\"" + EmptyTagEnd() + ">");
    } else {
      const std::string color = args_.UseCSS || Has(ztsoForceNonTextCSS) ? "style= \"color : " + grey + "\""
                                                                          : "color=\"" + grey + "\"";
      Out("<hr " + GetHTMLBooleanAttr("noshade", args_.Options) + " " + color +
          " width=\"30%\" align=\"left\" size=\"2\" " + EmptyTagEnd() + ">");
    }
    Out(kWriterLineEnd);
    for (; note; note = GetNextNote(&data_, note, *noteClass, false)) {
      WriteAnchorTag(note->GetHTMLAnchorName());
      if (!note->Document()) continue;
      TZTHTMLSaveArgs noteArgs;
      noteArgs.UseCSS = args_.UseCSS;
      noteArgs.Path = args_.Path;
      noteArgs.ImagesPrefix = args_.ImagesPrefix;
      noteArgs.Options = (args_.Options & ~(ztsoFirstOnly | ztsoLastOnly)) | ztsoMiddleOnly;
      noteArgs.Color = args_.Color;
      noteArgs.CurrentFileColor = args_.CurrentFileColor;
      noteArgs.imgSaveNo = args_.imgSaveNo;
      noteArgs.Bullets = args_.Bullets;
      note->Document()->SaveHTMLToStreamArgs(stream_, noteArgs);
    }
  }
}

std::string TZTHTMLWriter::BackgroundLocation() {
  TZTBackground* background = args_.Background;
  if (!background || background->Style == bsNoBitmap || !background->Image() || background->Image()->Empty())
    return {};
  std::string location;
  bool doDefault = true;
  data_.HTMLSaveImage(&data_, -1, args_.Path, args_.Color, location, doDefault);
  if (doDefault)
    location = data_.DoSavePicture(ztsfHTML, args_.ImagesPrefix, args_.Path, *args_.imgSaveNo,
                                   Has(ztsoOverrideImages), args_.Color, *background->Image());
  return BackslashesToSlashes(location);
}

void TZTHTMLWriter::CloseListItemIfOpen() {
  if (openLevels_.empty() || !openLevels_.back().itemOpen) return;
  Out(listItemDiv_ ? "</li></div>" : "</li>");
  listItemDiv_ = false;
  openLevels_.back().itemOpen = false;
}

void TZTHTMLWriter::MoveToListLevel(const TZTMarkerItemInfo* marker, bool useCSS) {
  if (listMarker_ && marker && listMarker_->ListNo != marker->ListNo) CloseList();
  const Integer target = marker ? ClampListLevel(marker->Level) : -1;
  bool changed = false;
  // Deeper levels close with their list items; the list item of the level we stay on closes
  // too, since the marker starts a new one.
  while (static_cast<Integer>(openLevels_.size()) > target + 1) {
    CloseListItemIfOpen();
    if (openLevels_.back().level) openLevels_.back().level->HTMLCloseTag(stream_, useCSS);
    openLevels_.pop_back();
    changed = true;
  }
  if (static_cast<Integer>(openLevels_.size()) == target + 1) CloseListItemIfOpen();
  // A deeper list opens inside the list item of the level above it (one without its own
  // marker when the list starts deeper than level 0).
  while (static_cast<Integer>(openLevels_.size()) < target + 1) {
    if (!openLevels_.empty() && !openLevels_.back().itemOpen) {
      Out(useCSS ? "<li style=\"list-style-type: none;\">" : "<li>");
      openLevels_.back().itemOpen = true;
    }
    const TZTListLevel* level = GetListLevelInfo(style_, marker->ListNo, static_cast<Integer>(openLevels_.size()));
    if (level) level->HTMLOpenTag(stream_, useCSS, style_, XHTML());
    openLevels_.push_back({level, false});
    changed = true;
  }
  if (changed) Out(kWriterLineEnd);
  listMarker_ = marker;
}

void TZTHTMLWriter::CloseListAtEnd() {
  if (openLevels_.empty()) return;
  CloseListItemIfOpen();
  Out(kWriterLineEnd);
  if (data_.ItemCount() > 0) WriteParaCode(data_.ItemCount() - 1, false);
  CloseList();
}

void TZTHTMLWriter::CloseList() {
  listMarker_ = nullptr;
  if (openLevels_.empty()) return;
  while (!openLevels_.empty()) {
    CloseListItemIfOpen();
    if (openLevels_.back().level) openLevels_.back().level->HTMLCloseTag(stream_, args_.UseCSS);
    openLevels_.pop_back();
  }
  Out(kWriterLineEnd);
}

bool WriteDocumentHTML(TCustomZTData& Data, platform::TStream& Stream, const TZTHTMLSaveArgs& Args) {
  return TZTHTMLWriter(Data, Stream, Args).Write();
}

bool SaveDocumentHTML(TCustomZTData& Data, const std::string& FileName, const TZTHTMLSaveArgs& Args) {
  return SaveFileInOneStep(FileName, [&](platform::TStream& stream, const std::string& path) {
    TZTHTMLSaveArgs args = Args;
    args.Path = path;
    args.Bullets = nullptr;
    return Data.SaveHTMLToStreamArgs(stream, args);
  });
}

}  // namespace zt
