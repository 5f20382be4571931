// The HTML engines' life cycle over the writer hooks, the output files, the page head with its
// style block, the external style sheet, font styles and style classes.
#include "export/formats/html/html_engine.h"

#include <algorithm>

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/image_support.h"
#include "export/core/dialogs/base_dlg.h"
#include "export/formats/html/html_engine_dlg.h"
#include "export/formats/html/html_markup.h"
#include "export/formats/svg/svg_markup.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

void ToxHTMLPreferences::Assign(const ToxPreferences& source) {
  ToxPlainSheetPreferences::Assign(source);
  // A source of another preferences type carries none of these four settings, so they keep their
  // present values.
  if (const auto* html = dynamic_cast<const ToxHTMLPreferences*>(&source)) {
    OptimizeForIE = html->OptimizeForIE;
    SingleFile = html->SingleFile;
    AutoScroll = html->AutoScroll;
    PageEndLines = html->PageEndLines;
  }
}

const char* const ToxCustomHTMLEngine::UnsupportedImageFormatMessage = "HTML Engine does not support this image format";

ToxCustomHTMLEngine::ToxCustomHTMLEngine(platform::TComponent* AOwner)
    : ToxCustomPlainSheetEngine(AOwner, std::make_unique<ToxHTMLPreferences>()) {
  // Preferences() casts the base reference statically, which holds because this constructor hands
  // the base a ToxHTMLPreferences. The values set here differ in part from that class's own
  // initial ones: OptimizeForIE and AutoScroll start true there and are false in a new engine.
  ToxHTMLPreferences& preferences = Preferences();
  preferences.SingleFile = true;
  preferences.AutoScroll = false;
  preferences.OptimizeForIE = false;
  preferences.ActiveHyperLinks = true;
  preferences.PageEndLines = true;
  SetBackgroundColor(platform::clWhite);
  capabilities_ = ToxCapabilities{ckText, ckImage, ckShape, ckImageStretch, ckImageFrame};
  SetFileExtension("htm");
  SetFileDescription("HyperText Markup Language");
}

ToxCustomHTMLEngine::~ToxCustomHTMLEngine() = default;

ToxXHTMLEngine::ToxXHTMLEngine(platform::TComponent* AOwner) : ToxHTMLEngine(AOwner) {
  SetFileDescription("Extended HyperText Markup Language");
}

UnicodeString ToxCustomHTMLEngine::GetDocType() const {
  return u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
         u"\"http://www.w3.org/TR/html4/loose.dtd\">";
}

UnicodeString ToxXHTMLEngine::GetDocType() const {
  // The XML declaration must be the very first thing in the file, so DocumentStart puts this text
  // before everything else.
  return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">";
}

bool ToxCustomHTMLEngine::IsOwnExtension(const std::string& extension) const {
  if (ToxCustomPlainSheetEngine::IsOwnExtension(extension)) return true;
  // "html" counts only while FileExtension is "htm"; once another extension is set, the base test
  // alone decides.
  return platform::SameText(FileExtension(), "htm") && platform::SameText(extension, "html");
}

bool ToxCustomHTMLEngine::IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) {
  if (ImageFormat == ifBMP || ImageFormat == ifJPEG || ImageFormat == ifGIF || ImageFormat == ifPNG) return true;
  ErrorMessage = UnsupportedImageFormatMessage;
  return false;
}

platform::TModalResult ToxCustomHTMLEngine::ExecuteSetupDialog() {
  return IsXHTML() ? ExecuteSetupDialogOf<ToxXHTMLEngineDlg>(*this) : ExecuteSetupDialogOf<ToxHTMLEngineDlg>(*this);
}

// ---- life cycle ----

