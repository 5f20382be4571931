// The table as one HTML table element: its attributes (or, for the CSS writer, its CSS), its
// rows and cells, and every cell's document written by the same writer without head and end.
// Locations of background pictures are escaped for the attribute or the CSS string they stand
// in.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "foundation/text/css_lengths.h"
#include "foundation/text/html_text.h"
#include "foundation/zt_helpers.h"
#include "model/zt_data.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/codepage.h"
#include "tables/table_item.h"

namespace zt {

namespace {

constexpr const char* kLineEnd = "\r\n";

// Under the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
Integer RoundHalfEven(double v) { return static_cast<Integer>(std::nearbyint(v)); }

// A cell or row left at the default alignment gives an empty name, which Attr drops, so no valign
// is written and the browser's inherited alignment stands.
const char* VAlignName(TZTCellVAlign v) {
  switch (v) {
    case ztcTop: return "top";
    case ztcMiddle: return "middle";
    case ztcBottom: return "bottom";
    default: return "";
  }
}

// A solid border in two colours: topLeft on the top and left sides, the other on the right and
// bottom (property: the cells' form has a space before its colon).
std::string TwoColourBorder(const char* property, const std::string& topLeft, const std::string& bottomRight) {
  // CSS reads four border colours as top, right, bottom, left, which is why topLeft stands first
  // and last with the other colour twice between them.
  return property + topLeft + " " + bottomRight + " " + bottomRight + " " + topLeft + "; border-style: solid;";
}

// Serves a single write of one table. It keeps references to the caller's path, prefix and picture
// counter, so it must not outlive the call that made it. Two switches steer it: useCSS_ drops the
// colour and picture attributes in favour of CSS, while cssMode_ also covers the plain writer when
// it is told to add a style beside its attributes.
class TTableHTMLWriter {
 public:
  TTableHTMLWriter(TZTTableItemInfo& table, TCustomZTData* data, Integer itemNo, const std::string& path,
                   const std::string& imgSavePrefix, Integer& imgSaveNo, platform::TColor currentFileColor,
                   TZTSaveOptions options, bool useCSS, TZTList* bullets)
      : table_(table),
        data_(data),
        itemNo_(itemNo),
        path_(path),
        prefix_(imgSavePrefix),
        imgSaveNo_(imgSaveNo),
        fileColor_(currentFileColor),
        options_(options),
        useCSS_(useCSS),
        cssMode_(useCSS || (options & ztsoForceNonTextCSS)),
        bullets_(bullets),
        style_(table.GetZTStyle()) {}

  // The start tag is collected in out_ and written whole; rows and cells then go straight to the
  // stream, because each cell's document writes itself there. FindRowsWithCells has to run before
  // the loop, since both the skipped rows and WrittenRowSpan depend on its result.
  void Write(platform::TStream& stream) {
    out_.clear();
    WriteTable();
    stream.WriteString(out_);
    out_.clear();
    FindRowsWithCells();
    for (Integer r = 0; r < table_.RowCount(); ++r) {
      if (!rowHasCells_[r]) continue;
      stream.WriteString("<tr" + Attr("valign", VAlignName(table_.Rows().GetItems(r)->VAlign()), "") + ">" + kLineEnd);
      // A slot covered by a merged cell has no cell of its own and writes nothing; the colspan or
      // rowspan of the covering cell fills it.
      for (Integer c = 0; c < table_.ColCount(); ++c)
        if (TZTTableCellData* cell = table_.GetCells(r, c)) WriteCell(stream, *cell, WrittenRowSpan(r, *cell));
      stream.WriteString(std::string("</tr>") + kLineEnd);
    }
    stream.WriteString(std::string("</table>") + kLineEnd);
  }

 private:
  // A row whose every slot is covered from above would be a "tr" without a "td", which HTML
  // 4.01 and XHTML 1.1 forbid; such rows are left out and the cells across them span fewer rows.
  void FindRowsWithCells() {
    rowHasCells_.assign(static_cast<std::size_t>(table_.RowCount()), false);
    // The inner loop stops at the first cell found in the row, as one is enough for the row to be
    // written.
    for (Integer r = 0; r < table_.RowCount(); ++r)
      for (Integer c = 0; c < table_.ColCount() && !rowHasCells_[r]; ++c) rowHasCells_[r] = table_.GetCells(r, c);
  }
  // Counts just the rows that will be written. A cell in row 0 with a RowSpan of 3 gets 2 when row
  // 1 has no cells. The result is at least 1, because the cell's own row holds this cell, and the
  // end is cut to the table's last row.
  Integer WrittenRowSpan(Integer row, const TZTTableCellData& cell) const {
    const Integer end = std::min(row + cell.RowSpan(), table_.RowCount());
    Integer span = 0;
    for (Integer r = row; r < end; ++r) span += rowHasCells_[r] ? 1 : 0;
    return span;
  }

