// Shared by the PDF writer's tests (unit and peer): engines that write into memory under a
// fixed clock, makers of page items, and a small reader of the written file that finds objects
// through the file's own cross-reference table, inflates content streams and checks that "q"
// and "Q" balance. Header only, so that both test programs use the same code.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/core/support/flate_filter.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/streams.h"

namespace ox_pdf_test {

using namespace ox;

// 2024-03-15 14:30:05 local time, `offsetMinutes` east of UTC.
inline platform::TSystemTimeParts FixedTime(int offsetMinutes = 60) {
  platform::TSystemTimeParts parts;
  parts.year = 2024;
  parts.month = 3;
  parts.day = 15;
  parts.hour = 14;
  parts.minute = 30;
  parts.second = 5;
  parts.utcOffsetMinutes = offsetMinutes;
  return parts;
}

// Installs a clock that always answers `parts`, for its lifetime.
class FixedClock {
 public:
  explicit FixedClock(platform::TSystemTimeParts parts = FixedTime())
      : previous_(platform::SetClockHooks({[parts] { return parts; }, nullptr, nullptr})) {}
  ~FixedClock() { platform::SetClockHooks(previous_); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

 private:
  platform::ClockHooks previous_;
};

// A PDF engine writing into memory: Letter pages (816 x 1056 pixels, 612 x 792 points),
// lengths in pixels, no dialog, no shell. Engine is the class written (the test class itself
// for the drawing callback), Base the engine class it derives from.
template <typename Engine, typename Base>
class MemoryPDFEngine : public Base {
 public:
  MemoryPDFEngine() {
    this->Preferences().SetShowSetupDialog(false);
    this->Preferences().SetOpenAfterCreate(false);
    this->Preferences().SetOutputToUserStream(true);
    this->SetUserStream(&output_);
    this->SetMeasurementUnit(muPixels);
    this->Page().SetPaperSize(ToxPaperSize::Custom);
    this->Page().SetWidth(816);
    this->Page().SetHeight(1056);
  }

  // BeginDoc, the drawing, EndDoc; the bytes written. Every file written so is checked (see
  // ExpectSoundFile) and, when ZT_PDF_TEST_OUTPUT names a folder, saved there for the outside
  // programs of the peer tests (unless it needs a password to open).
  std::string Write(const std::function<void(Engine&)>& draw);

  void Add(std::shared_ptr<ToxDocumentItem> item) { this->AddDocumentItem(std::move(item)); }

 private:
  platform::TMemoryStream output_;
};

// The writer alone.
class TestPDFEngine : public MemoryPDFEngine<TestPDFEngine, ToxCustomPDFEngine> {
 public:
  // A fax "encoder" for the tests of the fax formats: the bitmap's size as text.
  bool fakeFax = false;

  using ToxCustomPDFEngine::GetHatchPattern;
  using ToxCustomPDFEngine::GetLineStyle;
  using ToxCustomPDFEngine::GetPaintOperator;

 protected:
  std::optional<std::string> EncodeCCITTImage(const platform::TBitmap& Bitmap, ToxOutputImageFormat Format) override {
    if (!fakeFax) return std::nullopt;
    return "fax " + std::to_string(Bitmap.Width()) + "x" + std::to_string(Bitmap.Height()) + " bpp " +
           std::to_string(Bitmap.PixelFormat() == platform::pf1bit ? 1 : 0);
  }
  bool HasCCITTEncoder() const override { return fakeFax; }
};

// The engine applications place, with its action texts open to the tests.
class TestExPDFEngine : public MemoryPDFEngine<TestExPDFEngine, ToxPDFEngine> {
 public:
  using ToxExPDFEngine::AnnotationActionText;
  using ToxExPDFEngine::PageActionText;

  // Runs when the document ends, after every page has been written.
  std::function<void(TestExPDFEngine&)> atDocumentEnd;

