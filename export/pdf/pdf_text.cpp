// Text items: the item's first line is analysed into runs (string_analyzer.h), the runs of the
// line are collected, merged where they can be written together, and each becomes one
// self-contained text object ("q" .. "Q") with its background, decorations and, once per line,
// the link annotations of the addresses it holds.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <numeric>

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/hyperlinks.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/map_font.h"
#include "export/pdf/pdf_actual_text.h"
#include "export/pdf/pdf_engine.h"
#include "export/pdf/pdf_tj_array.h"
#include "platform/gdi/font_catalog.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/symbol_font_text.h"

namespace ox {
namespace {

// WinAnsi is code page 1252, the encoding every simple font declares.
constexpr platform::Cardinal kWinAnsiCodePage = 1252;

// Text of a simple run as the bytes of a literal string: WinAnsi, with the characters that
// would end or change the literal escaped.
std::string LiteralBytes(const UnicodeString& Text) {
  return platform::WideToAnsi(EscapePDFText(Text), kWinAnsiCodePage);
}

// A character that stands in a literal string as its own byte: printable ASCII that neither ends
// the string nor starts an escape.
bool IsPlainLiteralCharacter(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'(' && c != u')' && c != u'\\'; }

// What makes two fonts measure alike, written over Key (kept between calls for its buffer).
void FontKey(const platform::TFont& Font, std::string& Key) {
  Key = Font.Name();
  char number[16];
  for (const long long field : {static_cast<long long>(Font.Height()), static_cast<long long>(Font.Style().bits),
                                static_cast<long long>(Font.Charset()), static_cast<long long>(Font.Pitch()),
                                static_cast<long long>(Font.FamilyClass()),
                                static_cast<long long>(Font.Orientation()), static_cast<long long>(Font.PixelsPerInch())}) {
    Key += '|';
    Key.append(number, std::to_chars(number, number + sizeof number, field).ptr);
  }
}

// Whether two fonts have every field of FontKey alike (a font kept for a key has its fields).
bool MeasuresAlike(const platform::TFont& A, const platform::TFont& B) {
  return A.Height() == B.Height() && A.Style().bits == B.Style().bits && A.Charset() == B.Charset() &&
         A.Pitch() == B.Pitch() && A.FamilyClass() == B.FamilyClass() && A.Orientation() == B.Orientation() && A.PixelsPerInch() == B.PixelsPerInch() &&
         A.Name() == B.Name();
}

bool NeedsShaping(const ToxRunStore& Store) { return Store.FRunInfo.ScriptProcessingRequired; }

// Whether the item's line can hold a link at all: every link marker has an at sign, a colon or
// "www.", unless a line break cut the line's word, whose marker may stand on another line.
bool MayHoldLink(const ToxTextItem& Item) {
  if (Item.WordCut) return true;
  const UnicodeString line = Item.Lines.Get(0);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u'@' || c == u':') return true;
    if (c == u'.' && i >= 3) {
      const UnicodeString before = platform::LowerCaseW(line.substr(i - 3, 3));
      if (before == u"www") return true;
    }
  }
  return false;
}

// A metafile gives its advances in whole pixels, so a character may stand up to half a pixel from
// where the text's own advances would put it. Within that half pixel the displacements (N - E,
// in `unit`s of a pixel) are dropped, so that the pixel grid shows neither as uneven letters nor
// as gaps that text extraction reads as word breaks; a character the metafile puts further off
// is moved only as far as needed to stand within half a pixel of the metafile's place.
void KeepNaturalSpacingWithinHalfAPixel(std::vector<double>& Displacements, double unit) {
  const double tolerance = unit / 2;
  double metafileDrift = 0, writtenDrift = 0;  // from the natural positions
  for (double& d : Displacements) {
    metafileDrift -= d;
    const double drift = std::clamp(writtenDrift, metafileDrift - tolerance, metafileDrift + tolerance);
    d = writtenDrift - drift;
    writtenDrift = drift;
  }
}

bool IsRightToLeft(const ToxRunStore& Run) { return Run.FRunInfo.GlyphType.Contains(gdRTL); }

// The characters of Text in reverse order, a surrogate pair kept as one character.
UnicodeString ReversedCharacters(const UnicodeString& Text) {
  UnicodeString t(Text.rbegin(), Text.rend());
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] >= 0xDC00 && t[i] <= 0xDFFF && t[i + 1] >= 0xD800 && t[i + 1] <= 0xDBFF) std::swap(t[i], t[i + 1]), ++i;
  return t;
}