void ToxCustomHTMLEngine::NewPage() {
  // The count taken before the base call shows whether that call really added a page; without this
  // test a name could be listed for a page that does not exist.
  const Integer before = PageCount();
  ToxCustomPlainSheetEngine::NewPage();
  if (!IsDocumentStarted() || PageCount() == before) return;
  // The previous document's names stay readable until the new document's first page arrives.
  if (PageCount() == 1) htmlFileNames_.clear();
  std::string name = FileName();
  // With FileName "report" and extension "htm", page 3 is listed as "report3.htm" in per-page
  // mode, while in single-file mode each entry is "report.htm". Entry n - 1 belongs to page n,
  // which FinishPage relies on.
  if (!Preferences().SingleFile) {
    name += std::to_string(CurrentPage());
    if (!Preferences().OutputToUserStream() && !Preferences().ProcessAfterEachPage() && OnNeedFileName)
      OnNeedFileName(this, name, CurrentPage());
  }
  htmlFileNames_.push_back(name + "." + OutputExtension());
}

void ToxCustomHTMLEngine::StartDocument() {
  ToxCustomPlainSheetEngine::StartDocument();
  // FinishDocument clears the same state, but a document that was abandoned never got there, so
  // its markup and classes are dropped here.
  ForgetDocument();
  // Cleared at the start and not in ForgetDocument, so RelatedFileNames still answers after the
  // document is finished.
  attachmentList_.clear();
  imageCount_ = 1;
  // With OptimizeForIE the style block's DIV rule already positions the elements, so the inline
  // declaration is left empty.
  positionAbsolute_ = Preferences().OptimizeForIE ? u"" : u"position: absolute; ";
  MeasureNavigator();
}

void ToxCustomHTMLEngine::ForgetDocument() {
  body_.clear();
  cssClasses_.clear();
  cssClassIndex_.clear();
  imgSettingList_.clear();
  tables_.clear();
  backgroundWritten_ = false;
  lastFontCSS_.reset();
}

void ToxCustomHTMLEngine::StartPage() {
  ToxCustomPlainSheetEngine::StartPage();
  // In single-file mode the body and the classes keep growing over all pages and are written once
  // by FinishDocument.
  if (Preferences().SingleFile) return;
  body_.clear();
  // With a shared style sheet file the numbering runs on from page to page. Restarting it would
  // give "S0" a second meaning, and the one sheet written at the end could hold only one of them.
  if (!(Preferences().OptimizeForIE && OutputStylesToCSSFile)) {
    // Each page file has its own classes, numbered from 0.
    cssClasses_.clear();
    cssClassIndex_.clear();
  }
}

void ToxCustomHTMLEngine::FinishPage() {
  const ToxPageSettings* page = CurrentPageSettings();
  const double width = page ? page->PixelWidth() : 0, height = page ? page->PixelHeight() : 0;
  if (Preferences().SingleFile && Preferences().PageEndLines) {
    const UnicodeString top = IntText(platform::Round(height - 2) * static_cast<double>(CurrentPage()));
    const UnicodeString ruleWidth = IntText(platform::Round(width) - 10);
    // XHTML 1.1 has no size, width or noshade attributes on hr, so the same look is given by CSS
    // there.
    if (IsXHTML())
      Write(u"<div style=\"" + positionAbsolute_ + u"top: " + top + u"px\"><hr style=\"height: 2px; width: " +
            ruleWidth + u"px\" /></div>\r\n");
    else
      Write(u"<div style=\"" + positionAbsolute_ + u"top: " + top + u"px\"><hr size=\"2\" width=\"" + ruleWidth +
            u"\" noshade></div>\r\n");
  }
  // The anchors must go in before WriteOutput, which encodes the body and then empties it.
  if (!TOCItems().empty()) WriteTOCAnchors(body_);
  if (!Preferences().SingleFile) {
    // Pages count from 1 and the names from 0: page 3 takes entry 2.
    const auto index = static_cast<std::size_t>(CurrentPage() - 1);
    WriteOutput(index < htmlFileNames_.size() ? htmlFileNames_[index] : std::string());
  }
  ToxCustomPlainSheetEngine::FinishPage();
}

