// The table as RTF: its colours for the writer's colour table, and its rows with their cell
// definitions, borders, private exact-width words and the cells' documents.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/rtf_text.h"
#include "layout/formatted_data.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_item.h"

namespace zt {

namespace {

// The table's width when it has to be formatted just for writing it.
constexpr Integer kDefaultFormatWidth = 600;

// The cell ends with a table followed by one or more empty paragraphs of text.
bool EndsWithEmptyParaAfterTable(TCustomZTData& cell) {
  auto emptyPara = [&cell](Integer i) {
    const TCustomZTItemInfo* item = cell.GetItem(i);
    return item->StyleNo >= 0 && !item->SameAsPrev() && !item->BR() && item->ItemText.empty();
  };
  Integer i = cell.ItemCount() - 1;
  if (i < 1 || !emptyPara(i)) return false;
  while (i > 0 && emptyPara(i)) --i;
  return cell.GetItem(i)->StyleNo == ztsnTable;
}

void AddBorderColors(TCustomZTRTFTables& tables, TZTTableBorderStyle style, platform::TColor color,
                     platform::TColor lightColor) {
  switch (style) {
    case zttbRaised:
    case zttbLowered:
      tables.AddColor(platform::clBtnHighlight);
      tables.AddColor(platform::clBtnShadow);
      tables.AddColor(platform::clBtnFace);
      break;
    case zttbColor: tables.AddColor(color); break;
    case zttbRaisedColor:
    case zttbLoweredColor:
      tables.AddColor(color);
      tables.AddColor(lightColor);
      break;
  }
}

class TTableRTFWriter {
 public:
  TTableRTFWriter(TZTTableItemInfo& table, TCustomZTData* holder, TCustomZTRTFTables* tables)
      : table_(table), holder_(holder), tables_(tables), style_(table.GetZTStyle()) {}

  Integer Twips(Integer length) const {
    return style_ ? style_->GetAsTwips(length) : TZTStyle::GetAsTwipsEx(length, ztstuPixels);
  }
  bool TwipsUnits() const { return style_ && style_->Units() == ztstuTwips; }
  int Color(platform::TColor color) const { return RTFColorNumber(tables_, color); }
  std::string Extra(TZTRTFSaveArea area, Integer row, Integer col) const {
    if (!holder_) return {};
    const std::u16string code = holder_->GetExtraRTFCode(area, &table_, row, col, false);
    return code.empty() ? std::string() : platform::WideToAnsi(code, holder_->GetDefaultCodePage());
  }

  // The border words of the table ("tr") or a cell ("cl"): every visible side.
  std::string Borders(const char* prefix, TZTTableBorderStyle style, TZTStyleLength width, platform::TColor color,
                      platform::TColor lightColor, const TZTBooleanRect* visible) const {
    if (width <= 0) return {};
    const std::string w = RTFNum(Twips(width));
    auto side = [&](bool lightSide) {
      switch (style) {
        case zttbRaised: return "\\brdroutset\\brdrw" + w;
        case zttbLowered: return "\\brdrinset\\brdrw" + w;
        case zttbColor: return "\\brdrs\\brdrw" + w + "\\brdrcf" + RTFNum(Color(color));
        case zttbRaisedColor:
        case zttbLoweredColor: {
          // Raised: light left and top; lowered: light right and bottom.
          const bool light = (style == zttbRaisedColor) == lightSide;
          return "\\brdrs\\brdrw" + w + "\\brdrcf" + RTFNum(Color(light ? lightColor : color));
        }
      }
      return std::string();
    };
    const bool all = !visible;
    std::string s;
    if (all || visible->Left()) s += std::string("\\") + prefix + "brdrl" + side(true);
    if (all || visible->Top()) s += std::string("\\") + prefix + "brdrt" + side(true);
    if (all || visible->Right()) s += std::string("\\") + prefix + "brdrr" + side(false);
    if (all || visible->Bottom()) s += std::string("\\") + prefix + "brdrb" + side(false);
    return s;
  }

