// The viewer's RTF (with the headers and footers the RTF import settings hold), HTML and text
// saving: the document writes, the viewer adds its colour, margins and background.
#include "viewer/viewer.h"

#include <memory>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "model/items/picture_writers.h"
#include "platform/rtl/streams.h"

namespace zt {

namespace {

// The folder of fileName with its trailing separator ('' for a bare name).
std::string FolderOf(const std::string& fileName) {
  // The separator stays in the result: for "out/a.rtf" the slash is at 3 and the first 4
  // characters, "out/", are returned.
  const std::size_t slash = fileName.find_last_of('/');
  return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// The header and footer documents of the RTF import settings, each on the viewer's style
// sheet: documents on another sheet are copied into hidden viewers, whose styles join the
// viewer's sheet until the restorer removes them again.
class THeaderFooterCopies {
 public:
  // The counts mark where the viewer's own styles end. Styles that the copies bring in are
  // expected behind them, so the destructor can cut each list back to its old length.
  explicit THeaderFooterCopies(TCustomZentrova& viewer) : viewer_(viewer) {
    if (TZTStyle* style = viewer.Style()) {
      textCount_ = style->TextStyles()->Count();
      paraCount_ = style->ParaStyles()->Count();
      listCount_ = style->ListStyles()->Count();
    }
  }
  ~THeaderFooterCopies() {
    // The hidden viewers go first, while the styles they use still exist. The lists are then
    // shortened from the end: with 5 text styles counted and 7 present, indexes 6 and 5 are
    // deleted and the indexes of the viewer's own styles do not move.
    copies_.clear();
    TZTStyle* style = viewer_.Style();
    if (!style) return;
    while (style->TextStyles()->Count() > textCount_) style->DeleteTextStyle(style->TextStyles()->Count() - 1);
    while (style->ParaStyles()->Count() > paraCount_) style->ParaStyles()->Delete(style->ParaStyles()->Count() - 1);
    while (style->ListStyles()->Count() > listCount_) style->ListStyles()->Delete(style->ListStyles()->Count() - 1);
  }
  THeaderFooterCopies(const THeaderFooterCopies&) = delete;
  THeaderFooterCopies& operator=(const THeaderFooterCopies&) = delete;

  // Null and documents already on the viewer's sheet come back unchanged. Otherwise the result
  // belongs to a hidden viewer in copies_ and is valid until this object is destroyed.
  TCustomZTData* OnViewerSheet(TCustomZTData* source) {
    if (!source || source->GetZTStyle() == viewer_.Style()) return source;
    auto hidden = std::make_unique<TZentrova>(nullptr);
    hidden->SetVisible(false);
    // The sheet has to be in place before the insertion below, since the styles read from the
    // stream are joined to it.
    hidden->SetStyle(viewer_.Style());
    hidden->SetParent(viewer_.Parent());
    hidden->SetWidth(viewer_.Width());
    hidden->SetOptions(source->GetOptions());
    hidden->SetZTFOptions(source->GetZTFOptions());
    hidden->SetRTFOptions(viewer_.RTFOptions());
    // Events come from the viewer that shows the source, if there is one; otherwise from the
    // viewer being saved.
    auto* owner = dynamic_cast<TCustomZentrova*>(source->GetParentControl());
    hidden->AssignEvents(owner ? *owner : viewer_);
    platform::TMemoryStream stream;
    source->SaveZTFToStream(stream, false, platform::clNone, nullptr, nullptr, true);
    // Saving leaves the position at the end of the data; the insertion has to read from the start.
    stream.SetPosition(0);
    platform::TColor color = platform::clNone;
    // The scope object has to stay alive across the insertion. It was given the document, not the
    // unique_ptr, so the move into copies_ does not disturb it.
    TCustomZTData::TPictureReadScope ownPictures(*hidden->ZTData, TCustomZTData::TPictureReadScope::TOwnData{});
    hidden->ZTData->InsertZTFFromStream(stream, 0, color, nullptr, nullptr, false);
    copies_.push_back(std::move(hidden));
    return copies_.back()->ZTData;
  }

 private:
  TCustomZentrova& viewer_;
  Integer textCount_ = 0, paraCount_ = 0, listCount_ = 0;
  // Held by pointer, so the documents handed out keep their address when the vector grows.
  std::vector<std::unique_ptr<TZentrova>> copies_;
};

}  // namespace

// False sends the callers to the plain save: the option is off, just a selection is saved, there
// are no import settings, or none of the six documents is set. held is filled once the first three
// tests have passed.
bool TCustomZentrova::HeaderFootersToSave(bool selectionOnly, TZTRTFHeaderFooters& held) const {
  if (!HasRTFOption(FRTFOptions, ztrtfSaveHeaderFooter) || selectionOnly || !FRTFReadProperties) return false;
  held = FRTFReadProperties->HeaderFooters();
  return held.Header || held.Footer || held.FirstPageHeader || held.FirstPageFooter || held.EvenPagesHeader ||
         held.EvenPagesFooter;
}

bool TCustomZentrova::SaveRTF(const std::string& fileName, bool selectionOnly) {
  TZTRTFHeaderFooters held;
  if (!HeaderFootersToSave(selectionOnly, held)) return ZTData->SaveRTF(fileName, selectionOnly, Color(), Background.get());
  // Written whole, then put in place in one step: a failure leaves the old file as it was.
  try {
    platform::TMemoryStream stream;
    // The memory stream has no name, so the file's folder is passed beside it. A false result
    // returns before the old file is touched.
    if (!SaveRTFWithHeaderFooter(stream, FolderOf(fileName), held)) return false;
    platform::WriteFileReplacing(fileName, std::string_view(static_cast<const char*>(stream.Memory()),
                                                            static_cast<std::size_t>(stream.Size())));
    return true;
  } catch (...) {
    return false;
  }
}

bool TCustomZentrova::SaveRTFToStream(platform::TStream& stream, bool selectionOnly) {
  TZTRTFHeaderFooters held;
  if (!HeaderFootersToSave(selectionOnly, held))
    return ZTData->SaveRTFToStream(stream, "", selectionOnly, 0, Color(), Background.get(), nullptr, nullptr, nullptr,
                                   nullptr, true, false, {});
  return SaveRTFWithHeaderFooter(stream, "", held);
}

bool TCustomZentrova::SaveRTFWithHeaderFooter(platform::TStream& stream, const std::string& path,
                                              const TZTRTFHeaderFooters& held) {
  try {
    // copies has to outlive the save, since docs may point into its hidden viewers. Leaving the
    // block destroys it, so the style sheet is cut back after a success, a false result or an
    // exception.
    THeaderFooterCopies copies(*this);
    TZTRTFHeaderFooters docs;
    docs.Header = copies.OnViewerSheet(held.Header);
    docs.Footer = copies.OnViewerSheet(held.Footer);
    docs.FirstPageHeader = copies.OnViewerSheet(held.FirstPageHeader);
    docs.FirstPageFooter = copies.OnViewerSheet(held.FirstPageFooter);
    docs.EvenPagesHeader = copies.OnViewerSheet(held.EvenPagesHeader);
    docs.EvenPagesFooter = copies.OnViewerSheet(held.EvenPagesFooter);
    return ZTData->SaveRTFToStream(stream, path, false, 0, Color(), Background.get(), nullptr, nullptr, nullptr,
                                   nullptr, true, false, docs);
  } catch (...) {
    return false;
  }
}

bool TCustomZentrova::SaveHTMLEx(const std::string& fileName, const std::u16string& title,
                                 const std::string& imagesPrefix, const std::u16string& extraStyles,
                                 const std::u16string& externalCSS, const std::u16string& cpPrefix,
                                 TZTSaveOptions options) {
  // SavePicture works from these fields, so they are set before the document starts writing. The
  // picture number restarts at 0 for each save.
  imgSavePrefix = imagesPrefix;
  SaveOptions = options;
  imgSaveNo = 0;
  return ZTData->SaveHTMLEx(fileName, title, imagesPrefix, extraStyles, externalCSS, cpPrefix, options,
                            GetEffectiveColor(), CurrentFileColor, imgSaveNo, FLeftMargin, FTopMargin, FRightMargin,
                            FBottomMargin, Background.get());
}

bool TCustomZentrova::SaveHTMLToStreamEx(platform::TStream& stream, const std::string& path,
                                         const std::u16string& title, const std::string& imagesPrefix,
                                         const std::u16string& extraStyles, const std::u16string& externalCSS,
                                         const std::u16string& cpPrefix, TZTSaveOptions options) {
  imgSavePrefix = imagesPrefix;
  SaveOptions = options;
  imgSaveNo = 0;
  return ZTData->SaveHTMLToStreamEx(stream, path, title, imagesPrefix, extraStyles, externalCSS, cpPrefix, options,
                                    GetEffectiveColor(), CurrentFileColor, imgSaveNo, FLeftMargin, FTopMargin,
                                    FRightMargin, FBottomMargin, Background.get(), nullptr);
}

bool TCustomZentrova::SaveHTML(const std::string& fileName, const std::u16string& title,
                               const std::string& imagesPrefix, TZTSaveOptions options) {
  imgSavePrefix = imagesPrefix;
  SaveOptions = options;
  imgSaveNo = 0;
  // SavePicture passes this colour on with each picture, so it is set to the same background that
  // the document is given below.
  CurrentFileColor = GetEffectiveColor();
  return ZTData->SaveHTML(fileName, title, imagesPrefix, options, GetEffectiveColor(), imgSaveNo, FLeftMargin,
                          FTopMargin, FRightMargin, FBottomMargin, Background.get());
}

bool TCustomZentrova::SaveHTMLToStream(platform::TStream& stream, const std::string& path,
                                       const std::u16string& title, const std::string& imagesPrefix,
                                       TZTSaveOptions options) {
  imgSavePrefix = imagesPrefix;
  SaveOptions = options;
  imgSaveNo = 0;
  CurrentFileColor = GetEffectiveColor();
  return ZTData->SaveHTMLToStream(stream, path, title, imagesPrefix, options, GetEffectiveColor(), imgSaveNo,
                                  FLeftMargin, FTopMargin, FRightMargin, FBottomMargin, Background.get(), nullptr);
}

std::string TCustomZentrova::SavePicture(TZTSaveFormat documentSaveFormat, const std::string& path,
                                         platform::TGraphic& gr) {
  // The prefix, number and options are those of the latest HTML save, so a call outside such a
  // save works with what that one left behind.
  const bool overrideFiles = (SaveOptions & ztsoOverrideImages) != 0;
  return ZTData->SavePicture(documentSaveFormat, imgSavePrefix, path, imgSaveNo, overrideFiles, CurrentFileColor,
                             gr);
}

namespace {

// The document being edited in place at the deepest level (the root when none is).
TCustomZTData* InnermostChosen(TCustomZTData* doc) {
  while (TCustomZTData* chosen = doc->GetChosenZTData()) doc = chosen->GetZTData();
  // Each round goes one level deeper, from the chosen document to its contents, until nothing is
  // chosen. For a root with A chosen in it and B chosen in A, the document of B is returned.
  return doc;
}

}  // namespace

bool TCustomZentrova::SaveTextToStream(const std::string& path, platform::TStream& stream, Integer lineWidth,
                                       bool selectionOnly, bool textOnly, platform::Cardinal codePage) {
  // A selection lies in the innermost edited document, so a selection save starts there; a full
  // save covers the root.
  TCustomZTData* doc = selectionOnly ? InnermostChosen(ZTData) : ZTData;
  return doc->SaveTextToStream(path, stream, lineWidth, selectionOnly, textOnly, false, false, codePage);
}

bool TCustomZentrova::SaveTextToStreamW(const std::string& path, platform::TStream& stream, Integer lineWidth,
                                        bool selectionOnly, bool textOnly) {
  TCustomZTData* doc = selectionOnly ? InnermostChosen(ZTData) : ZTData;
  // The true asks for UTF-16, where a code page plays no part, hence the 0.
  return doc->SaveTextToStream(path, stream, lineWidth, selectionOnly, textOnly, true, false, 0);
}

}  // namespace zt