// The text each glyph of a shaped run stands for. Readers put the characters of a right-to-left
// line in reading order by reversing them one by one, those a single glyph stands for as well
// (lam-alef, a letter drawn with its points in one glyph), and so the text of an /ActualText span
// too: a right-to-left glyph's characters are given as they appear, so that the reversal gives
// them back in reading order.
std::vector<UnicodeString> RunGlyphTexts(const ToxRunStore& Run) {
  std::vector<UnicodeString> texts = GlyphTexts(Run.FRunText, Run.FLogClust, Run.FGlyphInfoList.size(), IsRightToLeft(Run));
  if (IsRightToLeft(Run))
    for (UnicodeString& t : texts) t = ReversedCharacters(t);
  return texts;
}

// A displacement of a TJ array as AppendNumber writes it, but nothing for one that it writes as
// zero ("0.0000"), which the array builder drops alike: most characters stay where their own
// advances put them. Below 4.9e-5 the value rounds to zero at four decimals.
void AppendShift(std::string& Out, double Shift) {
  if (std::fabs(Shift) < 4.9e-5) return;
  AppendNumber(Out, Shift);
}

}  // namespace

void ToxCustomPDFEngine::RenderTextItem(ToxTextItem& Item) {
  if (!ItemsToRender().Contains(irText) || Item.Lines.Count() == 0) return;
  ToxCustomPlainSheetEngine::RenderTextItem(Item);  // a clipped item may move to its clip
  const UnicodeString original = Item.Lines.Get(0);
  UnicodeString text = ReplaceTextVariables(original, true);
  if (text.empty()) return;
  const TFontNameFacts& facts = FontNameFacts(Item.Font.Name());
  // Symbol-font codes that the face does not draw itself would show another face's glyph at the
  // code (a Latin letter): they go as what they mean, which other faces draw.
  if (facts.codeReading.layout != platform::TCodeLayout::None)
    text = platform::ShownCodeText(facts.codeReading, facts.symbolFace.get(), text);
  // A tab has no glyph and would leave no gap: it stands as a space, which keeps
  // a gap between its neighbours and reads back as a word break.
  std::replace(text.begin(), text.end(), u'\t', u' ');
  Item.Lines.Put(0, text);
  // The installed spelling of the font's name.
  if (!facts.installedName.empty()) Item.Font.SetName(facts.installedName);
  const bool vertical = Item.Font.Name().starts_with('@');
  const std::string pageName = Item.Font.Name();
  mapFont_->GetTrueTypeFont(text, Item.Font);
  if (vertical && !Item.Font.Name().starts_with('@')) Item.Font.SetName("@" + Item.Font.Name());
  if (Item.Font.Size() < 0) Item.Font.SetSize(mapFont_->GetFontSize(Item.Font));

  runFont_.Assign(Item.Font);
  pageFont_.Assign(Item.Font);
  pageFont_.SetName(pageName);
  platform::TFont analysis;
  analysis.Assign(Item.Font);
  analysis.SetPixelsPerInch(ScreenPixelsPerInch);
  analysis.SetSize(1000);
  platform::TFont& measuring = MeasuringFont(analysis);
  currentTextObj_ = &Item;
  runTextX_ = Item.X;
  runTextY_ = Item.Y;
  ToxStringAnalyzer analyzer;
  analyzer.StringAnalyze(
      text, Item.BiDiMode, measuring,
      [this](const UnicodeString& AText, Integer ARunIndex, Integer ARunCount,
             std::unique_ptr<ToxGlyphInfoList>& AGlyphInfoList, const ToxRunInfo& AGlyphDetail,
             const ToxWordArray& ALogClust) {
        AddScriptRun(AText, ARunIndex, ARunCount, AGlyphInfoList, AGlyphDetail, ALogClust);
      },
      *mapFont_);
  // The line's last run may have been one that no font could show: what came before it is
  // still written, here and not with the next line.
  if (runStore_) PushRunStore();
  if (!runStoreList_.empty()) FlushRuns();
  currentTextObj_ = nullptr;
  Item.Lines.Put(0, original);
}

const ToxCustomPDFEngine::TFontNameFacts& ToxCustomPDFEngine::FontNameFacts(const std::string& Name) {
  const auto [facts, added] = fontNameFacts_.try_emplace(Name);
  if (added) {
    const UnicodeString name = platform::UTF8ToUTF16(Name);
    facts->second.symbolFace = platform::MatchedSymbolFace(name);
    facts->second.codeReading = platform::CodeReadingOf(name, facts->second.symbolFace.get());
    if (const auto it = sysFonts_.find(platform::UpperCaseW(name)); it != sysFonts_.end())
      facts->second.installedName = platform::UTF16ToUTF8(it->second);
  }
  return facts->second;
}

