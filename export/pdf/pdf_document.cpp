// The file as a whole: the header and the creation date when the document starts, a page's
// objects when it ends, and the shared objects, the cross-reference table and the trailer when
// the document ends.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "export/core/settings/doc_settings.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/pdf_engine.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

// The text without leading and trailing characters up to the blank.
bool IsBlankText(const UnicodeString& text) {
  // Every character up to U+0020 counts as blank, tabs and line ends included, and so does an
  // empty text. A no-break space (U+00A0) lies above it and makes the text count as filled.
  for (const char16_t c : text)
    if (c > u' ') return false;
  return true;
}

// Page content at the default compression: the best one saves under 1 % of a text document's
// content streams for about 60 % more compression time.
std::string Deflate(const std::string& bytes) { return ToxFlateFilter().Encode(bytes, clDefault); }

}  // namespace

std::string ToxCustomPDFEngine::CreationDate() const {
  // The zone is the clock's own offset at this moment, daylight saving included.
  const platform::TSystemTimeParts now = platform::NowParts();
  const int offset = now.utcOffsetMinutes;
  // The sign is split off first, since dividing a negative offset would put a minus into both
  // parts. An offset of -330 minutes gives 330 / 60 = 5 and 330 % 60 = 30, written as -05'30'.
  const int magnitude = std::abs(offset);
  char text[64];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", now.year, now.month, now.day, now.hour,
                now.minute, now.second, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

// Clears what an earlier document may have left, then opens the output and writes the header. The
// output has to be chosen before WriteBytes is first called.
void ToxCustomPDFEngine::StartDocument() {
  ToxCustomPlainSheetEngine::StartDocument();
  thumbnailList_.clear();
  thumbnailReuseList_.clear();
  outputBytes_ = 0;
  // The application's stream is only borrowed; a file made here belongs to ownedOutput_, and
  // outputStream_ merely points to it.
  if (Preferences().OutputToUserStream()) {
    if (!UserStream()) throw EFileCreateError();
    outputStream_ = UserStream();
  } else {
    ownedOutput_ = CreateOutputFile(FileName() + "." + OutputExtension());
    outputStream_ = ownedOutput_.get();
  }
  xref_.Reset();
  pageList_.clear();
  contentStream_.clear();
  imageStream_.clear();
  imageXRefList_.clear();
  fontTable_.clear();
  patterns_.clear();
  imageSettings_.clear();
  imageSettings_.resize(1);
  bgImageObj_ = -1;
  outlines_ = 0;
  // Fixed once for the whole document: the encryption handler below is built from it and the
  // information dictionary repeats it, so it must be set before both.
  creationTime_ = CreationDate();
  cryptHandler_.reset();
  encryptionObjNo_ = 0;
  if (encryption_.Enabled)
    cryptHandler_ = std::make_unique<ToxPDFEncryption>(FileName() + FileExtension(), creationTime_, encryption_);
  // The bytes of the second line are all above 127, which tells programs that pass the file on to
  // treat it as binary.
  WriteBytes("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n");
  // Keyed by the upper-case name, so that a font can be found whatever the case it is asked for
  // in.
  for (const UnicodeString& name : SystemFontList()) sysFonts_.emplace(platform::UpperCaseW(name), name);
}

void ToxCustomPDFEngine::StartPage() {
  ToxCustomPlainSheetEngine::StartPage();
  pathStatus_ = psNoPath;
  path_.clear();
  firstPoint_ = true;
  isPathClosed_ = false;
  isClipState_ = false;
  isClipPath_ = false;
  clipDepth_ = 0;
  imageXRefList_.clear();
  imageStream_.clear();
  contentStream_.clear();

  const double P = ScreenPixelsPerInch;
  // Opens a graphics state that lasts to the end of the page, where FinishPage appends the
  // matching Q. The matrix undoes the scaling in PixelToPointX and PixelToPointY: at twice the
  // screen resolution they double a value and this halves it.
  AppendContent("q " + FormatNumber(P / InputXRes()) + " 0 0 " + FormatNumber(P / InputYRes()) + " 0 0 cm\r\n");

  ToxPageInfo info;
  info.ObjNo = GetNextObjNo();
  if (const ToxPageSettings* settings = CurrentPageSettings()) {
    info.Width = settings->PixelWidth() * pixelToPointMultiplier_;
    info.Height = settings->PixelHeight() * pixelToPointMultiplier_;
  }
  // Pages count from 1, entries from 0. If page 3 is the first to be rendered, the list grows to
  // three entries and the first two stay empty; FinishDocument passes over those.
  const auto index = static_cast<std::size_t>(CurrentPage() - 1);
  if (pageList_.size() <= index) pageList_.resize(index + 1);
  pageList_[index] = info;

  contentsObjNo_ = GetNextObjNo();
  annots_.clear();
  // The stream's length has an object of its own, because it is known only after compression, when
  // the stream's dictionary is already written.
  lengthObjNo_ = GetNextObjNo();
  // Last, as it reads the page's entry stored above and its output must follow the opening matrix.
  DrawPageBackground();
}

std::string ToxCustomPDFEngine::GetPageDictionary(Integer ObjNo) {
  const ToxPageInfo& page = *PageInfo(CurrentPage());
  std::string text = "/Type/Page/Parent " + GetObjRef(kPagesObjNo) + "/MediaBox [0 0 " + FormatNumber(page.Width) + " " +
                     FormatNumber(page.Height) + "]/Resources " + GetObjRef(kResourcesObjNo) + "/Contents " +
                     GetObjRef(contentsObjNo_);
  // Blanks at both ends are cut off, so a list of nothing but blanks leaves out /Annots
  // altogether.
  std::string annots = annots_;
  while (!annots.empty() && annots.front() == ' ') annots.erase(0, 1);
  while (!annots.empty() && annots.back() == ' ') annots.pop_back();
  if (!annots.empty()) text += "/Annots [" + annots + "]";
  const ToxPresentationMode& presentation = viewerPreferences_.PresentationMode();
  text += viewerPreferences_.GetTransitionEffectAndDuration(presentation.Duration, presentation.TransitionEffect);
  for (const auto& [pageNo, thumbnail] : thumbnailList_)
    if (pageNo == CurrentPage() && thumbnail->ObjNo != 0) text += "/Thumb " + GetObjRef(thumbnail->ObjNo);
  return text;
}

// Writes the page dictionary and the head of the content stream, then leaves compression to the
// worker while the next page is drawn. The stream's bytes are still owed to the file, so nothing
// else may be written before CompletePageEnd has supplied them.
void ToxCustomPDFEngine::FinishPage() {
  // Has to come before the final Q below, so that the clip states are closed inside the page's own
  // state. The thumbnail is numbered next because the page dictionary refers to it.
  CloseClipStates();
  NumberThumbnail(CurrentPage());
  const ToxPageInfo& page = *PageInfo(CurrentPage());
  WriteObject(GetPageDictionary(page.ObjNo) + "\r\n", page.ObjNo, true);

  WriteObject("/Length " + GetObjRef(lengthObjNo_) + "/Filter /FlateDecode\r\n", contentsObjNo_, false);
  AppendContent("\r\nQ\r\n");

  // The worker is free: writing above completed the page before.
  pageEnd_ = TPageEnd{contentsObjNo_, lengthObjNo_, std::move(imageStream_), std::move(imageXRefList_)};
  imageStream_.clear();
  imageXRefList_.clear();
  // The two buffers take turns, so that neither is made anew for each page.
  deflating_.swap(contentStream_);
  contentStream_.clear();
  if (!pageWorker_) pageWorker_ = std::make_unique<ToxSerialWorker>();
  // Until Wait returns, deflating_ and deflated_ belong to the worker; drawing goes on in
  // contentStream_, which is now the other buffer.
  pageWorker_->Start([this] { deflated_ = Deflate(deflating_); });
  ToxCustomPlainSheetEngine::FinishPage();
}

// Pays the debt left by FinishPage in a fixed order: the compressed content, its length, then the
// page's images. Without a page waiting it does nothing.
void ToxCustomPDFEngine::CompletePageEnd() {
  if (!pageEnd_) return;
  // Taken first: the writes below come back through WriteBytes.
  const TPageEnd end = std::move(*pageEnd_);
  pageEnd_.reset();
  // A failure of the compression comes out here, not in FinishPage where the work was started.
  pageWorker_->Wait();
  // Read before the move below, which leaves the string's contents unspecified.
  const std::size_t length = deflated_.size();
  WriteStreamData(std::move(deflated_), end.contentsObjNo);
  deflated_.clear();
  WriteObject(std::to_string(length), end.lengthObjNo, true);
  // Image offsets were counted from the start of imageStream, so the bytes already written are
  // added: offset 120 at an output size of 5000 becomes 5120. All entries must be made before the
  // images are written, as that changes OutputSize.
  for (const auto& [offset, number] : end.imageXRefList) AddXRefEntry(offset + OutputSize(), number);
  if (!end.imageStream.empty()) WriteBytes(end.imageStream);
}

// Gives up a page end instead of writing it. The worker still has to be waited for, as it may be
// using the two buffers that are cleared afterwards.
void ToxCustomPDFEngine::DropPageEnd() {
  pageEnd_.reset();
  if (!pageWorker_) return;
  try {
    pageWorker_->Wait();
  } catch (const std::exception&) {
    // The page is not written, so neither is its failure.
  }
  pageWorker_.reset();
  deflating_.clear();
  deflated_.clear();
}

// One dictionary serves every page, so it is built after the last one, when all fonts, images and
// patterns are known. The objects it refers to need only a number yet, not a body.
std::string ToxCustomPDFEngine::ResourcesDictionary() {
  std::string text;
  if (!patterns_.empty()) {
    text += "/ColorSpace <</CSP [/Pattern /DeviceRGB]>>\r\n/Pattern <<";
    for (const auto& [name, number] : patterns_) text += "/" + name + " " + GetObjRef(number);
    text += ">>\r\n";
  }
  // A font's name is its position in fontTable_, F0 for the first, so entries must not be moved or
  // removed once content has used them.
  std::string fonts;
  for (std::size_t i = 0; i < fontTable_.size(); ++i)
    fonts += "/F" + std::to_string(i) + " " + GetObjRef(fontTable_[i]->FontInfo().FfiFontObjRef) + " ";
  if (!fonts.empty()) text += "/Font <<" + fonts + ">>\r\n";
  text += "/ProcSet " + GetObjRef(kProcSetObjNo);
  text += "/XObject <<";
  for (std::size_t i = 0; i < imageSettings_.size(); ++i)
    for (std::size_t j = 0; j < imageSettings_[i].size(); ++j)
      text += "/" + ImageName(static_cast<Integer>(i), j) + " " + GetObjRef(imageSettings_[i][j]->ObjNo);
  if (bgImageObj_ != -1) text += " /Img0 " + GetObjRef(bgImageObj_);
  return text + " >>\r\n";
}

std::string ToxCustomPDFEngine::InformationDictionary() {
  // Both dates are the time the document started. The strings are encrypted under kInfoObjNo, so
  // the text is valid only when written as that object.
  const std::string date = BinToHexStr(EncryptObjectString(creationTime_, kInfoObjNo, 0));
  std::string text = "/CreationDate <" + date + ">/ModDate <" + date + ">/Producer <" +
                     EncodeTextString(u"Pelloric Ombrexa V3.0.4.286", kInfoObjNo, 0) + ">";
  const ToxDocInfo& info = DocInfo();
  const std::pair<const char*, const UnicodeString*> entries[] = {{"/Author <", &info.Author()},
                                                                   {"/Keywords <", &info.Keywords()},
                                                                   {"/Creator <", &info.Creator()},
                                                                   {"/Title <", &info.Title()},
                                                                   {"/Subject <", &info.Subject()}};
  for (const auto& [key, value] : entries)
    if (!IsBlankText(*value)) text += key + EncodeTextString(*value, kInfoObjNo, 0) + ">";
  return text + "\r\n";
}

std::string ToxCustomPDFEngine::GetTrailerDictionary() {
  // /Size is one more than the highest number, because object 0 counts too: a last number of 57
  // gives 58. No object may be numbered after this.
  std::string text = "/Root " + GetObjRef(kCatalogObjNo) + "/Info " + GetObjRef(kInfoObjNo) + "/Size " +
                     std::to_string(xref_.LastObjNo() + 1);
  if (cryptHandler_ && encryptionObjNo_ != 0) {
    // Encryption needs the file's identifier; both halves are the same, as the file has just been
    // made.
    const std::string id = BinToHexStr(cryptHandler_->FileID());
    text += "/ID [<" + id + "><" + id + ">]/Encrypt " + GetObjRef(encryptionObjNo_);
  }
  return text;
}

void ToxCustomPDFEngine::FinishDocument() {
  ToxCustomPlainSheetEngine::FinishDocument();
  // An abandoned document may end before it started writing.
  if (!outputStream_) {
    FreeDocumentState();
    return;
  }
  // The last page's content is still owed at this point and has to go out before any shared
  // object.
  CompletePageEnd();
  sysFonts_.clear();
  fontNameFacts_.clear();
  WriteObject(GetCatalogDictionary() + "\r\n", kCatalogObjNo, true);
  WriteThumbnails();
  if (!TOCItems().empty()) WriteOutlines();
  thumbnailList_.clear();
  thumbnailReuseList_.clear();

  std::string kids;
  Integer count = 0;
  for (const auto& page : pageList_) {
    // Pages that were never rendered have an empty entry; leaving them out keeps /Count equal to
    // the number of /Kids.
    if (!page) continue;
    kids += (count ? " " : "") + GetObjRef(page->ObjNo);
    ++count;
  }
  WriteObject("/Type/Pages/Count " + std::to_string(count) + "/Kids [" + kids + "]\r\n", kPagesObjNo, true);

  // The background pattern exists only when its picture was written (some page was rendered).
  if (bgImageObj_ != -1) patterns_.emplace_back("PI", GetNextObjNo());
  // Comes after the line above, so that PI is listed among the patterns, and before WritePatterns
  // and WriteFonts, whose objects it names by number.
  WriteObject(ResourcesDictionary(), kResourcesObjNo, true);
  std::string procSet = "[/PDF";
  if (ItemsToRender().Contains(irText)) procSet += " /Text";
  if (ItemsToRender().Contains(irImage)) procSet += " /ImageC";
  WriteObject(procSet + "]", kProcSetObjNo, true);
  WritePatterns();
  WriteFonts();
  WriteEncryptionDictionary();
  WriteObject(InformationDictionary(), kInfoObjNo, true);

  // Taken after the last object and just before the table, since startxref must give the byte
  // where the table begins.
  const Int64 xrefOffset = OutputSize();
  WriteBytes(xref_.XRefSection());
  WriteBytes("trailer\r\n<<\r\n" + GetTrailerDictionary() + "\r\n>>\r\nstartxref\r\n" + std::to_string(xrefOffset) +
             "\r\n%%EOF");
  FreeDocumentState();
}

void ToxCustomPDFEngine::FreeDocumentState() {
  // First, because the worker may still be reading a buffer; after this no other thread touches
  // the state cleared below.
  DropPageEnd();
  patterns_.clear();
  fontTable_.clear();
  measuringFonts_.clear();
  lastMeasuringFont_ = nullptr;
  imageXRefList_.clear();
  imageSettings_.clear();
  pageList_.clear();
  imageStream_.clear();
  contentStream_.clear();
  thumbnailList_.clear();
  thumbnailReuseList_.clear();
  sysFonts_.clear();
  fontNameFacts_.clear();
  // Releases the file made here, while an application's stream is only let go of. The null
  // outputStream_ is what FinishDocument tests to see whether writing ever began.
  ownedOutput_.reset();
  outputStream_ = nullptr;
  cryptHandler_.reset();
}

}  // namespace ox