  std::string RowProperties(Integer r, Integer level, Integer left, bool hidden) const {
    const bool nested = level > 0;
    const TZTTableRows& rows = table_.Rows();
    std::string s = nested ? "{\\*\\nesttableprops" : "{";
    const TParaInfo* para = style_ ? style_->ParaStyles()->Items(table_.ParaNo) : nullptr;
    const char* align = "";
    if (para && para->Alignment() == ztaRight) align = "\\trqr";
    if (para && para->Alignment() == ztaCenter) align = "\\trqc";
    const Integer gap = std::max<Integer>(0, (table_.CellHPadding() + table_.CellBorderWidth()) * 2 +
                                                 table_.CellHSpacing());
    s += std::string("\\trowd") + align + "\\trgaph" + RTFNum(Twips(static_cast<Integer>(platform::Round(gap / 2.0L)))) +
         "\\trleft" + RTFNum(left);
    if (nested) s += "\\itap" + RTFNum(level + 1);
    if (r < table_.HeadingRowCount()) s += "\\trhdr";
    if (const TZTStyleLength height = rows[r]->GetBestHeight(); height > 0) s += "\\trrh" + RTFNum(Twips(height));
    const std::string hpad = RTFNum(Twips(table_.CellHPadding())), vpad = RTFNum(Twips(table_.CellVPadding()));
    s += "\\trpaddl" + hpad + "\\trpaddt" + vpad + "\\trpaddr" + hpad + "\\trpaddb" + vpad +
         "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3";
    if (table_.CellHSpacing() >= 0 || table_.CellVSpacing() >= 0 || table_.BorderVSpacing() > 0) {
      auto half = [&](TZTStyleLength v) { return RTFNum(platform::Round(Twips(std::max<TZTStyleLength>(v, 0)) / 2.0L)); };
      const std::string h = half(table_.CellHSpacing());
      const std::string t = half(r == 0 ? table_.BorderVSpacing() : table_.CellVSpacing());
      const std::string b = half(r == table_.RowCount() - 1 ? table_.BorderVSpacing() : table_.CellVSpacing());
      s += "\\trspdl" + h + "\\trspdr" + h + "\\trspdfl3\\trspdfr3\\trspdt" + t + "\\trspdft3\\trspdb" + b +
           "\\trspdfb3";
    }
    if (table_.BestWidth() > 0) {
      s += "\\trwWidth" + RTFNum(Twips(table_.BorderWidth() * 2 + table_.BestWidth())) + "\\trftsWidth3";
    } else if (table_.BestWidth() < 0) {
      s += "\\trwWidth" + RTFNum(-static_cast<platform::Int64>(table_.BestWidth()) * 50) + "\\trftsWidth2";
    } else {
      s += "\\trftsWidth1";
      if (TableRTFAutofit || table_.Options().Contains(zttoRTFAllowAutofit)) s += "\\trautofit1";
    }
    if (!table_.PrintOptions().Contains(zttoRowsSplit)) s += "\\trkeep\\trkeepfollow";
    if (r == table_.RowCount() - 1) s += "\\lastrow";
    s += (TwipsUnits() ? "\\zentrovatbwtw" : "\\zentrovatbw") + RTFNum(table_.BestWidth());
    s += Borders("tr", table_.BorderStyle(), table_.BorderWidth(), table_.BorderColor(), table_.BorderLightColor(),
                 table_.VisibleBorders());
    s += Extra(zt_rtfs_RowProps, r, -1);
    if (hidden) s += "\\v";
    return s;
  }

  // The right edge (in style units) of the cell box of the last column of a cell from column
  // firstCol spanning colSpan columns.
  TZTStyleLength RightEdge(Integer firstCol, Integer colSpan) const {
    const TZTIntegerList& starts = table_.Fmt.ColStarts;
    const TZTIntegerList& widths = table_.Fmt.ColWidths;
    const Integer last = std::min(firstCol + colSpan, table_.ColCount()) - 1;
    Integer pixels = 0;
    if (last >= 0 && last < starts.Count() && last < widths.Count()) pixels = starts.Items(last) + widths.Items(last);
    const TZTStyleLength units = style_ ? style_->PixelsToUnits(pixels) : pixels;
    return units + table_.CellHPadding() * 2;
  }