platform::TFont& ToxCustomPDFEngine::MeasuringFont(const platform::TFont& Font) {
  // Consecutive look-ups mostly ask for the same font: the last one answers without a key.
  if (lastMeasuringFont_ && MeasuresAlike(*lastMeasuringFont_, Font)) return *lastMeasuringFont_;
  FontKey(Font, measuringKey_);
  std::unique_ptr<platform::TFont>& kept = measuringFonts_[measuringKey_];
  if (!kept) {
    kept = std::make_unique<platform::TFont>();
    kept->Assign(Font);
  }
  lastMeasuringFont_ = kept.get();
  return *kept;
}

platform::TSize ToxCustomPDFEngine::MeasureText(const UnicodeString& Text, const platform::TFont& Font) {
  platform::TSize size{};
  MeasureWideText(Text, MeasuringFont(Font), size);
  return size;
}

void ToxCustomPDFEngine::AddScriptRun(const UnicodeString& AText, Integer ARunIndex, Integer ARunCount,
                                      std::unique_ptr<ToxGlyphInfoList>& AGlyphInfoList,
                                      const ToxRunInfo& AGlyphDetail, const ToxWordArray& ALogClust) {
  std::unique_ptr<ToxGlyphInfoList> glyphs = std::move(AGlyphInfoList);
  const bool dropped = AGlyphDetail.ScriptProcessingRequired && (!glyphs || glyphs->empty());
  if (!dropped && currentTextObj_) {
    const bool merge = runStore_ && ARunIndex > 0 && runStore_->FFont.Name() == AGlyphDetail.MappedFontName &&
                       runStore_->FRunInfo.GlyphType == AGlyphDetail.GlyphType &&
                       runStore_->FRunInfo.ScriptProcessingRequired == AGlyphDetail.ScriptProcessingRequired &&
                       runStore_->FRunInfo.EndPos == AGlyphDetail.StartPos;
    if (merge) {
      runStore_->FRunText += AText;
      runStore_->FRunInfo.EndPos = AGlyphDetail.EndPos;
    } else {
      if (runStore_) PushRunStore();
      runStore_ = std::make_unique<ToxRunStore>();
      runStore_->FRunText = AText;
      runStore_->FFont.Assign(runFont_);
      runStore_->FFont.SetName(AGlyphDetail.MappedFontName);
      runStore_->FRunInfo = AGlyphDetail;
      runStore_->FRunInfo.VisAttr.clear();
    }
    AppendRunArrays(*runStore_, AGlyphDetail, ALogClust);
    if (glyphs) MoveRunGlyphs(*runStore_, *glyphs);
  }
  if (ARunIndex == ARunCount - 1) {
    if (runStore_) PushRunStore();
    FlushRuns();
  }
}

void ToxCustomPDFEngine::MoveRunGlyphs(ToxRunStore& Store, ToxGlyphInfoList& List) {
  Store.FGlyphInfoList.insert(Store.FGlyphInfoList.end(), std::make_move_iterator(List.begin()),
                              std::make_move_iterator(List.end()));
  List.clear();
}

void ToxCustomPDFEngine::AppendRunArrays(ToxRunStore& Store, const ToxRunInfo& Info, const ToxWordArray& LogClust) {
  // The run's glyphs follow those already in the store, so its cluster values move by the
  // store's glyph count (called before the glyphs are moved in).
  const auto shift = static_cast<std::uint32_t>(Store.FGlyphInfoList.size());
  const std::size_t at = Store.FLogClust.size();
  Store.FLogClust.resize(at + LogClust.size());
  std::transform(LogClust.begin(), LogClust.end(), Store.FLogClust.begin() + static_cast<std::ptrdiff_t>(at),
                 [shift](std::uint32_t c) { return c + shift; });
  Store.FRunInfo.VisAttr.insert(Store.FRunInfo.VisAttr.end(), Info.VisAttr.begin(), Info.VisAttr.end());
}

void ToxCustomPDFEngine::PushRunStore() {
  runStore_->FAngle = currentTextObj_ ? currentTextObj_->RotationAngle : 0;
  if (currentTextObj_ && runStore_->FFont.Name() != pageFont_.Name()) {
    const double written = MeasureText(runStore_->FRunText, runStore_->FFont).cx;
    const double page = MeasureText(runStore_->FRunText, pageFont_).cx;
    if (written > 0 && page > 0 && std::abs(page / written - 1) > 0.005) runStore_->FWidthScale = page / written;
  }
  runStoreList_.push_back(std::move(runStore_));
}