void ToxCustomHTMLEngine::FinishDocument() {
  ToxCustomPlainSheetEngine::FinishDocument();
  if (HasTOCPage()) WriteTOCPage();
  // The style sheet can be written only now, when the last page has added its classes, and before
  // ForgetDocument drops them.
  if (Preferences().OptimizeForIE && OutputStylesToCSSFile) WriteStyleSheetFile();
  if (OutputScriptsToJSFile && ScriptNeeded()) WriteScriptFile();
  // A document without pages has no name listed and so writes no page file.
  if (Preferences().SingleFile && !htmlFileNames_.empty()) WriteOutput(htmlFileNames_.front());
  ForgetDocument();
}

void ToxCustomHTMLEngine::WriteOutput(const std::string& Name) {
  // An XHTML body needs one element at least.
  if (IsXHTML() && body_.empty()) body_ = u"<div></div>\r\n";
  // Head, body and end are encoded apart, which spares a copy of a long body: the head ends and
  // the end starts with markup, so no character spans two of them.
  const std::string bytes[] = {EncodeXML(PageHead(), OutputCodePage()), EncodeXML(body_, OutputCodePage()),
                               EncodeXML(PageFooter(), OutputCodePage())};
  // The encoded copies in bytes are all that is needed from here on, so the next page starts with
  // an empty body and the long text is freed before writing.
  body_.clear();
  platform::TStream* stream = nullptr;
  std::unique_ptr<platform::TFileStream> file;
  if (Preferences().OutputToUserStream()) {
    // A user stream is only borrowed, never closed here; a missing one ends the output with an
    // exception instead of a null access.
    if (!UserStream()) throw EFileCreateError();
    stream = UserStream();
  } else {
    file = CreateOutputFile(Name);
    stream = file.get();
  }
  for (const std::string& part : bytes) stream->WriteBuffer(part.data(), static_cast<platform::Int64>(part.size()));
}

void ToxCustomHTMLEngine::WriteTextFile(const std::string& Name, const UnicodeString& Text) {
  const std::string bytes = EncodeXML(Text, OutputCodePage());
  const std::unique_ptr<platform::TFileStream> file = CreateOutputFile(Name, ToxOutputFileRole::SideFile);
  file->WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  // Listed only after the write has succeeded, so a name in the list stands for a file that was
  // written.
  attachmentList_.push_back(Name);
}

void ToxCustomHTMLEngine::WriteSideFile(const std::string& Name, platform::TStream& Data) {
  const std::unique_ptr<platform::TFileStream> file = CreateOutputFile(Name, ToxOutputFileRole::SideFile);
  // The producer may leave the stream at its end, as SaveToStream does with a memory stream, so it
  // is rewound to copy from the first byte.
  Data.SetPosition(0);
  file->CopyFrom(Data, 0);
  attachmentList_.push_back(Name);
}

void ToxCustomHTMLEngine::WriteStyleSheetFile() {
  // PageHead fills in the same default when it writes the link, so the link and the file agree
  // whichever of the two runs first.
  if (CSSFileName.empty()) CSSFileName = FileName() + "_CSS.css";
  const UnicodeString links =
      ShowsNavigator()
          ? LinkRules(u"a:link") + u"\r\n" + LinkRules(u"a:visited") + u"\r\n" + LinkRules(u"a:hover") + u"\r\n"
          : u"";
  const UnicodeString text = links + BodyBackgroundCSS() + u"\r\nDIV {position:absolute; font: " + FontToCSS(Font()) +
                             u"; text-align: left}" + GetCSSClasses(ShowsNavigator()) +
                             u"\r\nSPAN {position: absolute; visibility: hidden}";
  // Whatever standard exception the write raises reaches the caller as an EFileCreateError that
  // names the style sheet.
  try {
    WriteTextFile(CSSFileName, text);
  } catch (const std::exception&) {
    throw EFileCreateError("CSS File Creation Error");
  }
}

// ---- head and end of a page ----