  std::string CellDefinition(Integer r, Integer c, TZTTableCellData& m, Integer mRow, Integer left) const {
    std::string s;
    const bool own = mRow == r;
    if (own && m.RowSpan() > 1) s += "\\clvmgf";
    if (!own) s += "\\clvmrg";
    if (own) {
      if (m.BestWidth() > 0) {
        s += table_.Options().Contains(zttoRTFSaveCellPixelBestWidth)
                 ? "\\clwWidth" + RTFNum(Twips(m.BestWidth())) + "\\clftsWidth3"
                 : std::string("\\clwWidth0");
      } else if (m.BestWidth() < 0) {
        s += "\\clwWidth" + RTFNum(-static_cast<platform::Int64>(m.BestWidth()) * 50) + "\\clftsWidth2";
      } else {
        s += "\\clftsWidth1";
      }
      s += TwipsUnits() ? "\\zentrovacbwtw" + RTFNum(m.BestWidth()) + "\\zentrovacbhtw" + RTFNum(m.BestHeight())
                        : "\\zentrovacbw" + RTFNum(m.BestWidth()) + "\\zentrovacbh" + RTFNum(m.BestHeight());
    }
    const TZTDocRotation rotation = m.GetRotation();
    if (rotation == ztrot90) s += "\\cltxtbrl";
    if (rotation == ztrot270) s += "\\cltxbtlr";
    const platform::TColor border = m.BorderColor() == platform::clNone ? table_.CellBorderColor() : m.BorderColor();
    const platform::TColor light =
        m.BorderLightColor() == platform::clNone ? table_.CellBorderLightColor() : m.BorderLightColor();
    s += Borders("cl", table_.CellBorderStyle(), table_.CellBorderWidth(), border, light, m.VisibleBorders());
    const platform::TColor back = m.Color() == platform::clNone ? table_.Color() : m.Color();
    if (back != platform::clNone) s += "\\clcbpat" + RTFNum(Color(back));
    const TZTCellVAlign valign = m.GetRealVAlign();
    if (valign == ztcMiddle) s += "\\clvertalc";
    if (valign == ztcBottom) s += "\\clvertalb";
    s += Extra(zt_rtfs_CellProps, r, c);
    const TZTStyleLength edge = static_cast<TZTStyleLength>(
        platform::Round(static_cast<platform::Extended>(RightEdge(c, m.ColSpan())) + table_.CellHSpacing() / 2.0L));
    s += "\\cellx" + RTFNum(static_cast<platform::Int64>(Twips(edge)) + left);
    return s;
  }

 private:
  TZTTableItemInfo& table_;
  TCustomZTData* holder_;
  TCustomZTRTFTables* tables_;
  TZTStyle* style_;
};

}  // namespace

void TZTTableItemInfo::FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                                     platform::TPersistent* ZTData) {
  if (RTFTables) {
    RTFTables->AddColor(FColor);
    AddBorderColors(*RTFTables, FBorderStyle, FBorderColor, FBorderLightColor);
    AddBorderColors(*RTFTables, FCellBorderStyle, FCellBorderColor, FCellBorderLightColor);
    if (FVRuleWidth > 0) RTFTables->AddColor(FVRuleColor);
    if (FHRuleWidth > 0) RTFTables->AddColor(FHRuleColor);
  }
  for (Integer r = 0; r < RowCount(); ++r)
    for (Integer c = 0; c < Rows()[r]->SlotCount(); ++c) {
      TZTTableCellData* cell = Rows()[r]->Cells(c);
      if (!cell) continue;
      if (RTFTables) {
        RTFTables->AddColor(cell->Color());
        RTFTables->AddColor(cell->BorderColor());
        RTFTables->AddColor(cell->BorderLightColor());
      }
      cell->MakeRTFTables(RTFTables, ListOverrideCountList, false, false);
    }
}