  bool XHTML() const { return (options_ & ztsoXHTML) != 0; }
  // Without a style there is no unit to convert from, so lengths are taken as pixels already.
  Integer Pixels(TZTStyleLength v) const { return style_ ? style_->GetAsPixels(v) : v; }
  std::string CSSSize(TZTStyleLength v) const { return ZTCSSSize(style_, v); }
  // True when the length survives the trip to pixels and back. A length that does not would be
  // rounded by an integer attribute, so the callers then write the exact width in CSS.
  bool WholePixels(TZTStyleLength v) const { return !style_ || style_->PixelsToUnits(style_->GetAsPixels(v)) == v; }

  // " name=value" unless the value is empty or the default; quoted for XHTML.
  std::string Attr(const char* name, const std::string& value, const std::string& def) const {
    if (value.empty() || value == def) return {};
    return std::string(" ") + name + "=" + GetHTMLStrAttrValue(value, options_);
  }
  std::string Color(platform::TColor c) const { return ColorToHTMLA(c, true); }
  // The sign chooses the unit: -50 is 50 percent, a positive value is a length turned into pixels,
  // and 0 means no size, whose empty text makes Attr leave the attribute out.
  std::string Length(TZTHTMLLength v) const {
    if (v == 0) return {};
    if (v < 0) return "\"" + std::to_string(-v) + "%\"";
    return std::to_string(Pixels(v));
  }
  // Uses the same sign rule as Length but does not treat 0 as missing, so callers test for 0
  // first.
  std::string CSSLength(TZTHTMLLength v) const { return v < 0 ? std::to_string(-v) + "%" : CSSSize(v); }

  // The location of a visible background picture, saved when needed; empty without one.
  std::string PictureLocation(TZTBackground* background, const std::u16string& fileName) {
    if (!background || !background->Visible() || !background->Image()) return {};
    const platform::TColor color = fileColor_;
    std::string location;
    // The item's own file name counts only when the option asks for it and the name is not empty;
    // otherwise the picture has to be saved.
    const bool useFileName = (options_ & ztsoUseItemImageFileNames) && !fileName.empty();
    if (useFileName) location = MakeRelativePath(path_, platform::UTF16ToUTF8(fileName));
    bool doDefault = true;
    // The document's root is asked first, with the file name already in location. It can put its
    // own location there and clear doDefault. While doDefault stays true, the branches below set
    // location again wherever they apply.
    if (data_) data_->GetAbsoluteRootData()->HTMLSaveImage(data_, itemNo_, path_, color, location, doDefault);
    if (doDefault) {
      if (useFileName)
        location = MakeRelativePath(path_, platform::UTF16ToUTF8(fileName));
      else if (data_)
        location = data_->DoSavePicture(ztsfHTML, prefix_, path_, imgSaveNo_, (options_ & ztsoOverrideImages) != 0,
                                        color, *background->Image());
    }
    location = BackslashesToSlashes(location);
    // Text for a file that is not UTF-8 is converted to the style's default code page, so that the
    // location matches the bytes around it; without a style it stays in UTF-8.
    if (!(options_ & ztsoUTF8) && style_)
      location = platform::WideToAnsi(platform::UTF8ToUTF16(location),
                                      static_cast<platform::Cardinal>(style_->DefCodePage()));
    return location;
  }

