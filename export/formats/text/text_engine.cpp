#include "export/formats/text/text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "export/core/dialogs/base_dlg.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/font_services.h"
#include "export/formats/text/text_engine_dlg.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// Where Text goes on Line when its grid column is Column. The cell grid is coarser than the
// page's text (words of a justified line are separate items whose columns round towards each
// other), so an item must neither cover characters of the items before it nor run into the
// word before it: a place is taken when the item covers only blanks or the same characters
// there and, beginning with a character right after another, continues a word that ends where
// the item begins on the page (JoinsWordEndingAt). Otherwise the first such place after Column.
std::size_t FreeColumn(const UnicodeString& Line, std::size_t Column, const UnicodeString& Text,
                       const std::function<bool(std::size_t)>& JoinsWordEndingAt) {
  const auto coversNothing = [&](std::size_t at) {
    for (std::size_t i = 0; i < Text.size() && at + i < Line.size(); ++i)
      if (Line[at + i] != u' ' && Line[at + i] != Text[i]) return false;
    return true;
  };
  const auto keepsWordsApart = [&](std::size_t at) {
    if (Text.empty() || Text[0] == u' ' || at == 0 || at > Line.size() || Line[at - 1] == u' ') return true;
    // Text written again over itself (drawn twice) starts no new word.
    if (Line.compare(at, Text.size(), Text) == 0) return true;
    return JoinsWordEndingAt(at);
  };
  std::size_t at = Column;
  // Past the line's end both hold, so the search ends.
  while (!coversNothing(at) || !keepsWordsApart(at)) ++at;
  return at;
}

// A field of separator mode as a CSV reader takes it: one holding the separator, a double
// quote or a line break is put in double quotes, its own double quotes doubled.
UnicodeString SeparatedField(std::u16string_view Text, char16_t Separator) {
  const char16_t special[] = {Separator, u'"', u'\r', u'\n'};
  if (Text.find_first_of(std::u16string_view(special, 4)) == std::u16string_view::npos) return UnicodeString(Text);
  UnicodeString quoted(1, u'"');
  for (const char16_t c : Text) {
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted += u'"';
}

}  // namespace

Integer BlankLines(ToxTextLineSpacing Spacing) {
  static constexpr Integer kBlankLines[] = {0, 1, 2, 3, 4, 5};
  return kBlankLines[Spacing];
}

ToxTextEngine::ToxTextEngine(platform::TComponent* AOwner) : ToxCustomDocumentEngine(AOwner) {
  yFactor_ = 1.0;
  joinWordRuns_ = true;
  SetFileExtension("txt");
  capabilities_ = ToxCapabilities{ckText};
  SetFileDescription("Text Document");
}

ToxTextEngine::~ToxTextEngine() = default;

void ToxTextEngine::SetUseSeparator(bool value) {
  useSeparator_ = value;
  sortTextItems_ = value;
  if (value) lineSpacing_ = lsActual;
}

platform::TModalResult ToxTextEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxTextEngineDlg>(*this); }

void ToxTextEngine::SetLineSpacing(ToxTextLineSpacing value) { lineSpacing_ = useSeparator_ ? lsActual : value; }

Integer ToxTextEngine::RowsPerPage() const {
  const ToxPageSettings* page = CurrentPageSettings();
  return page ? static_cast<Integer>(platform::Round(page->PixelHeight() / yFactor_)) : 0;
}

Integer ToxTextEngine::ColumnsPerPage() const {
  const ToxPageSettings* page = CurrentPageSettings();
  return page ? static_cast<Integer>(platform::Round(page->PixelWidth() / xFactor_)) : 0;
}

void ToxTextEngine::StartDocument() {
  ToxCustomDocumentEngine::StartDocument();
  textFile_.reset();
  textStream_ = nullptr;
  outputOpen_ = false;
  textTemp_.clear();
  if (singleFile_) OpenOutput();
}

void ToxTextEngine::FinishDocument() {
  ToxCustomDocumentEngine::FinishDocument();
  if (singleFile_) WriteOutput();
  textTemp_.clear();
}

void ToxTextEngine::StartPage() {
  ToxCustomDocumentEngine::StartPage();
  if (!singleFile_) OpenOutput();
}

