// The drawing objects of the Excel workbook: shapes, text boxes and pictures as OBJ records
// anchored to cells, picture data in IMDATA and CONTINUE records.
#include <algorithm>
#include <cmath>

#include "export/core/support/image_support.h"
#include "export/core/support/screen_values.h"
#include "export/formats/sheets/excel_objects.h"
#include "export/formats/sheets/sheet_bytes.h"
#include "platform/metafile/wmf_from_emf.h"
#include "platform/rtl/sysutils.h"

namespace ox {
using namespace sheet_bytes;

namespace {

constexpr unsigned kRow = 0x0208;
// ROW option: the height does not follow the row's fonts (readers keep it).
constexpr unsigned kRowHeightSetByHand = 0x0040;
constexpr unsigned kObj = 0x005D, kCoordList = 0x00A9, kImData = 0x007F, kContinue = 0x003C;
constexpr unsigned kObjLine = 1, kObjRectangle = 2, kObjOval = 3, kObjText = 6, kObjPicture = 8, kObjPolygon = 9;
// Picture data formats of IMDATA (and the clipboard format of the picture object).
constexpr unsigned kImageMetafile = 2, kImageBitmap = 9;
// The longest body a record may have, and the picture data an IMDATA or CONTINUE record carries.
constexpr std::size_t kMaxRecordBody = 2080, kPictureChunk = 2068;
constexpr std::size_t kPlaceableWmfHeader = 22;
constexpr std::uint32_t kWhite = 0xFFFFFF;

unsigned PenByte(double value) { return static_cast<unsigned>(std::clamp<double>(value, 0, 255)); }

// What Excel calls an object of the type, before its identifier ("Picture 3"); null for the
// types that go unnamed (lines, text boxes).
const char* ObjectKindName(unsigned Type) {
  switch (Type) {
    case kObjRectangle: return "Rectangle";
    case kObjOval: return "Oval";
    case kObjPolygon: return "Drawing";
    case kObjPicture: return "Picture";
    default: return nullptr;
  }
}

// The name as it ends an OBJ record: its length, its bytes, and a zero byte when that leaves
// the record at an odd length (the object's own fields end on a word boundary).
void PutObjectName(std::string& Body, const std::string& Name) {
  if (Name.empty()) return;
  PutByte(Body, static_cast<unsigned>(Name.size()));
  Body += Name;
  if (Body.size() % 2 != 0) PutByte(Body, 0);
}

// The placeable header dropped: the Windows metafile bits, or nothing when the metafile cannot
// be converted.
std::string WindowsMetafileBits(const platform::TEnhMetaFile& Emf) {
  const std::optional<std::vector<platform::Byte>> wmf = platform::EmfToPlaceableWmf(Emf.Bytes(), 0);
  if (!wmf || wmf->size() <= kPlaceableWmfHeader) return {};
  return std::string(wmf->begin() + kPlaceableWmfHeader, wmf->end());
}

// A core header and 24-bit rows, bottom row first, each padded to four bytes.
std::string DeviceIndependentBits(const platform::TBitmap& Bitmap) {
  platform::TBitmap copy;
  copy.Assign(Bitmap);
  copy.SetPixelFormat(platform::pf24bit);
  std::string data;
  PutLong(data, 12);
  PutWord(data, static_cast<unsigned>(copy.Width()));
  PutWord(data, static_cast<unsigned>(copy.Height()));
  PutWord(data, 1);
  PutWord(data, 24);
  const auto rowBytes = static_cast<std::size_t>(copy.Width()) * 3;
  const std::size_t padding = (4 - rowBytes % 4) % 4;
  data.reserve(data.size() + (rowBytes + padding) * static_cast<std::size_t>(copy.Height()));
  for (Integer y = copy.Height() - 1; y >= 0; --y) {
    const platform::Byte* row = copy.ScanLine(y);  // blue, green, red
    data.append(reinterpret_cast<const char*>(row), rowBytes);
    data.append(padding, '\0');
  }
  return data;
}

}  // namespace

const char* const ToxExExcelEngine::UnsupportedImageFormatMessage =
    "The Excel Engine supports only  BMP and Metafile image formats";

bool ToxExExcelEngine::IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) {
  if (ImageFormat == ifBMP || ImageFormat == ifMetafile) return true;
  ErrorMessage = UnsupportedImageFormatMessage;
  return false;
}

// ---- row heights ----