 protected:
  void FinishDocument() override {
    if (atDocumentEnd) atDocumentEnd(*this);
    ToxPDFEngine::FinishDocument();
  }
};

// ---- items ----

// Pens, brushes and pictures cannot be copied: the makers hand out owned objects.
inline std::unique_ptr<platform::TPen> MakePen(platform::TColor color = platform::clBlack, Integer width = 1,
                                               platform::TPenStyle style = platform::psSolid) {
  auto pen = std::make_unique<platform::TPen>();
  pen->SetColor(color);
  pen->SetWidth(width);
  pen->SetStyle(style);
  return pen;
}

inline std::shared_ptr<ToxShapeItem> MakeShape(ToxShapeType type, const ToxPoints& points,
                                               const platform::TPen& pen = *MakePen(),
                                               const platform::TBrush* brush = nullptr) {
  auto item = std::make_shared<ToxShapeItem>(brush != nullptr, type);
  item->SetPoints(points);
  item->Pen.Assign(pen);
  if (brush) item->Brush->Assign(*brush);
  return item;
}

inline std::unique_ptr<platform::TBrush> MakeBrush(platform::TColor color,
                                                   platform::TBrushStyle style = platform::bsSolid) {
  auto brush = std::make_unique<platform::TBrush>();
  brush->SetColor(color);
  brush->SetStyle(style);
  return brush;
}

inline std::shared_ptr<ToxPathItem> MakePath(ToxPathOperation op, std::uint32_t mode = 0) {
  auto item = std::make_shared<ToxPathItem>();
  item->PathOperation = op;
  item->Mode = mode;
  return item;
}

inline std::shared_ptr<ToxClipItem> MakeClip(std::uint32_t mode, const std::vector<platform::TRect>& rects,
                                             bool restore = false) {
  auto item = std::make_shared<ToxClipItem>();
  item->Mode = mode;
  item->Restore = restore;
  item->ClipRects = rects;
  return item;
}

inline std::shared_ptr<ToxImageItem> MakeImage(Integer index, double x, double y, double w, double h,
                                               ToxOutputImageFormat format = ifBMP) {
  auto item = std::make_shared<ToxImageItem>(ToxRect{x, y, x + w, y + h});
  item->IndexNo = index;
  item->Settings.SetOutputImageFormat(format);
  return item;
}

inline std::shared_ptr<ToxTextItem> MakeText(const UnicodeString& text, double x, double y, Integer size = 12) {
  auto item = std::make_shared<ToxTextItem>();
  item->Lines.Add(text);
  item->X = x;
  item->Y = y;
  item->Font.SetName("Arial");
  item->Font.SetSize(size);
  return item;
}

// A bitmap of one colour with a black left half (so orientation shows).
inline std::unique_ptr<platform::TBitmap> MakePicture(Integer w, Integer h, platform::TColor color) {
  auto bitmap = std::make_unique<platform::TBitmap>(w, h, platform::pf24bit);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) bitmap->SetPixel(x, y, x < w / 2 ? platform::clBlack : color);
  bitmap->Modified();
  return bitmap;
}

// An action of class Action set up by `set`.
template <typename Action>
std::unique_ptr<Action> MakeAction(const std::function<void(Action&)>& set = nullptr) {
  auto action = std::make_unique<Action>();
  if (set) set(*action);
  return action;
}

inline std::unique_ptr<ToxPageEventAction> MakePageEvent(Integer pageNo, std::unique_ptr<ToxAnnotAction> open,
                                                         std::unique_ptr<ToxAnnotAction> close = nullptr) {
  auto event = std::make_unique<ToxPageEventAction>();
  event->PageNo = pageNo;
  event->OpenAction = std::move(open);
  event->CloseAction = std::move(close);
  return event;
}

// ---- reading the written file ----

class PdfFile {
 public:
  explicit PdfFile(std::string bytes) : bytes_(std::move(bytes)) {
    const std::size_t start = bytes_.rfind("startxref\r\n");
    if (start == std::string::npos) return;
    startXRef_ = std::stoll(bytes_.substr(start + 11));
    std::size_t pos = static_cast<std::size_t>(startXRef_);
    if (bytes_.compare(pos, 6, "xref\r\n") != 0) return;
    pos += 6;
    const std::size_t lineEnd = bytes_.find("\r\n", pos);
    const std::string header = bytes_.substr(pos, lineEnd - pos);
    count_ = std::stoi(header.substr(header.find(' ') + 1));
    entriesStart_ = lineEnd + 2;
    for (int n = 0; n < count_; ++n) {
      const std::string entry = bytes_.substr(entriesStart_ + static_cast<std::size_t>(n) * 20, 20);
      entries_.push_back(entry);
      if (entry.size() == 20 && entry[17] == 'n') offsets_[n] = std::stoll(entry.substr(0, 10));
    }
  }

  const std::string& Bytes() const { return bytes_; }
  long long StartXRef() const { return startXRef_; }
  int XRefCount() const { return count_; }
  const std::vector<std::string>& XRefEntries() const { return entries_; }
  bool HasObject(int n) const { return offsets_.count(n) != 0; }