void ToxTextEngine::OpenOutput() {
  if (Preferences().OutputToUserStream()) {
    if (!UserStream()) throw EFileCreateError();
    textStream_ = UserStream();
  } else {
    std::string name = singleFile_ ? FileName() : FileName() + std::to_string(CurrentPage());
    if (OnNeedFileName) OnNeedFileName(this, name, CurrentPage());
    textFile_ = CreateOutputFile(name + "." + OutputExtension());
    textStream_ = textFile_.get();
  }
  outputOpen_ = true;
  textLines_.clear();
  platform::TSize cell;
  TextExtent(UnicodeString(u"W"), DefaultFont(), cell);
  // A font that measures nothing would make every item fall on one cell: one pixel at least.
  xFactor_ = std::max<Integer>(cell.cx, 1);
  yFactor_ = std::max<Integer>(cell.cy, 1);
  StartPageLines(0);
}

void ToxTextEngine::WriteOutput() {
  if (!outputOpen_) return;
  outputOpen_ = false;
  UnicodeString text;
  for (const UnicodeString& line : textLines_) {
    text += line;
    text += u"\r\n";
  }
  textLines_.clear();
  const std::string bytes = platform::WideToAnsi(text);
  platform::TStream* stream = textStream_;
  textStream_ = nullptr;
  // The file is closed (and the engine's hold on it ends) even when writing fails.
  const std::unique_ptr<platform::TFileStream> file = std::move(textFile_);
  stream->WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
}

void ToxTextEngine::FlushRow() {
  UnicodeString line;
  for (std::size_t i = 0; i < textTemp_.size(); ++i) {
    line += SeparatedField(TrimTrailingCRLF(textTemp_[i].first), separator_);
    if (i + 1 < textTemp_.size()) line += separator_;
    if (columnSpacing_ >= 0) line.append(static_cast<std::size_t>(columnSpacing_) + 1, u' ');
  }
  textLines_.push_back(std::move(line));
  textTemp_.clear();
}

UnicodeString ToxTextEngine::ItemText(ToxTextItem& Item) {
  UnicodeString line = Item.Lines.Get(0);
  if (Item.IsClipRect()) {
    // Characters are taken while the text taken so far is no wider than the clip: the one that
    // first makes it wider is kept.
    const double width = Item.ClipRect.Right - Item.ClipRect.Left;
    std::size_t taken = 0;
    platform::TSize size;
    while (taken < line.size()) {
      TextExtent(line.substr(0, taken), Item.Font, size);
      if (size.cx > width) break;
      ++taken;
    }
    line.resize(taken);
  }
  // A document's text (from a played metafile) arrives as the page shows it: only the engine's
  // own text has variables replaced.
  if (!Item.IsFromMetafile) line = ReplaceTextVariables(line, true);
  // Through the code page the text is written in, so that what it lacks is "?" already while
  // the line is laid out; a symbol font's codes as what they mean (0xB7 in Symbol a bullet).
  return platform::AnsiToWide(CodePageText(TrimTrailingCRLF(TextForReaders(line, Item.Font))));
}