void ToxCustomPDFEngine::FlushRuns() {
  if (!currentTextObj_) {
    runStoreList_.clear();
    return;
  }
  double charSpacing = 0;
  const bool anyShaped = std::any_of(runStoreList_.begin(), runStoreList_.end(),
                                     [](const std::unique_ptr<ToxRunStore>& s) { return NeedsShaping(*s); });
  if (!anyShaped && !currentTextObj_->IsFromMetafile) charSpacing = GetRunCharSpacing();
  runTextX_ -= GetRightToLeftShift();
  charSpacing = PixelsToPoints(charSpacing);
  const double lineX = runTextX_, lineY = runTextY_;
  lineBBoxTop_.reset();
  const Integer angle = runStoreList_.empty() ? 0 : runStoreList_.front()->FAngle;
  // The first run's bottom is read only by the link annotations of a line that may hold a link.
  const bool links = Preferences().ActiveHyperLinks && angle % 360 == 0;
  const bool needsBottom = links && MayHoldLink(*currentTextObj_);
  double lineBottom = 0;
  for (std::size_t k = 0; k < runStoreList_.size(); ++k) {
    ToxRunStore& store = *runStoreList_[k];
    const double bottom = WriteRun(store, static_cast<Integer>(k), charSpacing, store.FAngle, k == 0 && needsBottom);
    if (k == 0) lineBottom = bottom;
  }
  runStoreList_.clear();
  if (needsBottom) WriteLinkAnnotations(lineX, lineY, lineBottom);
}

double ToxCustomPDFEngine::StoreNaturalWidth(ToxRunStore& Store) {
  double sum = 0;
  if (NeedsShaping(Store)) {
    for (const ToxGlyphInfo& g : Store.FGlyphInfoList) sum += g.AdvWidth();
  } else {
    const ToxPDFFont& font = *fontTable_[FindRunFont(Store.FFont, false)];
    for (const char16_t c : Store.FRunText) sum += PointsToPixels(font.FontInfo().Width(c));
  }
  return sum * RunWidthScale(Store);
}

double ToxCustomPDFEngine::RunWidthScale(const ToxRunStore& Run) const {
  return Run.FWidthScale * currentTextObj_->HorizontalScale;
}

double ToxCustomPDFEngine::GetRunCharSpacing() {
  double natural = 0;
  for (const auto& store : runStoreList_) natural += StoreNaturalWidth(*store);
  natural = std::abs(currentTextObj_->Font.Size()) * natural / 1000;
  const UnicodeString line = currentTextObj_->Lines.Get(0);
  if (line.size() <= 1) return 0;
  const platform::TSize measured = MeasureText(line, pageFont_);
  return (measured.cx - natural) / static_cast<double>(line.size() - 1);
}

double ToxCustomPDFEngine::GetRightToLeftShift() const {
  if (currentTextObj_->BiDiMode != bdRightToLeft || currentTextObj_->IsFromMetafile) return 0;
  double sum = 0;
  for (const auto& store : runStoreList_)
    for (const ToxGlyphInfo& g : store->FGlyphInfoList) sum += g.AdvWidth() * RunWidthScale(*store);
  return sum * std::abs(currentTextObj_->Font.Size()) / 1000;
}

Integer ToxCustomPDFEngine::FindRunFont(const platform::TFont& Font, bool IsCID, bool IsIdentityH) {
  const ToxFontEncoding encoding = IsCID ? feCID : feWinAnsi;
  const bool subset = SubsetsFont(Font.Name(), IsCID);
  for (std::size_t i = 0; i < fontTable_.size(); ++i)
    if (fontTable_[i]->IsEqual(Font, encoding, IsIdentityH) && fontTable_[i]->Subset() == subset)
      return static_cast<Integer>(i);
  auto font = std::make_unique<ToxPDFFont>(Font, GetNextObjNo(), IsCID, subset, true);
  font->SetIsIdentityH(IsIdentityH);
  fontTable_.push_back(std::move(font));
  return static_cast<Integer>(fontTable_.size()) - 1;
}

Integer ToxCustomPDFEngine::LineFontBBoxTop() {
  if (!lineBBoxTop_) {
    // The text's font is mostly in the table already, made for the line's first run.
    const auto it = std::find_if(fontTable_.begin(), fontTable_.end(),
                                 [this](const std::unique_ptr<ToxPDFFont>& f) { return f->IsEqual(runFont_); });
    lineBBoxTop_ = it != fontTable_.end() ? (*it)->FontInfo().FfiFontBBox.Top
                                          : ToxPDFFont(runFont_, 0, false, false, true).FontInfo().FfiFontBBox.Top;
  }
  return *lineBBoxTop_;
}

