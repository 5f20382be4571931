// The desktop clipboard (GTK's CLIPBOARD selection) behind the clipboard model. Formats cross
// as MIME types: text as UTF-8 through GTK's text targets (text/plain;charset=utf-8,
// UTF8_STRING and the older ones), "Rich Text Format" as text/rtf (application/rtf read too),
// "HTML Format" as text/html, pictures (CF_DIB) as image/png and image/bmp, file lists (CF_HDROP)
// as text/uri-list, "Zentrova Format" as application/x-zentrova, and links ("UniformResourceLocator",
// their title as "FileGroupDescriptorW") as the browsers' text/x-moz-url and _NETSCAPE_URL. Other formats stay inside
// the process: the model keeps them while this program owns the desktop clipboard.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard/clipboard.h"

namespace platform {

// The info number GTK's text targets carry (the other targets carry their format id).
constexpr unsigned int kTextTargetInfo = 0x10000;  // above every format id
inline bool IsTextFormat(TClipboardFormat format) { return format == CF_UNICODETEXT || format == CF_TEXT; }

// The MIME type a format crosses the desktop as; empty for the text formats (GTK's text
// targets carry them) and for formats that stay in the process.
std::string MimeTypeOfFormat(TClipboardFormat format);
// Every MIME type a format crosses as, the preferred first.
std::vector<std::string> MimeTypesOfFormat(TClipboardFormat format);
// The format a desktop MIME type brings in (text targets give CF_UNICODETEXT); 0 for none.
TClipboardFormat FormatOfMimeType(std::string_view mime);
// Every format a set of offered MIME types brings in, without repeats: text targets give both
// text formats, a link target also the link's title as "FileGroupDescriptorW".
std::vector<TClipboardFormat> FormatsOfMimeTypes(const std::vector<std::string>& mimes);

// Pictures cross as PNG; the model holds them as packed DIBs. Nothing for bad bytes.
std::optional<std::string> PackedDibToPng(std::string_view dib);
std::optional<std::string> PngToPackedDib(std::string_view png);
std::optional<std::string> PackedDibToBmp(std::string_view dib);
std::optional<std::string> BmpToPackedDib(std::string_view bmp);
// The desktop bytes of a model payload for one MIME type, and back; nothing for bad bytes.
std::optional<std::string> DesktopBytesOf(TClipboardFormat format, std::string_view mime, std::string_view bytes);
std::optional<std::string> ModelBytesOf(TClipboardFormat format, std::string_view mime, std::string_view bytes);

class TGtkClipboardBridge : public TClipboardBridge {
 public:
  TGtkClipboardBridge();
  ~TGtkClipboardBridge() override;
  TGtkClipboardBridge(const TGtkClipboardBridge&) = delete;
  TGtkClipboardBridge& operator=(const TGtkClipboardBridge&) = delete;

  bool Foreign() override { return foreign_; }
  // Both ask the desktop (running a nested main loop) unless the answer is cached; the cache
  // lasts until the desktop clipboard changes hands.
  std::vector<TClipboardFormat> Formats() override;
  std::optional<std::string> GetData(TClipboardFormat format) override;
  // Takes the desktop clipboard with the formats that cross; the others stay in the model.
  void Publish(const std::map<TClipboardFormat, std::string>& data) override;

  struct Offer;  // what this program put on the desktop clipboard
  // GTK's notifications: the clipboard changed hands; an offer is no longer on it.
  void DesktopChanged();
  void OfferCleared(const Offer* offer);

 private:
  bool foreign_ = true;
  Offer* offer_ = nullptr;  // owned by GTK's clipboard until cleared
  bool cacheValid_ = false;
  std::optional<std::vector<TClipboardFormat>> formats_;
  std::vector<std::string> offered_;  // the targets behind formats_
  std::map<TClipboardFormat, std::optional<std::string>> data_;
  unsigned long ownerChange_ = 0;
};

}  // namespace platform