void ToxTextEngine::RenderTextItem(ToxTextItem& Item) {
  ToxCustomDocumentEngine::RenderTextItem(Item);
  const ToxPageSettings* page = CurrentPageSettings();
  if (!outputOpen_ || !page || Item.Lines.Count() == 0) return;
  // Right of the page or below it: not on it (the negated tests also refuse positions that
  // are not numbers).
  if (!(Item.X < page->PixelWidth()) || !(Item.Y < page->PixelHeight())) return;
  // The grid line of the item counted from the page's first row; negative above the page.
  const auto pageRows = static_cast<double>(std::max<Integer>(RowsPerPage(), 0));
  const double cellRow = std::ceil(Item.Y / yFactor_);
  if (!(cellRow >= -pageRows)) return;  // more than a page above
  const UnicodeString text = ItemText(Item);
  platform::TSize extent;
  TextExtent(text, Item.Font, extent);
  const auto row = RowOfText(static_cast<std::int64_t>(cellRow), Item.Y, Item.Y + extent.cy) * RowHeightInLines();
  auto column = static_cast<std::int64_t>(std::max(0.0, std::ceil(Item.X / xFactor_)));
  if (columnSpacing_ >= 0) column *= static_cast<std::int64_t>(columnSpacing_) + 1;

  if (useSeparator_) {
    if (row == prevRow_) {
      const auto at = std::find_if(textTemp_.begin(), textTemp_.end(), [&](const Field& f) { return f.second >= Item.X; });
      textTemp_.insert(at, Field{text, Item.X});
    } else {
      FlushRow();
      prevRow_ = row;
      textTemp_.push_back(Field{text, Item.X});
    }
    return;
  }

  // Text above the page's top (lines cut by its upper edge) gets lines of its own before the
  // page's first row, never the lines of the page before.
  if (row < -linesAbove_) {
    const auto added = static_cast<std::size_t>(-row - linesAbove_);
    textLines_.insert(textLines_.begin() + static_cast<std::ptrdiff_t>(pageLineCount_), added, UnicodeString());
    linesAbove_ = -row;
  }
  const auto index = static_cast<std::size_t>(pageLineCount_ + linesAbove_ + row);
  const auto at = static_cast<std::size_t>(column);
  std::vector<WordEnd>& wordEnds = wordEnds_[row];
  std::size_t placed = at;
  if (index < textLines_.size()) {
    UnicodeString& stored = textLines_[index];
    UnicodeString line(TrimTrailingCRLF(stored));
    // Less than half a blank between the two on the page: one word.
    platform::TSize blank;
    TextExtent(UnicodeString(u" "), Item.Font, blank);
    const auto joinsWordEndingAt = [&](std::size_t column) {
      return std::any_of(wordEnds.begin(), wordEnds.end(), [&](const WordEnd& end) {
        return end.column == column && std::abs(Item.X - end.right) < blank.cx / 2.0;
      });
    };
    placed = FreeColumn(line, at, text, joinsWordEndingAt);
    if (line.size() < placed)
      line.resize(placed, u' ');
    else
      line.erase(placed, std::min(text.size(), line.size() - placed));
    line.insert(placed, text);
    stored = std::move(line);
  } else {
    textLines_.resize(index);
    textLines_.push_back(UnicodeString(at, u' ') + text);
  }
  // A word that this item continues (or a blank of its own follows) ends here no longer: a
  // later item must not join it across this one.
  std::erase_if(wordEnds, [&](const WordEnd& end) { return end.column == placed; });
  wordEnds.push_back(WordEnd{placed + text.size(), Item.X + extent.cx});
}

void ToxTextEngine::FinishPage() {
  if (outputOpen_) {
    if (useSeparator_) FlushRow();
    if (!continuousMode_) {
      const auto target = static_cast<std::size_t>(pageLineCount_ + linesAbove_) +
                          static_cast<std::size_t>(std::max<Integer>(RowsPerPage(), 0)) * RowHeightInLines();
      if (textLines_.size() < target) textLines_.resize(target);
    }
    if (singleFile_ && pageEndLines_ && !useSeparator_)
      textLines_.push_back(UnicodeString(static_cast<std::size_t>(std::max<Integer>(ColumnsPerPage(), 0)), u'-'));
    if (insertPageBreaks_) textLines_.push_back(UnicodeString(1, u'\f'));
    StartPageLines(static_cast<std::int64_t>(textLines_.size()));
    if (!singleFile_) WriteOutput();
  }
  ToxCustomDocumentEngine::FinishPage();
}

void ToxTextEngine::StartPageLines(std::int64_t lineCount) {
  pageLineCount_ = lineCount;
  linesAbove_ = 0;
  prevRow_ = kNoRow;
  rowSpans_.clear();
  wordEnds_.clear();
}

std::int64_t ToxTextEngine::RowOfText(std::int64_t cellRow, double top, double bottom) {
  // How much of the text's height lies within a row's text.
  const auto shared = [&](std::int64_t row) {
    const auto span = rowSpans_.find(row);
    if (span == rowSpans_.end()) return 0.0;
    return std::min(bottom, span->second.second) - std::max(top, span->second.first);
  };
  const double half = (bottom - top) / 2;
  if (shared(cellRow) <= half) {
    // Smaller text raised or lowered within a line (a superscript's top lies in the row above
    // the line's) stays on the line it shares most of its height with.
    for (const std::int64_t neighbour : {cellRow - 1, cellRow + 1}) {
      if (shared(neighbour) > half) {
        cellRow = neighbour;
        break;
      }
    }
  }
  auto [span, added] = rowSpans_.try_emplace(cellRow, top, bottom);
  if (!added) span->second = {std::min(top, span->second.first), std::max(bottom, span->second.second)};
  return cellRow;
}

}  // namespace ox