void TZTTableItemInfo::SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData,
                               Integer, Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
                               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
                               bool HiddenParent) {
  auto* holder = dynamic_cast<TCustomZTData*>(ZTData);
  if (Fmt.FWidth == 0 || DrawItemNo < 0) {
    auto* formatted = dynamic_cast<TCustomZTFormattedData*>(ZTData);
    const Integer width = formatted && formatted->GetWidth() > 0 ? formatted->GetWidth() : kDefaultFormatWidth;
    Integer hShift = 0, desc = 0;
    OnDocWidthChange(width, nullptr, false, formatted ? formatted->GetFormatCanvas() : nullptr, ZTData, nullptr,
                     hShift, desc, false, false, true);
  }
  const bool nested = Level > 0;
  TTableRTFWriter writer(*this, holder, RTFTables);
  TZTStyle* style = GetZTStyle();
  const Integer left = style ? writer.Twips(style->ParaStyles()->Items(ParaNo)->LeftIndent()) : 0;
  const bool hidden = Hidden || HiddenParent;
  const std::string itap = nested ? "\\itap" + RTFNum(Level + 1) : std::string();
  const char* nest = nested ? "nest" : "";
  // A table whose columns were all deleted has no cell to write: RTF has no row without cells,
  // and a reader would give such a row made-up cells, or add it to the table before it.
  const Integer rowsToWrite = ColCount() > 0 ? RowCount() : 0;
  for (Integer r = 0; r < rowsToWrite; ++r) {
    std::string s = writer.RowProperties(r, Level, left, hidden);
    // The slots where a cell begins: its own slot, or a slot covered from above.
    std::vector<std::pair<Integer, TZTTableCellData*>> starts;  // column, covering cell
    std::vector<Integer> ownRow;
    for (Integer c = 0; c < ColCount(); ++c) {
      Integer mRow = -1, mCol = -1;
      TZTTableCellData* m = Rows().GetMainCell(r, c, mRow, mCol);
      if (!m || mCol != c) continue;
      starts.emplace_back(c, m);
      ownRow.push_back(mRow);
      s += writer.CellDefinition(r, c, *m, mRow, left);
    }
    // A nested row gives its definition after its cells, inside the group that ends the row,
    // and a paragraph for readers without nested tables follows: other readers drop the
    // tables around a nested row whose cells lie inside its definition group.
    if (!nested) Stream.WriteString(s);
    Stream.WriteString("\\pard\\intbl" + itap + "{");
    for (std::size_t k = 0; k < starts.size(); ++k) {
      Stream.WriteString("{");
      if (ownRow[k] == r)
        starts[k].second->SaveRTFToStream(Stream, Path, false, Level + 1, platform::clNone, nullptr, RTFTables,
                                          StyleToFont, ListOverrideOffsetsList1, ListOverrideOffsetsList2, false,
                                          hidden, {});
      // RTF ends a cell with a paragraph, so the reader takes the last of the empty paragraphs
      // after a nested table at the cell's end for the cell's end: the cell's own end with a
      // paragraph mark.
      if (ownRow[k] == r && EndsWithEmptyParaAfterTable(*starts[k].second)) Stream.WriteString("\\par ");
      Stream.WriteString(std::string("\\") + nest + "cell}");
    }
    if (nested)
      Stream.WriteString("}" + s + "\\nestrow}{\\nonesttables\\par}");
    else
      Stream.WriteString("}\\pard\\intbl\\row}");
  }
  // What follows the table in its cell, the cell's end included, is at the cell's own level.
  if (nested) Stream.WriteString("\\pard\\intbl" + (Level > 1 ? "\\itap" + RTFNum(Level) : std::string()));
  if (holder) holder->State.Include(ztstRTFSkipPar);
}

}  // namespace zt