void ToxExExcelEngine::SortTextItems(ToxTextItemList& List) {
  ToxCustomExcelEngine::SortTextItems(List);
  if (rowHeightsSheet_ != sheetCount_) {
    rowHeights_.clear();
    rowHeightsSheet_ = sheetCount_;
  }
  platform::TSize size;
  for (const auto& item : List) {
    const auto* cell = dynamic_cast<const ToxFmTextItem*>(item.get());
    if (!cell || cell->RowNo < 0) continue;
    const auto row = static_cast<std::size_t>(cell->RowNo + lastPageHeight_);
    if (row >= static_cast<std::size_t>(kMaxRows)) continue;
    if (row >= rowHeights_.size()) rowHeights_.resize(row + 1, defaultCellHeight_);
    TextExtent(UnicodeString(u"W"), item->Font, size);
    rowHeights_[row] = std::max<double>(rowHeights_[row], size.cy);
  }
}

double ToxExExcelEngine::RowHeight(Integer Row) const {
  const Integer row = Row + lastPageHeight_;
  if (rowHeightsSheet_ == sheetCount_ && row >= 0 && static_cast<std::size_t>(row) < rowHeights_.size())
    return rowHeights_[static_cast<std::size_t>(row)];
  return defaultCellHeight_;
}

void ToxExExcelEngine::WriteRowHeights(std::string& Sheet, Integer SheetNo) {
  // The heights gathered while the worksheet was filled, before its number was given.
  if (rowHeightsSheet_ + 1 != SheetNo) return;
  const double twipsPerPixel = 1440.0 / ScreenPixelsPerInch;
  for (std::size_t row = 0; row < rowHeights_.size(); ++row) {
    if (rowHeights_[row] <= defaultCellHeight_) continue;
    std::string body;
    PutWord(body, static_cast<unsigned>(row));
    PutWord(body, 0);  // the columns of its cells: not kept
    PutWord(body, 0);
    PutWord(body, static_cast<unsigned>(std::min<Int64>(platform::Round(rowHeights_[row] * twipsPerPixel), 0x7FFF)));
    PutWord(body, 0);
    PutWord(body, 0);
    PutWord(body, kRowHeightSetByHand);
    PutWord(body, 15);  // the default cell format
    PutRecord(Sheet, kRow, body);
  }
}

// ---- anchors ----

Integer ToxExExcelEngine::ColumnWidth(Integer Column) {
  const double scale = Formatting().ScaleX();
  double width = xFactor_ / scale;
  for (const auto& entry : colWidths_)
    if (entry.ColumnNumber == Column) {
      width = xFactor_ * entry.Width / scale / 8.43;
      break;
    }
  // A column of no width cannot hold an offset.
  return std::max<Integer>(static_cast<Integer>(platform::Round(width)), 1);
}

void ToxExExcelEngine::HorizontalAnchor(double X1, double W, ToxObjectAnchor& Anchor) {
  const double x = std::max(X1, 0.0) / xFactor_;
  const Integer left = std::min(static_cast<Integer>(x), kMaxColumns - 1);
  double d = ColumnWidth(left);
  const double inside = (x - left) * xFactor_;
  Anchor.ColL = left;
  Anchor.DxL = std::min<Integer>(static_cast<Integer>(inside / d * 1024), 1024);
  double rest = inside + std::max(W, 0.0);
  Anchor.ColR = left;
  Anchor.DxR = 0;
  while (rest > 0) {
    if (rest <= d || Anchor.ColR == kMaxColumns - 1) {
      Anchor.DxR = std::min<Integer>(static_cast<Integer>(platform::Round(rest / d * 1024)), 1024);
      break;
    }
    ++Anchor.ColR;
    rest -= d;
    d = ColumnWidth(Anchor.ColR);
  }
}

void ToxExExcelEngine::VerticalAnchor(double Y1, double H, ToxObjectAnchor& Anchor) {
  const double y = std::max(Y1, 0.0) / yFactor_;
  const Integer top = std::min(static_cast<Integer>(y), kMaxRows - 1);
  const double h = RowHeight(top);
  Anchor.RowT = top;
  Anchor.DyT = std::min<Integer>(static_cast<Integer>((y - top) * yFactor_ / h * 256), 256);
  const double below = std::max(H, 0.0) - h + h * Anchor.DyT / 256;  // the height left below the top row
  if (below < 0) {
    Anchor.RowB = top;
    Anchor.DyB = static_cast<Integer>(platform::Round((h + below) / h * 256));
  } else {
    // Rows of known height first, then rows of the default height.
    double passed = 0;
    Integer k = top + 1;
    bool found = false;
    for (; k + lastPageHeight_ < static_cast<Integer>(rowHeights_.size()) && rowHeightsSheet_ == sheetCount_; ++k) {
      const double l = RowHeight(k);
      if (below < passed + l) {
        Anchor.RowB = k;
        Anchor.DyB = static_cast<Integer>((below - passed) / l * 256);
        found = true;
        break;
      }
      passed += l;
    }
    if (!found) {
      const double g = (below - passed) / defaultCellHeight_;
      Anchor.RowB = k + static_cast<Integer>(std::min(g, static_cast<double>(kMaxRows)));
      Anchor.DyB = static_cast<Integer>((g - std::trunc(g)) * 256);
    }
  }
  // The page's rows make room for the object, so the next page starts below it.
  prevRowNo_ = std::max(prevRowNo_, Anchor.RowB);
}

