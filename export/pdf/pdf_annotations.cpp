// Annotations: taking them from the application and writing their objects at document end.
#include "export/pdf/pdf_annotations.h"

#include <filesystem>

#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace ox {

// Turns annotation settings into PDF names and keeps each annotation from the moment it is taken
// until its object is written. AddAnnotItem places an annotation, gives it an object number and
// stores both in annotList_, while pageAnnots_ holds the number under its page. WriteAnnotations
// later walks annotList_, and AnnotationKindPart adds the entries that differ by kind, with
// PointsText for coordinates. Strings are encoded with the number of the object they lie in, so
// the number must be fixed before the text is built. The name tables are indexed by enum value
// without a range check, so their order must follow the enums.
std::string TextAnnotIconName(ToxTextAnnotIcon Icon) {
  static const char* const names[] = {"Comment", "Key", "Note", "Help", "NewParagraph", "Paragraph", "Insert"};
  return names[Icon];
}

std::string LinkHighlightName(ToxLinkHighlight Highlight) {
  static const char* const names[] = {"/N", "/I", "/O", "/P"};
  return names[Highlight];
}

// The names carry no slash, unlike most of the tables here, because the callers write it
// themselves in "/LE [/". Adding one here would double it.
std::string LineEndingName(ToxLineEnding Ending) {
  static const char* const names[] = {"None",      "Butt",        "Square",     "Circle",      "Diamond",
                                      "OpenArrow", "ClosedArrow", "ROpenArrow", "RClosedArrow"};
  return names[Ending];
}

// ToxAnnotBrushStyle is declared elsewhere; a value added or moved there needs the same change in
// this table.
std::string BorderStyleName(ToxAnnotBrushStyle Style) {
  static const char* const names[] = {"/S", "/D", "/B", "/I", "/U"};
  return names[Style];
}

std::string BorderEffectName(ToxBorderEffect Effect) { return Effect == beCloudy ? "/C" : "/S"; }

std::string StampIconName(ToxStampIcon Icon) {
  static const char* const names[] = {"/Approved",     "/Experimental",  "/NotApproved", "/AsIs",
                                      "/Expired",      "/NotForPublicRelease", "/Confidential", "/Final",
                                      "/Sold",         "/Departmental",  "/ForComment",  "/TopSecret",
                                      "/Draft",        "/ForPublicRelease"};
  return names[Icon];
}

std::string MarkupTypeName(ToxMarkupType Type) {
  static const char* const names[] = {"/Highlight", "/Underline", "/Squiggly", "/StrikeOut"};
  return names[Type];
}

std::string CaretSymbolName(ToxCaretSymbol Symbol) { return Symbol == caParagraph ? "/P" : "/None"; }

std::string FileAttachmentIconName(ToxFileAttachmentIcon Icon) {
  static const char* const names[] = {"/Graph", "/PushPin", "/Paperclip", "/Tag"};
  return names[Icon];
}

// These are CSS words for the text-align part of the /DS string of free text, not PDF names. Left
// serves for every value but the two listed.
std::string AlignmentName(platform::TAlignment Alignment) {
  switch (Alignment) {
    case platform::taRightJustify: return "right";
    case platform::taCenter: return "center";
    default: return "left";
  }
}

// Brackets and letters are dropped, so a pattern cannot end the array it is written into. Numbers
// must be parted by blanks: "[3 2]" gives "3 2", but "3,2" gives "32", since the comma vanishes
// without a blank in its place.
std::string DashArrayText(const std::string& Pattern) {
  std::string text;
  for (const char c : Pattern)
    if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ') text += c;
  return text;
}