double ToxCustomHTMLEngine::GetPageTopOffset() {
  if (!Preferences().SingleFile) return 0;
  const ToxPageSettings* page = CurrentPageSettings();
  const double height = page ? page->PixelHeight() : 0;
  // The height is rounded before it is multiplied, so offsets are whole pixels: a height of 1122.6
  // puts page 3 at 1123 * 2 + 2 = 2248. Without page settings the height counts as 0 and the
  // offset is 2.
  return static_cast<double>(platform::Round(height)) * (CurrentPage() - 1) + 2;
}

UnicodeString ToxCustomHTMLEngine::BodyBackgroundCSS() {
  UnicodeString url;
  platform::TGraphic* picture = BackgroundImage().Graphic();
  // Without a picture url stays empty, and the rule below carries only the colour and the
  // placement.
  if (picture && !picture->Empty()) {
    // JPEG serves for ifJPEG and for any format without a case below; the extension chosen here
    // also selects the encoder further down.
    const char* extension = ".jpg";
    switch (ImageSettings().OutputImageFormat()) {
      case ifBMP:
        extension = ".bmp";
        break;
      case ifPNG:
        extension = ".png";
        break;
      case ifGIF:
        extension = ".gif";
        break;
      default:
        break;
    }
    const std::string name = FileName() + "_BG" + extension;
    if (!backgroundWritten_) {
      // Written once per document, however many heads name it.
      platform::TBitmap bitmap;
      bitmap.SetPixelFormat(platform::pf24bit);
      bitmap.SetSize(picture->Width(), picture->Height());
      platform::TCanvas& canvas = *bitmap.Canvas();
      // The background colour is painted first so that the transparent parts of the picture show
      // it and not the bitmap's initial contents.
      canvas.Brush().SetColor(BackgroundColor());
      canvas.Brush().SetStyle(platform::bsSolid);
      canvas.FillRect(platform::TRect{0, 0, picture->Width(), picture->Height()});
      DrawGraphic(canvas, platform::TRect{0, 0, picture->Width(), picture->Height()}, *picture);
      if (std::string(extension) == ".bmp") {
        platform::TMemoryStream data;
        bitmap.SaveToStream(data);
        WriteSideFile(name, data);
      } else if (std::string(extension) == ".png") {
        WriteSideFile(name, *BitmapToPNGStream(bitmap, BackgroundColor()));
      } else if (std::string(extension) == ".gif") {
        WriteSideFile(name, *BitmapToGIFStream(bitmap));
      } else {
        WriteSideFile(name, *BitmapToJPEGStream(bitmap, 100));
      }
      // Set only after the write has returned, so a failed write is not taken for a finished one;
      // ForgetDocument resets it for the next document.
      backgroundWritten_ = true;
    }
    url = u"url(" + SideFileReference(name, FileName()) + u") ";
  }
  // Builds one background shorthand. For a tiled display with no picture and TransparentBackground
  // set, the result is "body {background: repeat center fixed}".
  UnicodeString rule = u"body {background: " + url;
  if (!TransparentBackground) rule += u"#" + Ascii(ColorToHex(BackgroundColor())) + u" ";
  rule += BackgroundImageDisplayType() == dtTile ? u"repeat" : u"no-repeat";
  // "center" stands for the display types without a case below, dtTile among them.
  const char16_t* position = u"center";
  switch (BackgroundImageDisplayType()) {
    case dtTopLeft:
      position = u"top left";
      break;
    case dtTopCenter:
      position = u"top center";
      break;
    case dtTopRight:
      position = u"top right";
      break;
    case dtCenterLeft:
      position = u"center left";
      break;
    case dtCenterRight:
      position = u"center right";
      break;
    case dtBottomLeft:
      position = u"bottom left";
      break;
    case dtBottomCenter:
      position = u"bottom center";
      break;
    case dtBottomRight:
      position = u"bottom right";
      break;
    default:
      break;
  }
  return rule + u" " + position + u" fixed}";
}

