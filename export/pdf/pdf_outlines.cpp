// Document navigation: the catalog with the viewer preferences, page thumbnails (one image
// object for pages that show the same picture alike) and the outline tree of the table of
// contents.
#include "export/core/settings/preferences.h"
#include "export/core/support/export_utils.h"
#include "export/pdf/pdf_engine.h"
#include "platform/graphics/canvas.h"

namespace ox {

std::string ToxCustomPDFEngine::GetCatalogDictionary() {
  std::string text = "/Type/Catalog/Pages " + GetObjRef(kPagesObjNo);
  if (!TOCItems().empty()) {
    outlines_ = GetNextObjNo();
    text += "/Outlines " + GetObjRef(outlines_);
  }
  const ToxViewerPreferences& v = viewerPreferences_;
  return text + v.GetViewerPreferences(v.PageMode, v.PageLayout, v.CenterWindow, v.FitWindow, v.HideWindowUI,
                                       v.HideMenuBar, v.HideToolBar, v.NonFullScreenPageMode);
}

void ToxCustomPDFEngine::AddThumbnailImage(const platform::TGraphic& AGraphic, Integer PageNo) {
  if (!IsDocumentStarted()) return;
  const Integer index = StoreImage(AGraphic, Preferences().UseImagesAsResources());
  if (index >= 0) AddThumbnailImage(index, PageNo);
}

void ToxCustomPDFEngine::AddThumbnailImage(Integer Index, Integer PageNo) {
  if (!IsDocumentStarted()) return;
  auto item = std::make_unique<ToxPDFThumbnailItem>();
  item->OutputImageFormat = ImageSettings().OutputImageFormat();
  item->ImagePixelFormat = ImageSettings().ImagePixelFormat;
  item->JPEGQuality = ImageSettings().JPEGQuality();
  item->IndexNo = Index;
  for (auto& [pageNo, queued] : thumbnailList_)
    if (pageNo == PageNo) {
      // Pages rendered as they go keep the first request; others take the last.
      if (!Preferences().ProcessAfterEachPage()) queued = std::move(item);
      return;
    }
  thumbnailList_.emplace_back(PageNo, std::move(item));
}

void ToxCustomPDFEngine::NumberThumbnail(Integer PageNo) {
  ToxPDFThumbnailItem* queued = nullptr;
  for (auto& [pageNo, item] : thumbnailList_)
    if (pageNo == PageNo) queued = item.get();
  if (!queued) return;
  const platform::TGraphic* picture = GetImageResource(queued->IndexNo);
  if (!picture || picture->Empty()) return;  // nothing to show: no thumbnail, no number
  auto description = std::make_unique<ToxPDFThumbnailItem>();
  description->OutputImageFormat = queued->OutputImageFormat;
  description->ImagePixelFormat = queued->ImagePixelFormat;
  description->JPEGQuality = queued->JPEGQuality;
  description->IndexNo = queued->IndexNo;
  // Thumbnail images are written only for pages already ended, so the ones of this picture
  // come from earlier pages; the last alike one counts.
  const auto index = static_cast<std::size_t>(queued->IndexNo);
  if (index < thumbnailReuseList_.size())
    for (const auto& written : thumbnailReuseList_[index])
      if (written->IsEqual(*description)) queued->ObjNo = written->ObjNo;
  if (queued->ObjNo != 0) return;
  const Integer n = GetNextObjNo();
  if (thumbnailReuseList_.size() <= index) thumbnailReuseList_.resize(index + 1);
  description->ObjNo = n;
  queued->ObjNo = n;
  thumbnailReuseList_[index].push_back(std::move(description));
}

void ToxCustomPDFEngine::WriteThumbnails() {
  std::vector<Integer> written;
  for (const auto& [pageNo, item] : thumbnailList_) {
    if (item->ObjNo == 0 || std::find(written.begin(), written.end(), item->ObjNo) != written.end()) continue;
    written.push_back(item->ObjNo);
    platform::TBitmap bitmap;
    platform::TGraphic* picture = GetImageResource(item->IndexNo);
    if (picture && !picture->Empty()) {
      bitmap.SetSize(picture->Width(), picture->Height());
      bitmap.Canvas()->Draw(0, 0, picture);
    } else {
      // Pictures that lived only as long as their page (ProcessAfterEachPage without
      // UseImagesAsResources) are gone by now: the numbered thumbnail shows one white pixel.
      bitmap.SetSize(1, 1);
    }
    bitmap.Modified();
    bitmap.SetPixelFormat(item->ImagePixelFormat == platform::pfCustom ? platform::pf24bit : item->ImagePixelFormat);
    // Only BMP and JPEG describe RGB samples; any other format is written as JPEG data.
    const ToxOutputImageFormat format = item->OutputImageFormat == ifBMP ? ifBMP : ifJPEG;
    std::string data = EncodeImageData(bitmap, format, item->JPEGQuality);
    WriteObject("/Width " + std::to_string(bitmap.Width()) + "/Height " + std::to_string(bitmap.Height()) +
                    "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " + std::to_string(data.size()) +
                    GetImageFilter(format) + "\r\n",
                item->ObjNo, false);
    WriteStreamData(std::move(data), item->ObjNo);
  }
}

// The entries are written without recursion: siblings are numbered in one loop, and a stack of
// sibling groups stands for the descent into children, so neither long lists nor deep trees
// grow the call stack. Numbers go to an entry, then its later siblings, then their children from
// the last sibling back; every object is written after the objects its /Next and /First name.
void ToxCustomPDFEngine::WriteOutlines() {
  const std::vector<ToxTOCItem>& entries = TOCItems();
  const std::size_t n = entries.size();
  // Children of each entry (and, last, of the root) in list order; parents come first.
  std::vector<std::vector<std::size_t>> children(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const Integer parent = entries[i].ParentNode;
    children[parent >= 0 && static_cast<std::size_t>(parent) < i ? static_cast<std::size_t>(parent) : n].push_back(i);
  }

  struct Group {
    const std::vector<std::size_t>* members;
    Integer parentObj;
    bool topLevel;
    std::vector<Integer> numbers;
    std::size_t pending;        // members still to be written, from the last one back
    bool childrenDone = false;  // the children of member pending - 1 are written
    Integer firstChild = 0, lastChild = 0, childCount = 0;
  };
  const auto openGroup = [&](const std::vector<std::size_t>& members, Integer parentObj, bool topLevel) {
    Group group{&members, parentObj, topLevel, {}, members.size()};
    group.numbers.reserve(members.size());
    for (std::size_t k = 0; k < members.size(); ++k) group.numbers.push_back(GetNextObjNo());
    return group;
  };

  std::vector<Group> stack;
  stack.push_back(openGroup(children[n], outlines_, true));
  const Integer rootFirst = stack.back().numbers.empty() ? 0 : stack.back().numbers.front();
  const Integer rootLast = stack.back().numbers.empty() ? 0 : stack.back().numbers.back();
  const auto rootCount = static_cast<Integer>(children[n].size());
  while (!stack.empty()) {
    Group& group = stack.back();
    if (group.pending == 0) {
      const Group done = std::move(stack.back());
      stack.pop_back();
      if (!stack.empty()) {
        Group& parent = stack.back();
        parent.firstChild = done.numbers.front();
        parent.lastChild = done.numbers.back();
        parent.childCount = static_cast<Integer>(done.numbers.size());
      }
      continue;
    }
    const std::size_t k = group.pending - 1;
    const std::size_t index = (*group.members)[k];
    const Integer number = group.numbers[k];
    if (!group.childrenDone && !children[index].empty()) {
      group.childrenDone = true;
      const Integer parentObj = number;
      stack.push_back(openGroup(children[index], parentObj, false));
      continue;
    }
    const ToxTOCItem& entry = entries[index];
    std::string body = "/Title <" + EncodeTextString(entry.Title, number, 0) + ">";
    if (!entry.URL.empty()) {
      std::string url = entry.URL;
      while (!url.empty() && static_cast<unsigned char>(url.front()) <= ' ') url.erase(0, 1);
      while (!url.empty() && static_cast<unsigned char>(url.back()) <= ' ') url.pop_back();
      body += "/A <</S /URI /URI<" + BinToHexStr(EncryptObjectString(url, number, 0)) + "> >>";
    } else if (const ToxPageInfo* page = PageInfo(entry.PageNumber)) {
      body += "/Dest [" + GetObjRef(page->ObjNo) + " /XYZ " + FormatNumber(PixelToPointX(entry.X)) + " " +
              FormatNumber(PixelToPointY(entry.PageNumber, entry.Y)) + " null]";
    }
    body += "/Parent " + GetObjRef(group.parentObj);
    if (k > 0) body += "/Prev " + GetObjRef(group.numbers[k - 1]);
    if (k + 1 < group.numbers.size()) body += "/Next " + GetObjRef(group.numbers[k + 1]);
    if (group.childrenDone) {
      body += "/First " + GetObjRef(group.firstChild) + "/Last " + GetObjRef(group.lastChild) +
              (group.topLevel ? "/Count " : "/Count -") + std::to_string(group.childCount);
    }
    WriteObject(body + "\r\n", number, true);
    group.pending = k;
    group.childrenDone = false;
  }
  WriteObject("/First " + GetObjRef(rootFirst) + "/Last " + GetObjRef(rootLast) + "/Count " +
                  std::to_string(rootCount) + "\r\n",
              outlines_, true);
}

}  // namespace ox