double ToxCustomPDFEngine::WriteRun(ToxRunStore& Run, Integer RunIndex, double CharSpacing, Integer Angle,
                                    bool NeedsBottom) {
  ToxTextItem& item = *currentTextObj_;
  const UnicodeString& text = Run.FRunText;
  // A vertical-writing font (its name starting with an at sign) is written as the page draws
  // it: glyphs upright on the line, the line along the item's angle; vertical writing with
  // Identity-V would stand them sideways on a line the page does not show.
  const bool isCID = NeedsShaping(Run);
  const Integer fontIndex = FindRunFont(Run.FFont, isCID, true);
  ToxPDFFont& font = *fontTable_[static_cast<std::size_t>(fontIndex)];
  std::vector<ToxShowSegment> segments;
  if (isCID) {
    std::vector<UnicodeString> glyphTexts = RunGlyphTexts(Run);
    // A symbol face's glyphs read as the characters their codes mean (0xB7 a bullet in Symbol).
    if (const platform::TCodeReading& reading = FontNameFacts(Run.FFont.Name()).codeReading; reading.ownGlyphs)
      for (UnicodeString& t : glyphTexts) t = platform::TextMeaning(reading.layout, t);
    font.AddUsedGlyphs(Run.FGlyphInfoList, glyphTexts);
    segments = ShowSegments(Run.FGlyphInfoList, glyphTexts,
                            TextClusters(text, Run.FLogClust, Run.FGlyphInfoList.size(), IsRightToLeft(Run)), font);
  } else {
    font.AddUsedCharacters(text);
  }

  // The run's box: its text measured on the screen, from the run position. Only a background
  // and the bottom answered read its size, so the text is measured only for them.
  const bool background = item.Brush.Style() != platform::bsClear;
  const double theta = Angle * std::numbers::pi / 180;
  const double inputScale = InputXRes() / static_cast<double>(ScreenPixelsPerInch);
  const platform::TSize size = background || NeedsBottom ? MeasureText(text, Run.FFont) : platform::TSize{};
  const double x0 = PixelToPointX(runTextX_), y0 = PixelToPointY(runTextY_);
  const double m = std::abs(Run.FFont.Size()) * (PointsToPixels(LineFontBBoxTop()) / 1000) / inputScale;
  const double d = y0 - PixelToPointY(runTextY_ + m);
  const double e = x0 + d * std::sin(theta), f = y0 - d * std::cos(theta);
  const double W = size.cx * item.HorizontalScale * pixelToPointMultiplier_, H = size.cy * pixelToPointMultiplier_;
  const ToxPoint TL{x0, y0}, TR{x0 + W * std::cos(theta), y0 + W * std::sin(theta)};
  const ToxPoint BL{x0 + H * std::sin(theta), y0 - H * std::cos(theta)};
  const double D = std::sqrt(W * W + H * H);
  const double phi = W == 0 ? theta - std::numbers::pi : theta - std::atan(H / W);
  const ToxPoint BR{x0 + D * std::cos(phi), y0 + D * std::sin(phi)};

  // Everything goes straight into the content stream, piece by piece.
  std::string& out = contentStream_;
  out += "\r\n";
  if (background) AppendTextBackground(out, BL, BR, TR, TL);
  out += "\r\n";

  double width = 0;
  if (font.FontInfo().HasEmbeddableOutlines()) {
    std::vector<double>& displacements = runDisplacements_;
    // A run written in a stand-in face keeps its own (scaled) advances: the page's, of glyphs of
    // another shape, would part its letters.
    const bool useEmfSpacing = Preferences().ApplyEmfCharSpacing && item.IsFromMetafile && Run.FWidthScale == 1 &&
                               item.CharSpaceArray.size() >= Run.FGlyphInfoList.size() &&
                               GetEmfDisplacements(Run, font, displacements, width);
    if (!useEmfSpacing) width = GetRunAdvance(Run, CharSpacing);

    // A face without the bold or italic the text asks for is drawn emboldened and slanted, as the
    // page draws it; a font the file does not carry is left to the reader's own face of its name.
    const bool embedded = EmbedsFont(Run.FFont.Name(), isCID);
    const bool embolden = embedded && font.SimulatesBold();
    const double slant = embedded && font.SimulatesItalic() ? platform::kSimulatedItalicSlant : 0;

    char integer[16];
    out += "\r\n q ";
    AppendTextClip(out);
    out += "BT\r\n";
    AppendTextStateOperators(out, embolden);
    out += "\r\n";
    out += RGBText(Run.FFont.Color());
    out += " rg\r\n";
    if (embolden) {
      out += RGBText(Run.FFont.Color());
      out += " RG ";
      AppendNumber(out, std::abs(Run.FFont.Size()) * platform::kSimulatedBoldWidening);
      out += " w 1 j\r\n";
    }
    out += "/F";
    out.append(integer, std::to_chars(integer, integer + sizeof integer, fontIndex).ptr);
    out += ' ';
    out.append(integer, std::to_chars(integer, integer + sizeof integer, std::abs(Run.FFont.Size())).ptr);
    out += " Tf\r\n";
    if (const double widthScale = RunWidthScale(Run); widthScale != 1) {
      AppendNumber(out, widthScale * 100);
      out += " Tz\r\n";
    }
    if ((Angle == 0 || Angle == 360) && slant == 0) {
      AppendNumber(out, e);
      out += ' ';
      AppendNumber(out, f);
      out += " Td ";
    } else {
      // Turned by the angle, the glyphs' upright axis leaning forward along the baseline.
      const double c = std::cos(theta), s = std::sin(theta);
      for (const double v : {c, s, slant * c - s, slant * s + c, e}) {
        AppendNumber(out, v);
        out += ' ';
      }
      AppendNumber(out, f);
      out += " Tm \r\n";
    }
    if (RunIndex == 0) {
      out += " 0 Tw\r\n";
      AppendNumber(out, CharSpacing);
      out += " Tc\r\n";
    }
    if (isCID) {
      for (std::size_t k = 0; k < segments.size(); ++k) {
        const ToxShowSegment& segment = segments[k];
        if (k > 0) out += "\r\n";
        if (segment.NeedsActualText) out += ActualTextSpanStart(segment.Text);
        if (useEmfSpacing) {
          out += '[';
          AppendGlyphTJArray(out, Run, displacements, segment.FirstGlyph, segment.EndGlyph);
          out += "] TJ";
        } else {
          out += font.PlacedGlyphsShowing(Run.FGlyphInfoList, segment.FirstGlyph, segment.EndGlyph);
        }
        if (segment.NeedsActualText) out += " EMC";
      }
    } else if (useEmfSpacing) {
      out += '[';
      AppendCharTJArray(out, text, displacements);
      out += "] TJ";
    } else {
      out += '(';
      out += LiteralBytes(text);
      out += ") Tj";
    }
    out += "\r\nET Q \r\n";
  } else {
    WarnOfContent("Text in the font \"" + Run.FFont.Name() +
                  "\" was left out of the PDF: the font has no outlines the PDF can embed and no TrueType face stands "
                  "in for it");
  }

  const double startX = runTextX_, startY = runTextY_;
  const double radians = Angle * std::numbers::pi / 180;
  runTextX_ += std::cos(radians) * (ScreenPixelsPerInch / static_cast<double>(InputXRes())) * width;
  runTextY_ -= std::sin(radians) * (ScreenPixelsPerInch / static_cast<double>(InputXRes())) * width;

  const bool underline = Run.FFont.Style().Contains(platform::fsUnderline);
  const bool strikeOut = Run.FFont.Style().Contains(platform::fsStrikeOut);
  if (underline || strikeOut) {
    const std::string& colour = RGBText(Run.FFont.Color());
    for (const bool strike : {false, true}) {
      if (!(strike ? strikeOut : underline)) continue;
      out += "\r\nq\r\n";
      out += colour;
      out += " RG ";
      AppendDecorationLine(out, font, strike, startX, startY, width, theta);
      out += "\r\nQ";
    }
    out += "\r\n";
  }
  return BR.Y;
}

