// Annotations an application adds to the page being drawn: notes, free text, links, lines,
// shapes, stamps, text markup, carets, ink and file attachments. The extended engine
// (ex_pdf_engine.h) places and numbers each one when it is added, lists it in its page's
// /Annots and writes it when the document ends; the annotation owns its border style and its
// action.
//
// Coordinates: Rect is given in the engine's measurement unit relative to the band origin (the
// engine turns it into screen pixels of the page when it takes the annotation); the points of
// lines, vertices, quadrilaterals and ink are in the measurement unit, relative to the page, and
// are converted when the document ends.
#pragma once

#include <memory>
#include <string>

#include "export/core/engine_types.h"
#include "export/pdf/pdf_actions.h"
#include "export/pdf/viewer_preferences.h"
#include "platform/graphics/graphics_objects.h"

namespace ox {

enum ToxTextAnnotIcon { taiComment, taiKey, taiNote, taiHelp, taiNewParagraph, taiParagraph, taiInsert };
enum ToxLinkHighlight { lhNone, lhInvert, lhOutline, lhPush };
enum ToxLineEnding {
  leNone, leButt, leSquare, leCircle, leDiamond, leOpenArrow, leClosedArrow, leROpenArrow, leRClosedArrow
};
enum ToxBorderEffect { beNone, beCloudy };
enum ToxStampIcon {
  siApproved, siExperimental, siNotApproved, siAsIs, siExpired, siNotForPublicRelease, siConfidential, siFinal,
  siSold, siDepartmental, siForComment, siTopSecret, siDraft, siForPublicRelease
};
enum ToxMarkupType { mtHighlight, mtUnderline, mtSquiggly, mtStrikeOut };
enum ToxCaretSymbol { caParagraph, caNone };
enum ToxFileAttachmentIcon { faGraph, faPushPin, faPaperclip, faTag };

// The border style (/BS) of an annotation.
class ToxAnnotBrush {
 public:
  Integer Width() const { return width_; }
  // Widths of 0 or less leave the width unchanged.
  void SetWidth(Integer Value) {
    if (Value > 0) width_ = Value;
  }
  ToxAnnotBrushStyle Style = absSolid;

 private:
  Integer width_ = 1;
};

class ToxPDFAnnot {
 public:
  virtual ~ToxPDFAnnot() = default;

  ToxRect Rect;
  std::unique_ptr<ToxAnnotBrush> Brush;     // none: no /BS
  std::unique_ptr<ToxAnnotAction> Action;   // none: no /A
  TColor BackgroundColor = platform::clWhite;  // not written
  TColor BorderColor = platform::clBlack;      // /C
  UnicodeString Contents, Title, Subject;
  Integer PageNo = 0;  // set when the engine takes the annotation
};

class ToxPDFTextAnnot : public ToxPDFAnnot {
 public:
  ToxTextAnnotIcon Icon = taiComment;
  bool Open = false;
};

class ToxPDFFreeTextAnnot : public ToxPDFAnnot {
 public:
  platform::TFont Font;
  platform::TAlignment Alignment = platform::taLeftJustify;
  TColor TextColor = platform::clBlack;
};

class ToxPDFLinkAnnot : public ToxPDFAnnot {
 public:
  ToxLinkHighlight Highlight = lhNone;
  Byte BorderWidth = 0;
};

// The border of the shape kinds: DashPattern holds the numbers of the dash array; anything in
// it that is not part of a number is left out when it is written.
class ToxPDFLineAnnot : public ToxPDFAnnot {
 public:
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  ToxLineEnding StartEnding = leNone, EndEnding = leNone;
  ToxAnnotBrushStyle BorderStyle = absSolid;
  Byte BorderWidth = 1;
  std::string DashPattern;
  TColor InteriorColor = platform::clWhite;
};

// Square and circle.
class ToxPDFShapeAnnot : public ToxPDFAnnot {
 public:
  Byte BorderWidth = 1;
  ToxAnnotBrushStyle BorderStyle = absSolid;
  std::string DashPattern;
  TColor InteriorColor = platform::clWhite;
  ToxBorderEffect BorderEffect = beNone;
  Byte EffectIntensity = 0;  // 0 to 2
  double RectDifferences[4] = {0, 0, 0, 0};
};
class ToxPDFSquareAnnot : public ToxPDFShapeAnnot {};
class ToxPDFCircleAnnot : public ToxPDFShapeAnnot {};

class ToxPDFPolygonAnnot : public ToxPDFAnnot {
 public:
  ToxBorderEffect BorderEffect = beNone;
  Byte BorderWidth = 1;
  std::string DashPattern;
  TColor InteriorColor = platform::clWhite;
  ToxAnnotBrushStyle BorderStyle = absSolid;
  Byte EffectIntensity = 0;
  ToxPoints Vertices;
};

class ToxPDFPolyLineAnnot : public ToxPDFPolygonAnnot {
 public:
  ToxLineEnding StartEnding = leNone, EndEnding = leNone;
};

class ToxPDFStampAnnot : public ToxPDFAnnot {
 public:
  ToxStampIcon Icon = siDraft;
};

class ToxPDFMarkupAnnot : public ToxPDFAnnot {
 public:
  ToxMarkupType MarkupType = mtHighlight;
  ToxPoints QuadPoints;
};

class ToxPDFCaretAnnot : public ToxPDFAnnot {
 public:
  ToxCaretSymbol Symbol = caNone;
  double RectDifferences[4] = {0, 0, 0, 0};
};

class ToxPDFInkAnnot : public ToxPDFAnnot {
 public:
  ToxPoints InkList;
};

// FileName names a file that exists when the annotation is added (the engine refuses it
// otherwise); its bytes are read and embedded when the document ends.
class ToxPDFFileAttachmentAnnot : public ToxPDFAnnot {
 public:
  ToxFileAttachmentIcon Icon = faPushPin;
  std::string FileName;
};

// The names written for the enumerations.
std::string TextAnnotIconName(ToxTextAnnotIcon Icon);        // "Comment", ...
std::string LinkHighlightName(ToxLinkHighlight Highlight);   // "/N", ...
std::string LineEndingName(ToxLineEnding Ending);            // "None", ...
std::string BorderStyleName(ToxAnnotBrushStyle Style);       // "/S", ...
std::string BorderEffectName(ToxBorderEffect Effect);        // "/S", "/C"
std::string StampIconName(ToxStampIcon Icon);                // "/Approved", ...
std::string MarkupTypeName(ToxMarkupType Type);              // "/Highlight", ...
std::string CaretSymbolName(ToxCaretSymbol Symbol);          // "/P", "/None"
std::string FileAttachmentIconName(ToxFileAttachmentIcon Icon);  // "/Graph", ...
std::string AlignmentName(platform::TAlignment Alignment);   // "left", "right", "center"
// The numbers of a dash array: only digits, points, minus signs and blanks are kept.
std::string DashArrayText(const std::string& Pattern);

}  // namespace ox