  // The order matters in two places: spacing_ must be set before TableCSS reads it, and the
  // picture's location must be known before either the attribute or the CSS that names it is
  // built.
  void WriteTable() {
    const TZTStyleLength bw = table_.BorderWidth(), cbw = table_.CellBorderWidth();
    std::string attrs = Attr("width", Length(table_.BestWidth()), "");
    // In CSS mode a table without a border, but with bordered cells, still gets border=1, which
    // switches cell borders on in HTML; TableCSS then removes the table's own border with a width
    // of 0px. Negative widths are raised to 0 on the next line.
    const Integer border = cssMode_ && bw <= 0 && cbw != 0 ? 1 : Pixels(bw);
    attrs += " border=" + GetHTMLIntAttrValue(std::max<Integer>(border, 0), options_);
    attrs += Attr("cellpadding", std::to_string(Pixels(table_.CellPadding())), "");
    if (!useCSS_) {
      switch (table_.BorderStyle()) {
        case zttbColor: attrs += Attr("bordercolor", Color(table_.BorderColor()), ""); break;
        // Raised puts the light colour on the light sides; lowered swaps the two, which makes the
        // frame look pressed in.
        case zttbRaisedColor:
          attrs += Attr("bordercolorlight", Color(table_.BorderLightColor()), "");
          attrs += Attr("bordercolordark", Color(table_.BorderColor()), "");
          break;
        case zttbLoweredColor:
          attrs += Attr("bordercolorlight", Color(table_.BorderColor()), "");
          attrs += Attr("bordercolordark", Color(table_.BorderLightColor()), "");
          break;
        default: break;
      }
    }
    // HTML has one cellspacing for both directions, so the two are averaged: 2 and 3 give 2.5,
    // rounded to 2. Two spacings of -1 give -1, which TableCSS turns into collapsed borders.
    spacing_ = RoundHalfEven((table_.CellVSpacing() + table_.CellHSpacing()) / 2.0);
    // A negative spacing (collapsed borders) has no cellspacing of its own: none.
    attrs += Attr("cellspacing", std::to_string(Pixels(std::max<Integer>(spacing_, 0))), "");
    const std::string location = PictureLocation(table_.Background(), table_.BackgroundImageFileName());
    if (!useCSS_) {
      attrs += Attr("bgcolor", Color(table_.Color()), "");
      if (!location.empty()) attrs += " background=\"" + MakeHTMLAttrValue(location) + "\"";
    }
    if (cssMode_) {
      const std::string css = TableCSS(location);
      if (!css.empty()) attrs += " style=\"" + css + "\"";
    }
    // The CSS writer's HTML 4.01 and XHTML 1.1 expect a summary of a table; a layout table has
    // none to give.
    if (useCSS_) attrs += " summary=\"\"";
    out_ += "<table" + attrs + ">" + kLineEnd;
  }

  // Adds what the attributes cannot say. A positive border width that is a whole number of pixels
  // is left to the border attribute, and a single border colour is left to bordercolor in the
  // plain writer.
  std::string TableCSS(const std::string& location) const {
    std::string css;
    const TZTStyleLength bw = table_.BorderWidth();
    const std::string color = ColorToHTMLA(table_.BorderColor(), false),
                      light = ColorToHTMLA(table_.BorderLightColor(), false);
    if (bw <= 0) {
      AppendWithSpaceA(css, "border-width: 0px;");
    } else {
      switch (table_.BorderStyle()) {
        case zttbLowered: AppendWithSpaceA(css, "border-style: inset;"); break;
        case zttbColor:
          if (useCSS_) AppendWithSpaceA(css, "border-color: " + color + "; border-style: solid;");
          break;
        case zttbRaisedColor: AppendWithSpaceA(css, TwoColourBorder("border-color: ", light, color)); break;
        case zttbLoweredColor: AppendWithSpaceA(css, TwoColourBorder("border-color: ", color, light)); break;
        default: break;
      }
      // A border of, say, one and a half pixels was rounded in the border attribute; the exact
      // width is restated here.
      if (!WholePixels(bw)) AppendWithSpaceA(css, "border-width: " + CSSSize(bw) + ";");
    }
    const TZTItemBackgroundStyle bs = table_.GetBackgroundStyle();
    if (bs == ztbsStretched || bs == ztbsCentered)
      AppendWithSpaceA(css, "background-position: center center; background-repeat: no-repeat;");
    // The plain writer has already named the picture in its background attribute, so only the CSS
    // writer names it here.
    if (useCSS_ && !location.empty())
      AppendWithSpaceA(css, "background-image: url('" + CSSEscapeString(location) + "');");
    if (table_.Color() != platform::clNone)
      AppendWithSpaceA(css, "background-color: " + ColorToHTMLA(table_.Color(), false) + ";");
    if (spacing_ < 0) AppendWithSpaceA(css, "border-collapse: collapse;");
    // Has to follow the border styles and colours above: a later declaration wins, so a
    // border-style written after "border-top: none" would bring the hidden side back. A table
    // without a border has no side to hide.
    if (bw > 0) AppendWithSpaceA(css, HiddenSides(*table_.VisibleBorders()));
    return css;
  }