const std::string& ToxCustomPDFEngine::RGBText(platform::TColor Color) {
  if (!rgbTextColor_ || *rgbTextColor_ != Color) {
    rgbText_ = ColorToRGBText(Color);
    rgbTextColor_ = Color;
  }
  return rgbText_;
}

void ToxCustomPDFEngine::AppendTextBackground(std::string& Out, const ToxPoint& BL, const ToxPoint& BR,
                                              const ToxPoint& TR, const ToxPoint& TL) {
  const platform::TBrush& brush = currentTextObj_->Brush;
  if (brush.Style() == platform::bsClear) return;
  Out += "\r\nq\r\n";
  if (brush.Style() == platform::bsSolid) {
    Out += RGBText(brush.Color());
    Out += " rg ";
  } else {
    Out += HatchOperators(brush);
  }
  const ToxPoint* corners[] = {&BL, &BR, &TR, &TL};
  for (std::size_t i = 0; i < 4; ++i) {
    AppendNumber(Out, corners[i]->X);
    Out += ' ';
    AppendNumber(Out, corners[i]->Y);
    Out += i == 0 ? " m " : " l ";
  }
  Out += " f\r\nQ";
}

double ToxCustomPDFEngine::GetRunAdvance(ToxRunStore& Run, double CharSpacing) {
  // The character spacing (points) is added after every character of the run, as Tc does, scaled
  // by the run's Tz as its widths are.
  return std::abs(currentTextObj_->Font.Size()) * StoreNaturalWidth(Run) / 1000 +
         static_cast<double>(Run.FRunText.size()) * PointsToPixels(CharSpacing) * RunWidthScale(Run);
}