std::string ToxExExcelEngine::NextObjectName(unsigned Type) const {
  const char* kind = ObjectKindName(Type);
  return kind ? std::string(kind) + " " + std::to_string(objectCount_ + 1) : std::string();
}

std::string ToxExExcelEngine::ObjectHeader(unsigned Type, double X1, double Y1, double X2, double Y2, Integer RowOffset,
                                           const std::string& Name) {
  ToxObjectAnchor a;
  HorizontalAnchor(X1, X2 - X1, a);
  VerticalAnchor(Y1, Y2 - Y1, a);
  const auto row = [RowOffset](Integer r) { return static_cast<unsigned>(std::clamp<Integer>(r + RowOffset, 0, kMaxRows - 1)); };
  ++objectCount_;
  std::string header;
  PutLong(header, static_cast<std::uint32_t>(objectCount_));
  PutWord(header, Type);
  PutWord(header, static_cast<unsigned>(objectCount_));
  PutWord(header, 0x0604);
  PutWord(header, static_cast<unsigned>(a.ColL));
  PutWord(header, static_cast<unsigned>(a.DxL));
  PutWord(header, row(a.RowT));
  PutWord(header, static_cast<unsigned>(a.DyT));
  PutWord(header, static_cast<unsigned>(a.ColR));
  PutWord(header, static_cast<unsigned>(a.DxR));
  PutWord(header, row(a.RowB));
  PutWord(header, static_cast<unsigned>(a.DyB));
  PutWord(header, 0);  // no macro
  PutWord(header, 0);
  PutWord(header, static_cast<unsigned>(Name.size()));
  PutWord(header, 0);
  return header;
}

// ---- shapes ----

std::string ToxExExcelEngine::FillAndLine(const platform::TBrush* Brush, const platform::TPen& Pen) {
  std::string bytes;
  PutByte(bytes, static_cast<unsigned>(GetColorIndex(static_cast<TColor>(kWhite)) + 8));
  PutByte(bytes, Brush ? static_cast<unsigned>(GetColorIndex(Brush->Color()) + 8) : 0);
  PutByte(bytes, Brush ? BrushPattern(Brush->Style()) : 0);
  PutByte(bytes, 0);
  PutByte(bytes, static_cast<unsigned>(GetColorIndex(Pen.Color()) + 8));
  PutByte(bytes, static_cast<unsigned>(Pen.Style()));
  PutByte(bytes, PenByte(Pen.Width()));
  PutByte(bytes, 0);
  return bytes;
}

void ToxExExcelEngine::WriteShape(unsigned Type, const platform::TPen& Pen, const platform::TBrush* Brush, double X1,
                                  double Y1, double X2, double Y2, unsigned Frame) {
  const std::string name = NextObjectName(Type);
  std::string body =
      ObjectHeader(Type, std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2), lastPageHeight_, name);
  body += FillAndLine(Brush, Pen);
  PutWord(body, Frame);
  PutObjectName(body, name);
  PutRecord(excelStream_, kObj, body);
}

void ToxExExcelEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  std::string body = ObjectHeader(kObjLine, std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2),
                                  lastPageHeight_);
  PutByte(body, static_cast<unsigned>(GetColorIndex(Pen.Color()) + 8));
  PutByte(body, static_cast<unsigned>(Pen.Style()));
  PutByte(body, PenByte(Pen.Width()));
  body.append(3, '\0');
  // The corner the line starts from: top-left, top-right, bottom-right or bottom-left, so that
  // a rising line rises.
  const bool leftStart = X1 <= X2, topStart = Y1 <= Y2;
  PutByte(body, leftStart ? (topStart ? 0 : 3) : (topStart ? 1 : 2));
  body.append(3, '\0');
  PutRecord(excelStream_, kObj, body);
}