// An annotation handed over before the document has started, or a null one, is dropped without an
// error. The engine owns the annotation from here on, so one that is refused is destroyed on
// return.
void ToxExPDFEngine::AddAnnotItem(std::unique_ptr<ToxPDFAnnot> AAnnot) {
  if (!IsDocumentStarted() || !AAnnot) return;
  // The file is checked first, so a missing one throws now, even for an annotation that the band
  // test below would drop, and not when the document ends.
  if (const auto* attachment = dynamic_cast<const ToxPDFFileAttachmentAnnot*>(AAnnot.get())) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(attachment->FileName, error))
      throw platform::EFOpenError("Cannot open file \"" + attachment->FileName + "\". The file does not exist");
  }
  // A reference on purpose: the rectangle stored in the annotation is itself converted, and
  // WriteAnnotations relies on finding page pixels in it.
  ToxRect& r = AAnnot->Rect;
  r = UnitRectToPixels(r);
  const ToxRect band = ContentBandRect();
  r.Left += band.Left;
  r.Right += band.Left;
  r.Top += band.Top;
  r.Bottom += band.Top;
  // Only the top left corner has to lie in the band; an annotation that starts inside may reach
  // past the right or bottom edge. The test comes before the number is taken, so a dropped
  // annotation uses up no object number.
  if (r.Left < band.Left || r.Left > band.Right || r.Top < band.Top || r.Top > band.Bottom) return;
  AAnnot->PageNo = CurrentPage();
  // The number is reserved now, as the page can then refer to the annotation although its object
  // is written only at document end.
  const Integer n = GetNextObjNo();
  pageAnnots_[AAnnot->PageNo].push_back(n);
  annotList_.emplace_back(n, std::move(AAnnot));
}

// The time is read anew at each call, so it is the moment the annotation is written and not the
// one it was added.
std::string ToxExPDFEngine::AnnotDate(Integer N) { return BinToHexStr(EncryptObjectString(CreationDate(), N, 0)); }

// Y is turned over with the height of page PageNo, because the current page at document end need
// not be the annotation's. Each point ends in a blank, which does no harm inside an array; two
// points give "x1 y1 x2 y2 ".
std::string ToxExPDFEngine::PointsText(const ToxPoints& Points, Integer PageNo) const {
  std::string text;
  for (const ToxPoint& p : Points)
    text += FormatNumber(PixelToPointX(UnitToPixelsX(p.X))) + " " +
            FormatNumber(PixelToPointY(PageNo, UnitToPixelsY(p.Y))) + " ";
  return text;
}

void ToxExPDFEngine::WriteAnnotations() {
  // PixelToPointX and PixelToPointY scale by input resolution over screen resolution, which page
  // content undoes with its opening matrix. An annotation rectangle lies outside the content, so s
  // and t undo it here: at an input resolution twice the screen's, the factor 2 meets an s of 0.5.
  const double s = static_cast<double>(ScreenPixelsPerInch) / InputXRes();
  const double t = static_cast<double>(ScreenPixelsPerInch) / InputYRes();
  for (auto& [n, annot] : annotList_) {
    const ToxRect& r = annot->Rect;
    const Integer pageNo = annot->PageNo;
    const auto x = [&](double v) { return FormatNumber(PixelToPointX(v) * s); };
    const auto y = [&](double v) { return FormatNumber(PixelToPointY(pageNo, v) * t); };
    std::string text = "/Type /Annot/Rect [" + x(r.Left) + " " + y(r.Top) + " " + x(r.Right) + " " + y(r.Bottom) + "]";
    // This may write a whole object of its own, the embedded file, so it has to finish before
    // WriteObject starts the annotation.
    text += AnnotationKindPart(*annot, n);
    if (annot->Brush) text += GetBorderStyle(annot->Brush->Width(), annot->Brush->Style);
    if (annot->Action) text += AnnotationActionText(*annot->Action, n);
    WriteObject(text + "\r\n", n, true);
  }
}