UnicodeString ToxCustomHTMLEngine::GetCSSClasses(bool showsNavigator) const {
  UnicodeString out;
  // The class number is the position in cssClasses_, the same number ClassOf returned to the
  // elements, so entries must not be reordered or removed while a page using them is pending.
  for (std::size_t n = 0; n < cssClasses_.size(); ++n)
    out += u"\r\n.S" + Ascii(std::to_string(n)) + u" {" + cssClasses_[n] + u"}";
  if (showsNavigator)
    for (const char16_t* selector : {u".A1:link", u".A1:visited", u".A1:hover"}) out += u"\r\n" + LinkRules(selector);
  return out;
}

UnicodeString ToxCustomHTMLEngine::ClassOf(const UnicodeString& Declaration) {
  // emplace inserts only an unknown declaration and otherwise returns the existing entry, so equal
  // declarations share a class. Two different fonts get "S0" and "S1", and the first one asked for
  // again gets "S0". The index stored is the vector's size before the push, so map and vector must
  // be filled and cleared together.
  const auto [it, added] = cssClassIndex_.emplace(Declaration, cssClasses_.size());
  if (added) cssClasses_.push_back(Declaration);
  return u"S" + Ascii(std::to_string(it->second));
}

const UnicodeString& ToxCustomHTMLEngine::FontCSS(const platform::TFont& Font) {
  // Only one font is remembered. The returned reference points into that entry, so its text
  // changes at the next call with a different font and is gone after ForgetDocument.
  const TFontCSS* last = lastFontCSS_ ? &*lastFontCSS_ : nullptr;
  // The comparison has to cover each font property FontToCSS reads; one left out would return the
  // CSS of an earlier font.
  if (!last || last->name != Font.Name() || last->size != Font.Size() || last->style != Font.Style() ||
      last->color != Font.Color())
    lastFontCSS_ = TFontCSS{Font.Name(), Font.Size(), Font.Style(), Font.Color(), FontToCSS(Font)};
  return lastFontCSS_->css;
}

UnicodeString ToxCustomHTMLEngine::GetFontStyle(const platform::TFont& Font) {
  const UnicodeString font = u"font:" + FontCSS(Font);
  // Without OptimizeForIE the page head has no DIV rule with a font, so each element must carry
  // its own.
  if (!Preferences().OptimizeForIE) return font;
  const platform::TFont& own = ToxCustomDocumentEngine::Font();
  // The engine's own font already comes from the DIV rule, so the element needs neither a
  // declaration nor a class.
  if (Font.Size() == own.Size() && Font.Name() == own.Name() && Font.Style() == own.Style() &&
      Font.Color() == own.Color())
    return {};
  // Closes the style attribute and names the class: the element keeps its font inline too.
  return font + u"\" class=\"" + ClassOf(font);
}

UnicodeString ToxCustomHTMLEngine::MetaElement(const UnicodeString& Name, const UnicodeString& Value) const {
  return u"<meta name=\"" + EscapeMarkupAttribute(Name) + u"\" content=\"" + EscapeMarkupAttribute(Value) + u"\"" +
         EmptyEnd() + u"\r\n";
}

UnicodeString ToxCustomHTMLEngine::DocumentStart(const UnicodeString& Title) const {
  const bool xhtml = IsXHTML();
  const auto meta = [&](const UnicodeString& attributes) { return u"<meta " + attributes + EmptyEnd() + u"\r\n"; };
  UnicodeString head = GetDocType() + u"\r\n" +
                       (xhtml ? u"<html xmlns=\"http://www.w3.org/1999/xhtml\"> <head>" : u"<html> <head>") +
                       u"\r\n<title>" + EscapeMarkupText(Title) + u"</title>\r\n";
  // This must name the encoding OutputCodePage selects for the bytes, or browsers would misread
  // the text. If the ANSI code page has no charset name, the content-type element is left out.
  const UnicodeString charset = xhtml ? u"UTF-8" : Ascii(CodePageToCharsetName(platform::CP_ACP));
  if (!charset.empty())
    head += meta(u"http-equiv=\"Content-Type\" content=\"" +
                 UnicodeString(xhtml ? u"application/xhtml+xml" : u"text/html") + u"; charset=" + charset + u"\"");
  return head + meta(u"http-equiv=\"Content-Style-Type\" content=\"text/css\"");
}

