// Pictures written beside an HTML (or other) file, and the HTML text of the application's
// paragraph code.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "model/items/picture_items.h"
#include "model/zt_data.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

namespace fs = std::filesystem;

// Locations in documents use "\" as well as "/" between folders.
bool IsFolderSeparator(char c) { return c == '\\' || c == '/'; }

// Turns the document's "\" separators into "/", so a prefix such as "images\pic" names the file
// pic in the folder images on platforms where "\" is an ordinary character.
std::string ToFileSystemPath(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// A colon anywhere (as in a drive prefix "C:") or a leading "/" makes the location absolute. An
// empty string is not absolute, so GetNextFileName puts the path in front of it.
bool IsAbsoluteLocation(const std::string& s) { return s.find(':') != std::string::npos || (!s.empty() && s[0] == '/'); }

// A name whose status can't be read counts as writable. An existing entry may be replaced only
// with overrideFiles, and only when it is a regular file with the owner's write permission, so
// folders and read-only files are passed over even then.
bool MayWriteFile(const std::string& name, bool overrideFiles) {
  std::error_code ec;
  const fs::file_status st = fs::status(name, ec);
  if (ec || !fs::exists(st)) return true;
  return overrideFiles && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// The picture as a bitmap, drawn onto the file colour when it is not a bitmap already.
std::unique_ptr<platform::TBitmap> PictureAsBitmap(platform::TGraphic& gr, platform::TColor fileColor, TZTStyle* style) {
  auto bmp = std::make_unique<platform::TBitmap>();
  // A bitmap is copied with its own pixel format and is not painted onto the file colour.
  if (auto* source = dynamic_cast<platform::TBitmap*>(&gr)) {
    bmp->Assign(*source);
    return bmp;
  }
  bmp->SetPixelFormat(platform::pf32bit);
  bmp->SetSize(gr.Width(), gr.Height());
  platform::TCanvas* canvas = bmp->Canvas();
  // The whole area is filled before drawing, because transparent parts of the picture would
  // otherwise show undefined pixels. clNone is no real colour, so white stands in for it.
  canvas->Brush().SetColor(fileColor == platform::clNone ? platform::clWhite : fileColor);
  canvas->FillRect(platform::TRect{0, 0, gr.Width(), gr.Height()});
  // The style's graphic interface draws the picture when there is one; without a style or an
  // interface the canvas draws it directly.
  if (style && style->GraphicInterface())
    style->GraphicInterface()->DrawGraphic(canvas, 0, 0, &gr);
  else
    canvas->Draw(0, 0, &gr);
  return bmp;
}

}  // namespace

// Counts up until it meets a name MayWriteFile accepts. imgSaveNo is raised before use and keeps
// the number taken, so the next call goes on from there. With path "/out/", prefix "img", ext
// ".jpg" and imgSaveNo 0 the first try is "/out/img1.jpg"; if that file exists and may not be
// replaced, "/out/img2.jpg" follows and imgSaveNo ends at 2.
std::string TCustomZTData::GetNextFileName(const std::string& imagesPrefix, const std::string& path,
                                           const std::string& ext, Integer& imgSaveNo, bool overrideFiles) {
  // The parts are joined without a separator, so path has to end with one already.
  const std::string base = IsAbsoluteLocation(imagesPrefix) ? imagesPrefix : path + imagesPrefix;
  for (;;) {
    ++imgSaveNo;
    std::string name = ToFileSystemPath(base + std::to_string(imgSaveNo) + ext);
    if (MayWriteFile(name, overrideFiles)) return name;
  }
}

// Writes the picture as JPEG for HTML and as BMP for the other formats, and returns the location
// to put into the document. That location keeps the folder part of the prefix as the caller
// spelled it and never includes path, so a relative prefix gives a relative link.
std::string TCustomZTData::SavePicture(TZTSaveFormat documentSaveFormat, const std::string& imgSavePrefix,
                                       const std::string& path, Integer& imgSaveNo, bool overrideFiles,
                                       platform::TColor currentFileColor, platform::TGraphic& gr) {
  const bool html = documentSaveFormat == ztsfHTML;
  const std::string fileName = GetNextFileName(imgSavePrefix, path, html ? ".jpg" : ".bmp", imgSaveNo, overrideFiles);

  std::string location;
  // Finds the end of the prefix's folder part. For "images\pic" cut stops at 7, which leaves
  // "images\", and the location becomes "images\pic1.jpg" for picture 1. A prefix without folders
  // gives cut 0 and a bare file name.
  std::size_t cut = imgSavePrefix.size();
  while (cut > 0 && !IsFolderSeparator(imgSavePrefix[cut - 1])) --cut;
  location = imgSavePrefix.substr(0, cut);
  if (!location.empty() && location.back() != '\\' && location.back() != '/') location += '\\';
  location += fs::path(fileName).filename().string();

  // A file name without a folder has an empty parent path, which can't be created, so "." is used.
  // This overload throws when the folder can't be made, and then no picture is written.
  fs::create_directories(fs::path(fileName).parent_path().empty() ? fs::path(".") : fs::path(fileName).parent_path());
  // A JPEG going into HTML is saved as it is, since a detour through a bitmap would compress it a
  // second time and lose quality.
  if (html && dynamic_cast<platform::TJPEGImage*>(&gr)) {
    gr.SaveToFile(fileName);
    return location;
  }
  std::unique_ptr<platform::TBitmap> bmp = PictureAsBitmap(gr, currentFileColor, GetZTStyle());
  if (html) {
    platform::TJPEGImage jpeg;
    jpeg.Assign(*bmp);
    jpeg.SaveToFile(fileName);
  } else {
    bmp->SaveToFile(fileName);
  }
  return location;
}

// SaveImage2 is asked first and may take over the saving by clearing doDefault; the location it
// set is then returned. While doDefault stays true, SavePicture does the work and its result
// replaces whatever is in location.
std::string TCustomZTData::DoSavePicture(TZTSaveFormat documentSaveFormat, const std::string& imgSavePrefix,
                                         const std::string& path, Integer& imgSaveNo, bool overrideFiles,
                                         platform::TColor currentFileColor, platform::TGraphic& gr) {
  std::string location;
  bool doDefault = true;
  SaveImage2(&gr, documentSaveFormat, path, imgSavePrefix, imgSaveNo, location, doDefault);
  if (doDefault)
    location = SavePicture(documentSaveFormat, imgSavePrefix, path, imgSaveNo, overrideFiles, currentFileColor, gr);
  return location;
}

// With utf8 set, codePage plays no part. EncodeHTMLText and EncodeHTMLTextCP both end here, the
// first supplying the style's default code page, the second reading the ztsoUTF8 option.
std::string TCustomZTData::EncodeHTMLTextEx(std::u16string_view text, bool utf8, platform::Cardinal codePage) {
  return utf8 ? platform::UTF16ToUTF8(text) : platform::WideToAnsi(text, codePage);
}

std::string TCustomZTData::EncodeHTMLTextCP(std::u16string_view text, TZTSaveOptions options,
                                            platform::Cardinal codePage) {
  return EncodeHTMLTextEx(text, (options & ztsoUTF8) != 0, codePage);
}

std::string TCustomZTData::EncodeHTMLText(std::u16string_view text, TZTSaveOptions options, TZTStyle* style) {
  // Without a style the system's ANSI code page is used.
  return EncodeHTMLTextCP(text, options, style ? style->DefCodePage() : platform::CP_ACP);
}

std::string TCustomZTData::GetParaHTMLCode2(TCustomZTData* data, Integer itemNo, bool paraStart, bool cssVersion,
                                            TZTSaveOptions options, TZTStyle* style) {
  return EncodeHTMLText(GetParaHTMLCode(data, itemNo, paraStart, cssVersion), options, style);
}

void TCustomZTData::UpdateItemsPaletteInfo() {
  if (sharesItems_) return;
  for (Integer i = 0; i < ItemCount(); ++i)
    if (TCustomZTItemInfo* item = GetItem(i)) UpdateItemPaletteInfo(*item);
}

void TCustomZTData::UpdateItemPaletteInfo(TCustomZTItemInfo& item) {
  // logPalette points into this buffer, so the buffer has to live until UpdatePaletteInfo returns.
  // With no palette entries the pointer stays null.
  std::vector<std::uint8_t> buffer;
  const platform::LOGPALETTE* logPalette = nullptr;
  if (const std::vector<platform::PALETTEENTRY>* entries = GetZTLogPalette(); entries && !entries->empty()) {
    buffer = platform::MakeLogPalette(*entries);
    logPalette = reinterpret_cast<const platform::LOGPALETTE*>(buffer.data());
  }
  item.UpdatePaletteInfo(GetDoInPaletteMode(), false, GetZTPalette(), logPalette);
}

}  // namespace zt