void ToxExExcelEngine::RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                       double Y2) {
  WriteShape(kObjRectangle, Pen, Brush, X1, Y1, X2, Y2);
}

void ToxExExcelEngine::RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                       double Y2, double X3, double Y3) {
  const auto radius = static_cast<unsigned>(std::clamp<double>(platform::Round((X3 + Y3) / 2), 0, 0x3FFF));
  WriteShape(kObjRectangle, Pen, Brush, X1, Y1, X2, Y2, 1 + 4 * radius);
}

void ToxExExcelEngine::RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                     double Y2) {
  WriteShape(kObjOval, Pen, Brush, X1, Y1, X2, Y2);
}

void ToxExExcelEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                                     bool IsClosed) {
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max<Integer>(NoPoints, 0)), Points.size());
  // COORDLIST holds at most kMaxRecordBody / 4 points, the closing one included.
  if (count == 0 || count + (IsClosed ? 1 : 0) > kMaxRecordBody / 4) return;
  double minX = Points[0].X, minY = Points[0].Y, maxX = minX, maxY = minY;
  for (std::size_t i = 1; i < count; ++i) {
    minX = std::min(minX, Points[i].X);
    minY = std::min(minY, Points[i].Y);
    maxX = std::max(maxX, Points[i].X);
    maxY = std::max(maxY, Points[i].Y);
  }
  const std::string name = NextObjectName(kObjPolygon);
  std::string body = ObjectHeader(kObjPolygon, minX, minY, maxX, maxY, lastPageHeight_, name);
  body += FillAndLine(IsClosed ? Brush : nullptr, Pen);
  body.append(2, '\0');
  PutWord(body, IsClosed ? 1 : 0);
  body.append(10, '\0');
  const std::size_t n = count + (IsClosed ? 1 : 0);
  PutWord(body, static_cast<unsigned>(n));
  body.append(8, '\0');
  PutObjectName(body, name);
  PutRecord(excelStream_, kObj, body);
  // Readers place each point at its share of the bounding box, in 1/16384.
  std::string coords;
  const auto share = [](double offset, double extent) {
    return extent > 0 ? static_cast<unsigned>(std::clamp<double>(platform::Round(offset / extent * 16384), 0, 16384)) : 0u;
  };
  const auto put = [&](const ToxPoint& p) {
    PutWord(coords, share(p.X - minX, maxX - minX));
    PutWord(coords, share(p.Y - minY, maxY - minY));
  };
  for (std::size_t i = 0; i < count; ++i) put(Points[i]);
  if (IsClosed) put(Points[0]);
  PutRecord(excelStream_, kCoordList, coords);
}

// ---- text boxes ----

void ToxExExcelEngine::RenderTextBoxItem(ToxTextBoxItem& Item) {
  UnicodeString joined;
  for (Integer i = 0; i < Item.Lines.Count(); ++i) joined += TrimCellText(Item.Lines.Get(i));
  // The text and its two formatting runs must fit one record.
  constexpr std::size_t kFixed = 70, kRuns = 16;
  const std::string text = AnsiBytes(ReplaceTextVariables(joined, true), kMaxRecordBody - kFixed - kRuns - 1);
  std::string body = ObjectHeader(kObjText, Item.X, Item.Y, Item.X + Item.BoxWidth, Item.Y + Item.BoxHeight, lastPageHeight_);
  body += FillAndLine(&Item.Brush, Item.Pen);
  body.append(2, '\0');
  PutWord(body, static_cast<unsigned>(text.size()));
  PutWord(body, 0);
  PutWord(body, kRuns);
  body.append(4, '\0');
  unsigned align = 0;
  switch (Item.HAlign) {
    case haLeft: align = 2; break;
    case haRight: align = 6; break;
    case haCenter: align = 4; break;
    case haJustify: align = 14; break;
    default: break;
  }
  switch (Item.VAlign) {
    case vaTop: align += 16; break;
    case vaCenter: align += 32; break;
    case vaBottom: align += 48; break;
    default: break;
  }
  PutWord(body, align);
  body.resize(kFixed, '\0');
  body += text;
  // The formatting runs start on a word boundary.
  if (text.size() % 2 != 0) PutByte(body, 0);
  PutWord(body, 0);
  PutWord(body, static_cast<unsigned>(AddFont(Item.Font) + 5));
  PutLong(body, 0);
  PutWord(body, static_cast<unsigned>(text.size()));
  PutWord(body, 0);
  PutLong(body, 0);
  PutRecord(excelStream_, kObj, body);
}