// Gives the entries from /Subtype on for the annotation's real type, found by trying the casts in
// turn. A new kind that derives from another must be tested before its base.
std::string ToxExPDFEngine::AnnotationKindPart(ToxPDFAnnot& Annot, Integer N) {
  // Wraps the encoded text as a hexadecimal string; N has to be the number of the object the
  // string ends up in.
  const auto T = [&](const UnicodeString& text) { return "<" + AnnotText(text, N) + ">"; };
  const auto C = [](TColor colour) { return "[" + ColorToRGBText(colour) + "]"; };
  const std::string contents = "/Contents " + T(Annot.Contents);
  const std::string title = "/T " + T(Annot.Title);
  const std::string subject = "/Subj " + T(Annot.Subject);
  const std::string date = "/M <" + AnnotDate(N) + ">";
  const std::string colour = "/C " + C(Annot.BorderColor);
  const auto borderStyle = [](Byte width, const std::string& dashes, ToxAnnotBrushStyle style) {
    return "/BS << /W " + std::to_string(width) + "/D [" + DashArrayText(dashes) + "] /S " + BorderStyleName(style) +
           ">>";
  };
  const auto borderEffect = [](ToxBorderEffect effect, Byte intensity) {
    // The intensity is capped at 2, so 5 is written as 2; as a Byte it cannot be negative.
    return "/BE << /S " + BorderEffectName(effect) + " /I " + std::to_string(intensity > 2 ? 2 : intensity) + ">>";
  };
  const auto differences = [](const double (&rd)[4]) {
    return "/RD [" + FormatNumber(rd[0]) + " " + FormatNumber(rd[1]) + " " + FormatNumber(rd[2]) + " " +
           FormatNumber(rd[3]) + "]";
  };
  const std::string author = title + subject + date;

  if (const auto* a = dynamic_cast<const ToxPDFTextAnnot*>(&Annot))
    return "/Subtype /Text " + title + colour + subject + date + "/Name /" + TextAnnotIconName(a->Icon) + contents +
           (a->Open ? "/Open true" : "/Open false");
  if (const auto* a = dynamic_cast<const ToxPDFFreeTextAnnot*>(&Annot)) {
    const std::string size = std::to_string(a->Font.Size());
    // The default appearance is a piece of content stream: font and size, then the text colour as
    // three numbers for rg. It stands in a string, so it is encrypted like any other.
    const std::string appearance = "/Helv " + size + " Tf " + ColorToRGBText(a->TextColor) + " rg";
    return "/Subtype /FreeText" + contents + "/DA <" + BinToHexStr(EncryptObjectString(appearance, N, 0)) + ">" +
           "/DS " +
           T(u"font: " + platform::UTF8ToUTF16(a->Font.Name()) + u" " + AsciiToWide(size) + u"pt; text-align:" +
             AsciiToWide(AlignmentName(a->Alignment)) + u"; color: #" + AsciiToWide(ColorToHex(a->TextColor)));
  }
  if (const auto* a = dynamic_cast<const ToxPDFLinkAnnot*>(&Annot))
    return "/Subtype /Link/H " + LinkHighlightName(a->Highlight) + "/Border [0 0 " + std::to_string(a->BorderWidth) +
           "]" + colour;
  if (const auto* a = dynamic_cast<const ToxPDFLineAnnot*>(&Annot)) {
    std::string ends = PointsText({{a->X1, a->Y1}, {a->X2, a->Y2}}, Annot.PageNo);
    ends.pop_back();  // the four numbers without the blank after the last
    return "/Subtype /Line/L [" + ends + "]" + borderStyle(a->BorderWidth, a->DashPattern, a->BorderStyle) + "/LE [/" + LineEndingName(a->StartEnding) +
           " /" + LineEndingName(a->EndEnding) + "]" + colour + "/IC " + C(a->InteriorColor) + contents + author;
  }
  if (const auto* a = dynamic_cast<const ToxPDFShapeAnnot*>(&Annot)) {
    // Shapes share one branch, and any shape that is not a circle is written as a square.
    const bool circle = dynamic_cast<const ToxPDFCircleAnnot*>(&Annot) != nullptr;
    return std::string("/Subtype ") + (circle ? "/Circle" : "/Square") +
           borderStyle(a->BorderWidth, a->DashPattern, a->BorderStyle) + colour + "/IC " + C(a->InteriorColor) +
           contents + borderEffect(a->BorderEffect, a->EffectIntensity) + differences(a->RectDifferences) + author;
  }
  // Must stay before the polygon test: a polyline derives from ToxPDFPolygonAnnot, so that cast
  // would also succeed and the line endings would be lost.
  if (const auto* a = dynamic_cast<const ToxPDFPolyLineAnnot*>(&Annot))
    return "/Subtype /PolyLine /Vertices [" + PointsText(a->Vertices, Annot.PageNo) + "] " +
           borderStyle(a->BorderWidth, a->DashPattern, a->BorderStyle) + colour + "/LE [/" +
           LineEndingName(a->StartEnding) + " /" + LineEndingName(a->EndEnding) + "] /IC " + C(a->InteriorColor) +
           borderEffect(a->BorderEffect, a->EffectIntensity) + contents + author;
  if (const auto* a = dynamic_cast<const ToxPDFPolygonAnnot*>(&Annot))
    return "/Subtype /Polygon /Vertices [" + PointsText(a->Vertices, Annot.PageNo) + "] " +
           borderStyle(a->BorderWidth, a->DashPattern, a->BorderStyle) + colour + " /IC " + C(a->InteriorColor) +
           contents + borderEffect(a->BorderEffect, a->EffectIntensity) + author;
  if (const auto* a = dynamic_cast<const ToxPDFStampAnnot*>(&Annot))
    return "/Subtype /Stamp /Name " + StampIconName(a->Icon) + colour + contents + author;
  if (const auto* a = dynamic_cast<const ToxPDFMarkupAnnot*>(&Annot))
    return "/Subtype " + MarkupTypeName(a->MarkupType) + "/QuadPoints [" + PointsText(a->QuadPoints, Annot.PageNo) +
           "]" + contents + colour + author;
  if (const auto* a = dynamic_cast<const ToxPDFCaretAnnot*>(&Annot))
    return "/Subtype /Caret /Sy " + CaretSymbolName(a->Symbol) + colour + contents + differences(a->RectDifferences) +
           author;
  if (const auto* a = dynamic_cast<const ToxPDFInkAnnot*>(&Annot))
    return "/Subtype /Ink /InkList [[" + PointsText(a->InkList, Annot.PageNo) + "]]" + colour + contents + author;
  if (const auto* a = dynamic_cast<const ToxPDFFileAttachmentAnnot*>(&Annot)) {
    // The file gets its own object, written in full here, while the annotation so far exists only
    // as text. Its strings below still use N, since they lie in the annotation; only the stream
    // uses e.
    const Integer e = GetNextObjNo();
    WriteEmbeddedFile(a->FileName, e);
    // The attachment entry names the file alone: no folder of the writer's machine goes into the
    // document, and a reader saving the attachment cannot be sent into another folder.
    const UnicodeString name = platform::UTF8ToUTF16(std::filesystem::path(a->FileName).filename().string());
    // The name is given twice: /F in the ANSI code page and /UF in Unicode, which keeps characters
    // the code page lacks.
    return "/Subtype /FileAttachment/Name " + FileAttachmentIconName(a->Icon) + colour + subject + contents + title +
           date + "/FS << /Type /Filespec /F <" + BinToHexStr(EncryptObjectString(platform::WideToAnsi(name), N, 0)) +
           "> /UF " + T(name) + " /EF << /F " + GetObjRef(e) + " >> >>";
  }
  return {};
}

void ToxExPDFEngine::WriteEmbeddedFile(const std::string& FileName, Integer E) {
  std::string data = platform::ReadFileBytes(FileName);
  // Taken before compression, because /Size tells the length of the file itself, while /Length
  // below counts the bytes handed on as the stream.
  const std::size_t size = data.size();
  std::string dictionary = "/Type /EmbeddedFile\r\n/Params << /Size " + std::to_string(size) + " >>\r\n";
  if (Compression().Enabled) {
    data = ToxFlateFilter().Encode(data, clDefault);
    dictionary += "/Filter /FlateDecode\r\n";
  }
  WriteObject(dictionary + "/Length " + std::to_string(data.size()) + "\r\n", E, false);
  WriteStreamData(std::move(data), E);
}

}  // namespace ox