bool ToxCustomPDFEngine::GetEmfDisplacements(const ToxRunStore& Run, const ToxPDFFont& Font,
                                             std::vector<double>& Displacements, double& Width) {
  const ToxAdvances& A = currentTextObj_->CharSpaceArray;  // read in place: a vector would copy it
  const std::size_t s0 = Run.FRunInfo.StartPos > 0 ? static_cast<std::size_t>(Run.FRunInfo.StartPos) : 0;
  const double S = std::abs(static_cast<double>(currentTextObj_->Font.Size()));
  // The scaling stretches the glyphs' widths and the displacements alike: an advance of the page
  // is asked of them at its unscaled size.
  const double h = RunWidthScale(Run);
  Displacements.clear();
  Width = 0;
  if (S == 0 || h <= 0) return true;
  // Every advance the run reads must be in the array, or the run keeps its own advances.
  auto advance = [&](std::size_t i, double& value) {
    if (s0 > A.size() || i >= A.size() - s0) return false;
    value = A[s0 + i];
    return true;
  };
  if (!NeedsShaping(Run)) {
    for (std::size_t i = 0; i < Run.FRunText.size(); ++i) {
      double E = 0;
      if (!advance(i, E)) return false;
      const char16_t c = Run.FRunText[i];
      double N = 0;
      if (c >= 32 && c <= 255) {
        N = PointsToPixels(Font.FontInfo().Width(c)) * S / 1000;
      } else {
        N = GetTextExtent(UnicodeString(1, c), MeasuringFont(Run.FFont)).cx;
      }
      Width += E;
      Displacements.push_back((N - E / h) / S * 1000);
    }
    KeepNaturalSpacingWithinHalfAPixel(Displacements, 1000 / (S * h));
    return true;
  }
  // Shaped: a glyph stands for the characters of its cluster. The cluster's lead glyph (the one
  // its characters name) takes their advances together; its other glyphs (marks, the pieces of a
  // split vowel) take none, so a ligature spans its characters and a mark stays on its base.
  const ToxGlyphInfoList& glyphs = Run.FGlyphInfoList;
  if (glyphs.empty()) return false;
  std::vector<double> metafileAdvances(glyphs.size(), 0.0);
  for (std::size_t i = 0; i < Run.FLogClust.size(); ++i) {
    double a = 0;
    if (!advance(i, a)) return false;
    const std::size_t lead = Run.FLogClust[i];
    if (lead < glyphs.size()) metafileAdvances[lead] += a;
  }
  for (std::size_t g = 0; g < glyphs.size(); ++g) {
    const double N = PointsToPixels(Font.GlyphWidth(glyphs[g].ID())) * S / 1000;
    Width += metafileAdvances[g];
    if (g + 1 < glyphs.size()) Displacements.push_back((N - metafileAdvances[g] / h) / S * 1000);
  }
  KeepNaturalSpacingWithinHalfAPixel(Displacements, 1000 / (S * h));
  return true;
}

void ToxCustomPDFEngine::AppendGlyphTJArray(std::string& Out, const ToxRunStore& Run,
                                            const std::vector<double>& Displacements, std::size_t First,
                                            std::size_t End) const {
  // Displacements[j - 1] stands between glyphs j - 1 and j; the one after the last glyph of the
  // range ends its array, so that the next range starts where the whole array would have it.
  ToxTJArrayBuilder array('<', '>');
  std::string shift;
  End = std::min(End, Run.FGlyphInfoList.size());
  for (std::size_t j = First; j < End; ++j) {
    shift.clear();
    if (j >= 1 && j - 1 < Displacements.size()) AppendShift(shift, Displacements[j - 1] * pixelToPointMultiplier_);
    array.Add(Hex4(Run.FGlyphInfoList[j].ID()), shift);
  }
  array.TakeInto(Out);
  if (End < Run.FGlyphInfoList.size() && End >= 1 && End - 1 < Displacements.size())
    AppendShift(Out, Displacements[End - 1] * pixelToPointMultiplier_);
}

void ToxCustomPDFEngine::AppendCharTJArray(std::string& Out, const UnicodeString& Text,
                                           const std::vector<double>& Displacements) const {
  ToxTJArrayBuilder array('(', ')');
  std::string shift;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    shift.clear();
    if (i >= 1 && i - 1 < Displacements.size()) AppendShift(shift, Displacements[i - 1] * pixelToPointMultiplier_);
    const char16_t c = Text[i];
    if (IsPlainLiteralCharacter(c)) {
      const char byte = static_cast<char>(c);
      array.Add(std::string_view(&byte, 1), shift);
    } else {
      array.Add(LiteralBytes(Text.substr(i, 1)), shift);
    }
  }
  array.TakeInto(Out);
}