UnicodeString ToxCustomHTMLEngine::PageHead() {
  const bool xhtml = IsXHTML();
  const ToxDocInfo& info = DocInfo();
  const auto named = [&](const UnicodeString& name, const UnicodeString& value) { return MetaElement(name, value); };
  UnicodeString head = DocumentStart(info.Title());
  head += named(u"Subject", info.Subject()) + named(u"Keywords", info.Keywords()) + named(u"Author", info.Author()) +
          named(u"Creator", info.Creator()) + named(u"Producer", u"Pelloric Ombrexa v3.0.4.286");
  // Names lead: a name without a matching value is written with empty content, and surplus values
  // are ignored.
  for (std::size_t i = 0; i < CustomMetaInfo.Names.size(); ++i)
    head += named(CustomMetaInfo.Names[i], i < CustomMetaInfo.Values.size() ? CustomMetaInfo.Values[i] : u"");
  const bool styleFile = Preferences().OptimizeForIE && OutputStylesToCSSFile;
  if (styleFile) {
    if (CSSFileName.empty()) CSSFileName = FileName() + "_CSS.css";
    head += u"<link rel=\"stylesheet\" href=\"" + SideFileReference(CSSFileName, FileName()) + u"\" type=\"text/css\"" +
            EmptyEnd() + u"\r\n";
  }
  // An HTML style element holds its rules in a comment for old browsers; in XHTML a comment
  // would hide them, so the rules stand as they are there (text escaped for XML).
  UnicodeString rules = BodyBackgroundCSS();
  // The DIV rule gives the position and font that the elements leave out in this mode. The classes
  // join the head only when no style sheet file carries them.
  if (Preferences().OptimizeForIE) {
    rules += u"\r\nDIV {position:absolute; font:" + FontToCSS(Font()) + u"}";
    if (!styleFile) rules += GetCSSClasses(ShowsNavigator());
  }
  rules += NavigatorStyleRules();
  rules += u"\r\nSPAN {position: absolute; visibility: hidden}";
  head += xhtml ? u"<style type=\"text/css\">\r\n" + EscapeMarkupText(rules) + u"\r\n</style>"
                : u"<style type=\"text/css\">\r\n<!--\r\n" + rules + u"\r\n-->\r\n</style>";
  // One text decides both the script element and the onload handler, so the body never calls doAll
  // without the script in the head.
  const UnicodeString script = ScriptText();
  if (!script.empty()) {
    head += u"\r\n<script type=\"text/javascript\"";
    if (OutputScriptsToJSFile) {
      // The default name is settled while the head is written, because the reference needs it
      // before FinishDocument writes the script file.
      if (JSFileName.empty()) JSFileName = FileName() + "_JS.js";
      head += u" src=\"" + SideFileReference(JSFileName, FileName()) + u"\">";
    } else {
      // In XHTML the CDATA section lets the script hold "<" and "&" unescaped, and the "//" hides
      // its markers from the script itself. HTML uses a comment instead, which old browsers
      // without scripting skip.
      head += xhtml ? u">\r\n//<![CDATA[\r\n" + script + u"\r\n//]]>" : u">\r\n<!--\r\n" + script + u"\r\n-->";
    }
    head += u"\r\n</script>";
  }
  head += u"\r\n</head>\r\n<body";
  // XHTML 1.1 has no bgcolor: the body rule carries the colour.
  if (!TransparentBackground && !xhtml) head += u" bgcolor=\"#FFFFFF\"";
  if (!script.empty()) head += u" onload=\"doAll()\"";
  return head + u">\r\n";
}

UnicodeString ToxCustomHTMLEngine::PageFooter() {
  UnicodeString footer;
  // The navigator follows the page's items, inside the body element that PageHead opened.
  if (ShowsNavigator()) footer += NavigatorBlock();
  return footer + u"</body>\r\n</html>\r\n";
}

}  // namespace ox