  static std::string HiddenSides(const TZTBooleanRect& v) {
    std::string css;
    if (!v.Top()) AppendWithSpaceA(css, "border-top: none;");
    if (!v.Right()) AppendWithSpaceA(css, "border-right: none;");
    if (!v.Bottom()) AppendWithSpaceA(css, "border-bottom: none;");
    if (!v.Left()) AppendWithSpaceA(css, "border-left: none;");
    return css;
  }

  // A colour of clNone means the cell has none of its own and takes the table's cell border
  // colour. The result otherwise depends on the table alone, which is what lets WriteCell share it
  // between cells.
  std::string CellBorderCSS(platform::TColor borderColor, platform::TColor lightColor) const {
    const TZTStyleLength bw = table_.BorderWidth(), cbw = table_.CellBorderWidth();
    const Integer bwPx = Pixels(bw), cbwPx = Pixels(cbw);
    // The border attribute of the table also gives its cells a thin border. With a table border of
    // 3 pixels, cells of 1 pixel need no width of their own, but cells of 2 pixels do, and so do
    // cells of 0, whose border must be turned off. Where neither table nor cells have a border,
    // border=0 already says so.
    const bool givenByTable = (bw == cbw && cbwPx <= 1) || (cbwPx == 1 && bwPx >= 2);
    std::string css;
    if (!(givenByTable && WholePixels(cbw))) css = "border-width : " + CSSSize(cbw) + ";";
    if (cbw > 0) {
      const std::string color =
          ColorToHTMLA(borderColor == platform::clNone ? table_.CellBorderColor() : borderColor, false);
      const std::string light =
          ColorToHTMLA(lightColor == platform::clNone ? table_.CellBorderLightColor() : lightColor, false);
      switch (table_.CellBorderStyle()) {
        case zttbRaised: AppendWithSpaceA(css, "border-style: outset;"); break;
        case zttbLowered: AppendWithSpaceA(css, "border-style: inset;"); break;
        case zttbColor: AppendWithSpaceA(css, "border-color: " + color + "; border-style: solid;"); break;
        case zttbRaisedColor: AppendWithSpaceA(css, TwoColourBorder("border-color : ", light, color)); break;
        case zttbLoweredColor: AppendWithSpaceA(css, TwoColourBorder("border-color : ", color, light)); break;
      }
    }
    return css;
  }