void ToxCustomPDFEngine::AppendTextClip(std::string& Out) const {
  const ToxTextItem& item = *currentTextObj_;
  if (!item.IsClipRect()) return;
  const ToxRect& r = item.ClipRect;
  const double w = (r.Right - r.Left) * pixelToPointMultiplier_ * (InputXRes() / static_cast<double>(ScreenPixelsPerInch));
  const double h = (r.Bottom - r.Top) * pixelToPointMultiplier_ * (InputYRes() / static_cast<double>(ScreenPixelsPerInch));
  AppendNumber(Out, PixelToPointX(r.Left));
  Out += ' ';
  AppendNumber(Out, PixelToPointY(r.Bottom));
  Out += ' ';
  AppendNumber(Out, w);
  Out += ' ';
  AppendNumber(Out, h);
  Out += " re W n\r\n";
}

void ToxCustomPDFEngine::AppendTextStateOperators(std::string& Out, bool Embolden) const {
  const ToxTextEffects& effects = currentTextObj_->TextEffects;
  switch (effects.TextRenderMode) {
    case trmFill: Out += Embolden ? "2 Tr" : "0 Tr"; break;
    case trmStroke: Out += "1 Tr"; break;
    case trmFillStroke: Out += "2 Tr"; break;
  }
  const double S = currentTextObj_->Font.Size();
  if (effects.TextRise == trSuperscript) {
    Out += ' ';
    AppendNumber(Out, S / 2);
    Out += " Ts";
  }
  if (effects.TextRise == trSubscript) {
    Out += ' ';
    AppendNumber(Out, -S / 2);
    Out += " Ts";
  }
}

void ToxCustomPDFEngine::AppendDecorationLine(std::string& Out, const ToxPDFFont& Font, bool StrikeOut, double X,
                                              double Y, double Width, double Theta) const {
  const ToxPDFFontInfo& info = Font.FontInfo();
  const double t = StrikeOut ? info.FfiStrikeoutSize : info.FfiUnderscoreSize;
  const double p = StrikeOut ? info.FfiStrikeoutPosition : info.FfiUnderscorePosition;
  const double x0 = PixelToPointX(X), yt = PixelToPointY(Y);
  const double d = currentTextObj_->Font.Size() - p;
  const double p1x = x0 + d * std::sin(Theta), p1y = yt - d * std::cos(Theta);
  // The line runs the run's width (pixels to points) along the text's direction.
  const double w = Width * pixelToPointMultiplier_;
  const double p2x = p1x + w * std::cos(Theta), p2y = p1y + w * std::sin(Theta);
  AppendNumber(Out, t);
  Out += " w ";
  AppendNumber(Out, p1x);
  Out += ' ';
  AppendNumber(Out, p1y);
  Out += " m ";
  AppendNumber(Out, p2x);
  Out += ' ';
  AppendNumber(Out, p2y);
  Out += " l S";
}

void ToxCustomPDFEngine::WriteLinkAnnotations(double LineX, double LineY, double LineBottom) {
  ToxTextItem& item = *currentTextObj_;
  if (!MayHoldLink(item)) return;
  UnicodeString line = item.Lines.Get(0);
  while (line.size() >= 2 && line[line.size() - 2] == u'\r' && line.back() == u'\n') line.resize(line.size() - 2);
  // Where the character at Index starts, in points from the line's start: at the metafile's own
  // advances, which placed the text, when it gave them; otherwise as measured on the screen.
  const ToxAdvances& advances = item.CharSpaceArray;
  const double inputToPoints = ScreenPixelsPerInch / static_cast<double>(InputXRes()) * pixelToPointMultiplier_;
  const auto offsetOf = [&](std::size_t index) {
    if (item.IsFromMetafile && advances.size() >= index)
      return std::accumulate(advances.begin(), advances.begin() + static_cast<std::ptrdiff_t>(index), 0.0) *
             inputToPoints;
    return (index > 0 ? MeasureText(line.substr(0, index), runFont_).cx : 0) * pixelToPointMultiplier_;
  };
  const double lineLeft = PixelToPointX(LineX);
  const double top = PixelToPointY(LineY);
  for (const ToxTextLink& link : FindTextLinks(line, item.WordCut.get())) {
    // A file path in the text never becomes an action that opens a local file or program.
    if (link.IsFilePath) continue;
    const double x1 = lineLeft + offsetOf(link.Start), x2 = lineLeft + offsetOf(link.Start + link.Length);
    const Integer n = GetNextObjNo();
    annots_ += " " + GetObjRef(n);
    WriteObject("/Type/Annot/Border []/H/I/Subtype/Link/F 0/C [0 0 1]/Rect [" + FormatNumber(x1) + " " +
                    FormatNumber(top) + " " + FormatNumber(x2) + " " + FormatNumber(LineBottom) + "]\r\n/A\r\n<<\r\n" +
                    "/S/URI /URI<" + BinToHexStr(EncryptObjectString(UriBytes(link.Address), n, 0)) + ">\r\n>>",
                n, true);
  }
}

}  // namespace ox