  // "N 0 obj" up to its "endobj" (streams included); empty when the table has no such object or
  // the offset does not lead to its header.
  std::string Object(int n) const {
    const auto it = offsets_.find(n);
    if (it == offsets_.end()) return {};
    const auto pos = static_cast<std::size_t>(it->second);
    const std::string header = std::to_string(n) + " 0 obj\r\n";
    if (bytes_.compare(pos, header.size(), header) != 0) return {};
    const std::size_t end = bytes_.find("endobj", pos);
    return bytes_.substr(pos, end - pos);
  }
  // The object without its header line.
  std::string Body(int n) const {
    const std::string text = Object(n);
    const std::size_t eol = text.find("\r\n");
    return eol == std::string::npos ? std::string() : text.substr(eol + 2);
  }
  // The raw bytes between "stream" CR LF and CR LF "endstream".
  std::string StreamData(int n) const {
    const std::string text = Object(n);
    const std::size_t start = text.find("stream\r\n");
    const std::size_t end = text.rfind("\r\nendstream");
    if (start == std::string::npos || end == std::string::npos) return {};
    return text.substr(start + 8, end - start - 8);
  }
  // The number after `key` in object n's body ("/Contents " -> 7).
  int RefAfter(int n, const std::string& key) const {
    const std::string body = Body(n);
    const std::size_t at = body.find(key);
    return at == std::string::npos ? -1 : std::stoi(body.substr(at + key.size()));
  }
  // The page objects in the order of the page tree's kids.
  std::vector<int> Pages() const {
    std::vector<int> pages;
    const std::string body = Body(2);
    std::size_t at = body.find("/Kids [");
    if (at == std::string::npos) return pages;
    at += 7;
    while (at < body.size() && body[at] != ']') {
      if (body[at] == ' ') {
        ++at;
        continue;
      }
      pages.push_back(std::stoi(body.substr(at)));
      at = body.find(" R", at) + 2;
    }
    return pages;
  }
  // The inflated content stream of the page object `page`.
  std::string Content(int page) const {
    return ToxFlateFilter().Decode(StreamData(RefAfter(page, "/Contents ")));
  }
  std::string PageContent(std::size_t index) const { return Content(Pages().at(index)); }

 private:
  std::string bytes_;
  long long startXRef_ = -1;
  int count_ = 0;
  std::size_t entriesStart_ = 0;
  std::vector<std::string> entries_;
  std::map<int, long long> offsets_;
};

// The depth of "q" nesting after each operator, or -1 as soon as a "Q" has no "q" to close;
// the final depth otherwise (0 when they balance). Operators are the words between white space
// (text strings of the tests hold no "q" of their own).
inline int QDepth(const std::string& content) {
  int depth = 0;
  std::size_t i = 0;
  while (i < content.size()) {
    while (i < content.size() && std::isspace(static_cast<unsigned char>(content[i]))) ++i;
    std::size_t j = i;
    while (j < content.size() && !std::isspace(static_cast<unsigned char>(content[j]))) ++j;
    const std::string word = content.substr(i, j - i);
    if (word == "q") ++depth;
    if (word == "Q" && --depth < 0) return -1;
    i = j;
  }
  return depth;
}

// Every page of the file balances "q" and "Q", and every number in the table has its object.
// Encrypted content is not read.
inline void ExpectSoundFile(const PdfFile& file) {
  ASSERT_GT(file.XRefCount(), 0) << "no cross-reference table";
  for (int n = 1; n < file.XRefCount(); ++n) EXPECT_TRUE(file.HasObject(n) && !file.Object(n).empty()) << "object " << n;
  if (file.Bytes().find("/Encrypt ") != std::string::npos) return;
  const std::vector<int> pages = file.Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(QDepth(file.Content(pages[i])), 0) << "page " << i + 1 << "\n" << file.Content(pages[i]);
}

// Saves the file as <folder>/<test suite>.<test>.<n>.pdf when ZT_PDF_TEST_OUTPUT is set.
inline void SaveForPeers(const std::string& bytes) {
  const char* folder = std::getenv("ZT_PDF_TEST_OUTPUT");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!folder || !*folder || !test) return;
  static std::map<std::string, int> counts;
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  const std::string path = std::string(folder) + "/" + name + "." + std::to_string(++counts[name]) + ".pdf";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename Engine, typename Base>
std::string MemoryPDFEngine<Engine, Base>::Write(const std::function<void(Engine&)>& draw) {
  output_.Clear();
  this->BeginDoc();
  draw(static_cast<Engine&>(*this));
  this->EndDoc();
  std::string bytes(static_cast<const char*>(output_.Memory()), static_cast<std::size_t>(output_.Size()));
  if (!bytes.empty()) {
    ExpectSoundFile(PdfFile(bytes));
    // A file that needs a password has peer checks of its own.
    if (!this->Encryption().Enabled || this->Encryption().UserPassword.empty()) SaveForPeers(bytes);
  }
  return bytes;
}

}  // namespace ox_pdf_test