  void WriteCell(platform::TStream& stream, TZTTableCellData& cell, Integer rowSpan) {
    std::string attrs = Attr("colspan", std::to_string(cell.ColSpan()), "1");
    attrs += Attr("rowspan", std::to_string(rowSpan), "1");
    // XHTML 1.1 has no width or height attribute on a cell, so for that output the sizes go into
    // the style further down.
    if (!(useCSS_ && XHTML())) {
      attrs += Attr("width", Length(cell.BestWidth()), "");
      attrs += Attr("height", Length(cell.BestHeight()), "");
    }
    attrs += Attr("valign", VAlignName(cell.VAlign()), "");
    const std::string location = PictureLocation(cell.CellBackground(), cell.BackgroundImageFileName());
    if (!useCSS_) {
      // The table's colour serves as the default, so a cell of the same colour repeats nothing.
      attrs += Attr("bgcolor", Color(cell.Color()), Color(table_.Color()));
      if (!location.empty()) attrs += " background=\"" + MakeHTMLAttrValue(location) + "\"";
    }
    if (cssMode_) {
      std::string css;
      if (cell.BorderColor() == platform::clNone && cell.BorderLightColor() == platform::clNone) {
        // Cells without border colours of their own share one text.
        if (!sharedBorderCSS_) sharedBorderCSS_ = CellBorderCSS(platform::clNone, platform::clNone);
        css = *sharedBorderCSS_;
      } else {
        css = CellBorderCSS(cell.BorderColor(), cell.BorderLightColor());
      }
      // Placement matters just for a cell with a picture of its own. If that picture is tiled
      // while the table's is centred or stretched, tiling from the top left corner is spelled out.
      if (!location.empty()) {
        const TZTItemBackgroundStyle cs = cell.GetBackgroundStyle(), ts = table_.GetBackgroundStyle();
        if (cs == ztbsStretched || cs == ztbsCentered)
          AppendWithSpaceA(css, "background-position: center center; background-repeat: no-repeat;");
        else if (ts == ztbsStretched || ts == ztbsCentered)
          AppendWithSpaceA(css, "background-position: left top; background-repeat: repeat;");
        if (useCSS_) AppendWithSpaceA(css, "background-image: url('" + CSSEscapeString(location) + "');");
      }
      // Comes after the shared border text for the same reason as in TableCSS: the hidden sides
      // must override the style set before them.
      if (table_.CellBorderWidth() > 0) AppendWithSpaceA(css, HiddenSides(*cell.VisibleBorders()));
      // A cell without a colour writes none, and the table's colour shows through it.
      if (cell.Color() != table_.Color() && cell.Color() != platform::clNone)
        AppendWithSpaceA(css, "background-color: " + ColorToHTMLA(cell.Color(), false) + ";");
      if (useCSS_ && XHTML()) {
        if (cell.BestWidth() != 0) AppendWithSpaceA(css, "width: " + CSSLength(cell.BestWidth()) + ";");
        if (cell.BestHeight() != 0) AppendWithSpaceA(css, "height: " + CSSLength(cell.BestHeight()) + ";");
      }
      if (!css.empty()) attrs += " style=\"" + css + "\"";
    }
    stream.WriteString("<td" + attrs + ">");
    if (cell.HasData(false)) {
      const TZTSaveOptions cellOptions = (options_ | ztsoMiddleOnly) & ~(ztsoFirstOnly | ztsoLastOnly);
      // A copy is handed on, so fileColor_ is the same for every cell whatever the call does with
      // its argument.
      platform::TColor fileColor = fileColor_;
      const platform::TColor cellColor = table_.GetCellColor(cell);
      if (useCSS_)
        cell.SaveHTMLToStreamEx(stream, path_, u"", prefix_, u"", u"", u"", cellOptions, cellColor, fileColor,
                                imgSaveNo_, 0, 0, 0, 0, nullptr, bullets_);
      else
        cell.SaveHTMLToStream(stream, path_, u"", prefix_, cellOptions, cellColor, imgSaveNo_, 0, 0, 0, 0, nullptr,
                              bullets_);
    } else {
      // A cell without data still holds a line break, so its element is not left empty.
      stream.WriteString("<br" + GetXHTMLEmptyTagEnd(options_) + ">" + kLineEnd);
    }
    stream.WriteString(std::string("</td>") + kLineEnd);
  }

  TZTTableItemInfo& table_;
  TCustomZTData* data_;
  Integer itemNo_;
  const std::string& path_;
  const std::string& prefix_;
  // The caller's counter, passed on to the cells' documents as well, so that pictures of the
  // table, its cells and nested documents are numbered in one sequence.
  Integer& imgSaveNo_;
  platform::TColor fileColor_;
  TZTSaveOptions options_;
  bool useCSS_, cssMode_;
  TZTList* bullets_;
  TZTStyle* style_;
  // Set by WriteTable; a negative value stands for collapsed borders.
  Integer spacing_ = 0;
  std::string out_;
  // Optional rather than a plain string because an empty text is a valid result and must not be
  // worked out again.
  std::optional<std::string> sharedBorderCSS_;
  std::vector<bool> rowHasCells_;
};

}  // namespace

void TZTTableItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                  const TZTRawByteString& Text, const std::string& Path,
                                  const std::string& imgSavePrefix, Integer& imgSaveNo,
                                  platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                                  TZTList* Bullets) {
  // A ZTData that is not a document becomes null here, which PictureLocation allows for. The
  // writer is a temporary that lasts until Write returns, so its references stay valid.
  TTableHTMLWriter(*this, dynamic_cast<TCustomZTData*>(ZTData), ItemNo, Path, imgSavePrefix, imgSaveNo,
                   CurrentFileColor, SaveOptions, UseCSS, Bullets)
      .Write(Stream);
}

}  // namespace zt