// ---- pictures ----

void ToxExExcelEngine::WritePicture(std::string& Out, double X1, double Y1, double X2, double Y2,
                                    const platform::TBitmap* Bitmap, const platform::TMetafile* Metafile, bool Background) {
  std::string data;
  unsigned format = kImageBitmap;
  if (Metafile) {
    const auto emf = Metafile->EnhMetaFile();
    if (!emf) return;
    const std::string bits = WindowsMetafileBits(*emf);
    if (bits.empty()) return;
    format = kImageMetafile;
    PutWord(data, 8);  // anisotropic
    PutWord(data, static_cast<unsigned>(std::clamp<long>(emf->Header().rclFrame.right, 0, 0xFFFF)));
    PutWord(data, static_cast<unsigned>(std::clamp<long>(emf->Header().rclFrame.bottom, 0, 0xFFFF)));
    PutWord(data, 0);
    data += bits;
  } else {
    // A core header holds 16-bit sizes.
    if (!Bitmap || Bitmap->Empty() || Bitmap->Width() > 0xFFFF || Bitmap->Height() > 0xFFFF) return;
    data = DeviceIndependentBits(*Bitmap);
  }
  // Readers recognise the worksheet's background by this name.
  const std::string name = Background ? std::string("__BkgndObj") : NextObjectName(kObjPicture);
  std::string body = ObjectHeader(kObjPicture, X1, Y1, X2, Y2, Background ? 0 : lastPageHeight_, name);
  // Fill and line, no frame, the data format, four reserved zero bytes, no picture formula,
  // the picture sized automatically.
  const char fixed[26] = {0x08, 0x09, 0, 0, 0x09, 0, 0, 0, 0, 0, static_cast<char>(format), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  body.append(fixed, sizeof fixed);
  PutObjectName(body, name);
  PutRecord(Out, kObj, body);
  std::string imageData;
  PutWord(imageData, format);
  PutWord(imageData, 1);
  PutLong(imageData, static_cast<std::uint32_t>(data.size()));
  // gnumeric takes a bitmap only from records holding more than its declared size: one zero
  // byte follows it (other readers stop at the declared size).
  if (format == kImageBitmap) PutByte(data, 0);
  const std::size_t first = std::min(data.size(), kPictureChunk);
  imageData.append(data, 0, first);
  PutRecord(Out, kImData, imageData);
  for (std::size_t at = first; at < data.size(); at += kPictureChunk)
    PutRecord(Out, kContinue, std::string_view(data).substr(at, kPictureChunk));
}

void ToxExExcelEngine::RenderImageItem(ToxImageItem& Item) {
  ToxCustomExcelEngine::RenderImageItem(Item);
  const double x2 = Item.X + Item.Width, y2 = Item.Y + Item.Height;
  if (dynamic_cast<platform::TBitmap*>(GetImageResource(Item.IndexNo)) && Item.Settings.OutputImageFormat() == ifBMP) {
    const std::unique_ptr<platform::TBitmap> bitmap = GetImageBitmap(*this, Item);
    WritePicture(excelStream_, Item.X, Item.Y, x2, y2, bitmap.get(), nullptr, false);
  } else {
    const std::unique_ptr<platform::TMetafile> metafile = GetImageMetafile(*this, Item);
    WritePicture(excelStream_, Item.X, Item.Y, x2, y2, nullptr, metafile.get(), false);
  }
}

void ToxExExcelEngine::RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) {
  WritePicture(excelStream_, X, Y, X + Bitmap.Width(), Y + Bitmap.Height(), &Bitmap, nullptr, false);
}

void ToxExExcelEngine::WriteSheetBackground(std::string& Sheet) {
  platform::TGraphic* picture = BackgroundImage().Graphic();
  if (!picture || picture->Empty()) return;
  const Integer width = picture->Width(), height = picture->Height();
  platform::TBitmap bitmap(width, height, platform::pf24bit);
  DrawGraphic(*bitmap.Canvas(), platform::TRect{0, 0, width, height}, *picture);
  WritePicture(Sheet, 0, 0, width, height, &bitmap, nullptr, true);
}

void ToxExExcelEngine::ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) {
  if (!Preferences().MetafileAsImage) {
    ToxCustomExcelEngine::ProcessMetafile(Metafile, X, Y);
    return;
  }
  AddMetafileImageItem(*this, Metafile, X, Y, Preferences().UseImagesAsResources());
}

}  // namespace ox
