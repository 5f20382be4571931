/*
 * Moves clipboard content between the program's model and the desktop, converting it on demand.
 * Outgoing, Publish gives GTK a heap-allocated Offer with a copy of the model's data, and
 * AnswerRequest converts a payload when another program asks for it; ClearOffer ends the offer's
 * life. Incoming, Formats asks which targets the desktop has and GetData fetches one of them, both
 * through the MIME mapping and conversion functions in between. What the desktop answered is kept
 * in formats_, offered_ and data_ until DesktopChanged makes it stale.
 */
#include "platform/ui/gtk/gtk_clipboard.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/clipboard/clipboard_payloads.h"
#include "platform/graphics/dib_codec.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/ui_clipboard.h"

namespace platform {

// Publish allocates it and ClearOffer deletes it, or Publish itself when GTK did not take it. It
// can outlive the bridge, so requests are answered from its own copy of the data, and `bridge` is
// null once the bridge is gone.
struct TGtkClipboardBridge::Offer {
  TGtkClipboardBridge* bridge = nullptr;
  std::map<TClipboardFormat, std::string> data;
  // An entry without a value records a failed conversion, so a repeated request is refused without
  // decoding again.
  std::map<std::string, std::optional<std::string>> converted;  // by MIME type, made on the first request
};

namespace {

struct Mapping {
  const char* name;  // registered format name
  const char* mime;
};
constexpr Mapping kRegistered[] = {
    {"Rich Text Format", "text/rtf"},
    {"HTML Format", "text/html"},
    {"Zentrova Format", "application/x-zentrova"},
};

// GTK keeps one clipboard object per display and selection, which is why the handler connected
// through one call can be disconnected through another.
GtkClipboard* Desktop() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

// The text of an offer as UTF-8: the UTF-16 form when there, else the 8-bit one.
std::string OfferText(const std::map<TClipboardFormat, std::string>& data) {
  if (auto it = data.find(CF_UNICODETEXT); it != data.end()) return UTF16ToUTF8(UnicodeTextOf(it->second));
  if (auto it = data.find(CF_TEXT); it != data.end()) return UTF16ToUTF8(AnsiTextOf(it->second));
  return {};
}

// GTK calls this when a program asks for a target that Publish registered. `info` is the number
// given there: kTextTargetInfo for the text targets, otherwise the format id itself. Returning
// without setting anything refuses the request.
void AnswerRequest(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data) {
  auto* offer = static_cast<TGtkClipboardBridge::Offer*>(data);
  if (info == kTextTargetInfo) {
    std::string text = OfferText(offer->data);
    // GTK converts the UTF-8 text to the encoding of the requested target.
    gtk_selection_data_set_text(selection, text.c_str(), static_cast<gint>(text.size()));
    return;
  }
  auto format = static_cast<TClipboardFormat>(info);
  auto it = offer->data.find(format);
  if (it == offer->data.end()) return;
  GdkAtom target = gtk_selection_data_get_target(selection);
  gchar* name = gdk_atom_name(target);
  const std::string mime = name ? name : "";
  g_free(name);
  auto done = offer->converted.find(mime);
  if (done == offer->converted.end()) done = offer->converted.emplace(mime, DesktopBytesOf(format, mime, it->second)).first;
  if (!done->second) return;  // a payload that cannot be read is refused
  const std::string& bytes = *done->second;
  gtk_selection_data_set(selection, target, 8, reinterpret_cast<const guchar*>(bytes.data()),
                         static_cast<gint>(bytes.size()));
}

void ClearOffer(GtkClipboard*, gpointer data) {
  auto* offer = static_cast<TGtkClipboardBridge::Offer*>(data);
  // The bridge hears of it before the delete, because it compares the pointer with its current
  // offer.
  if (offer->bridge) offer->bridge->OfferCleared(offer);
  delete offer;
}

void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer self) { static_cast<TGtkClipboardBridge*>(self)->DesktopChanged(); }


// Links cross as the browsers' link targets; their title comes in as a shortcut file's name,
// as the desktop this family was written for hands it over.
TClipboardFormat UrlFormat() { return RegisterClipboardFormat("UniformResourceLocator"); }
TClipboardFormat DescriptorFormat() { return RegisterClipboardFormat("FileGroupDescriptorW"); }
bool IsLinkTarget(std::string_view mime) { return mime == "text/x-moz-url" || mime == "_NETSCAPE_URL"; }

}  // namespace

// The order counts: GetData tries the targets from first to last and stops at the first that
// converts.
std::vector<std::string> MimeTypesOfFormat(TClipboardFormat format) {
  if (format == CF_DIB) return {"image/png", "image/bmp"};
  if (format == CF_HDROP) return {"text/uri-list"};
  if (format == UrlFormat() || format == DescriptorFormat()) return {"text/x-moz-url", "_NETSCAPE_URL"};
  std::string name = GetClipboardFormatName(format);
  for (const Mapping& m : kRegistered)
    if (SameText(name, m.name)) {
      if (std::string_view(m.mime) == "text/rtf") return {"text/rtf", "application/rtf"};
      return {m.mime};
    }
  return {};
}

std::string MimeTypeOfFormat(TClipboardFormat format) {
  std::vector<std::string> mimes = MimeTypesOfFormat(format);
  return mimes.empty() ? std::string() : mimes.front();
}

std::optional<std::string> DesktopBytesOf(TClipboardFormat format, std::string_view mime, std::string_view bytes) {
  if (format == CF_DIB) return mime == "image/bmp" ? PackedDibToBmp(bytes) : PackedDibToPng(bytes);
  if (format == UrlFormat()) {
    std::u16string url = AnsiTextOf(bytes);
    if (url.empty()) return std::nullopt;
    if (mime == "_NETSCAPE_URL") return UTF16ToUTF8(url);
    // The model's text ends in a two-byte terminator, which is cut off: a URL of 4 characters
    // takes 10 bytes and leaves as 8.
    std::string wide = UnicodeTextBytes(url);
    return wide.substr(0, wide.size() - 2);
  }
  if (format == DescriptorFormat()) return std::nullopt;  // a title alone makes no link
  if (format == CF_HDROP) {
    std::optional<std::vector<std::string>> names = ReadDropFiles(bytes);
    if (!names) return std::nullopt;
    return UriListOfFileNames(*names);
  }
  return std::string(bytes);
}

std::optional<std::string> ModelBytesOf(TClipboardFormat format, std::string_view mime, std::string_view bytes) {
  if (format == CF_DIB) return mime == "image/bmp" ? BmpToPackedDib(bytes) : PngToPackedDib(bytes);
  if (format == UrlFormat() || format == DescriptorFormat()) {
    if (!IsLinkTarget(mime)) return std::nullopt;
    std::optional<TDesktopLink> link = ReadDesktopLink(bytes, mime == "text/x-moz-url");
    if (!link) return std::nullopt;
    if (format == UrlFormat()) return AnsiTextBytes(UTF8ToUTF16(link->url));
    // A link without a title still gives its URL, but no descriptor. A title "News" becomes the
    // file name "News.url".
    if (link->title.empty()) return std::nullopt;
    return MakeFileDescriptor(link->title + u".url");
  }
  if (format == CF_HDROP) {
    std::vector<std::string> names = FileNamesOfUriList(bytes);
    if (names.empty()) return std::nullopt;
    return MakeDropFiles(names);
  }
  return std::string(bytes);
}

std::vector<TClipboardFormat> FormatsOfMimeTypes(const std::vector<std::string>& mimes) {
  std::vector<TClipboardFormat> formats;
  // Skips 0, the answer for an unknown type, and formats already listed. So UTF8_STRING,
  // text/plain and image/png give CF_UNICODETEXT, CF_TEXT and CF_DIB, in that order.
  auto add = [&](TClipboardFormat f) {
    if (f && std::find(formats.begin(), formats.end(), f) == formats.end()) formats.push_back(f);
  };
  for (const std::string& mime : mimes) {
    TClipboardFormat f = FormatOfMimeType(mime);
    if (f == CF_UNICODETEXT) {
      add(CF_UNICODETEXT);
      add(CF_TEXT);
    } else {
      add(f);
    }
    // The title is not known before the bytes are read, so the descriptor is listed for any link
    // target; ModelBytesOf gives nothing for it when the title turns out empty.
    if (IsLinkTarget(mime)) add(DescriptorFormat());
  }
  return formats;
}

TClipboardFormat FormatOfMimeType(std::string_view mime) {
  if (mime == "text/plain;charset=utf-8" || mime == "UTF8_STRING" || mime == "text/plain" || mime == "STRING" ||
      mime == "TEXT" || mime == "COMPOUND_TEXT")
    return CF_UNICODETEXT;
  if (mime == "image/png" || mime == "image/bmp") return CF_DIB;
  if (mime == "text/uri-list") return CF_HDROP;
  if (IsLinkTarget(mime)) return UrlFormat();
  // kRegistered lists RTF under text/rtf alone, so its second name is matched here.
  if (mime == "application/rtf") return RegisterClipboardFormat("Rich Text Format");
  for (const Mapping& m : kRegistered)
    if (mime == m.mime) return RegisterClipboardFormat(m.name);
  return 0;
}

// The decoder's Exception ends here as an empty result, since AnswerRequest reaches this code from
// a GTK callback and an exception must not unwind through GTK's C frames.
std::optional<std::string> PackedDibToPng(std::string_view dib) {
  try {
    TDecodedDib decoded = DecodePackedDib(reinterpret_cast<const Byte*>(dib.data()), dib.size());
    TPngImage png;
    png.SetSurface(std::move(decoded.surface), decoded.hasAlpha);
    TStringStream out;
    png.SaveToStream(out);
    return out.DataString();
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> PackedDibToBmp(std::string_view dib) {
  try {
    TDecodedDib decoded = DecodePackedDib(reinterpret_cast<const Byte*>(dib.data()), dib.size());
    return EncodeBmp(decoded.surface);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> BmpToPackedDib(std::string_view bmp) {
  try {
    TDecodedDib decoded = DecodeBmp(reinterpret_cast<const Byte*>(bmp.data()), bmp.size());
    return EncodePackedDib(decoded.surface);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// GetData goes on to the next target when this gives nothing, so a broken PNG still leaves
// image/bmp to try.
std::optional<std::string> PngToPackedDib(std::string_view bytes) {
  try {
    TPointerStream in(bytes);
    TPngImage png;
    png.LoadFromStream(in);
    return EncodePackedDib(png.Surface());
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// Where the display cannot report a new owner, cacheValid_ stays false and ownerChange_ 0: Formats
// and GetData then ask the desktop on each call.
TGtkClipboardBridge::TGtkClipboardBridge() {
  GdkDisplay* display = gdk_display_get_default();
  // Without change notices nothing asked of the desktop may be kept.
  cacheValid_ = display && gdk_display_supports_selection_notification(display);
  if (cacheValid_) ownerChange_ = g_signal_connect(Desktop(), "owner-change", G_CALLBACK(OnOwnerChange), this);
}

TGtkClipboardBridge::~TGtkClipboardBridge() {
  // The handler holds a bare pointer to this object and must not outlive it.
  if (ownerChange_) g_signal_handler_disconnect(Desktop(), ownerChange_);
  // What was offered stays on the desktop until GTK lets it go; it must not call back here.
  if (offer_) offer_->bridge = nullptr;
}

// offered_ is left as it is: with formats_ empty, the next Formats call refills it before GetData
// searches it.
void TGtkClipboardBridge::DesktopChanged() {
  formats_.reset();
  data_.clear();
}

// Runs when another program takes the clipboard and also inside Publish, when GTK drops the
// previous offer. There offer_ still holds the old pointer, so foreign_ turns true for a moment
// and Publish sets it back.
void TGtkClipboardBridge::OfferCleared(const Offer* offer) {
  if (offer != offer_) return;
  offer_ = nullptr;
  foreign_ = true;
  DesktopChanged();
}

std::vector<TClipboardFormat> TGtkClipboardBridge::Formats() {
  if (formats_ && cacheValid_) return *formats_;
  std::vector<TClipboardFormat> formats;
  GdkAtom* targets = nullptr;
  gint count = 0;
  // An alias of the member: GetData checks its targets against this list.
  std::vector<std::string>& mimes = offered_;
  mimes.clear();
  if (gtk_clipboard_wait_for_targets(Desktop(), &targets, &count)) {
    // Text first, whatever target names carry it.
    if (gtk_targets_include_text(targets, count)) mimes.push_back("UTF8_STRING");
    for (gint i = 0; i < count; ++i) {
      gchar* name = gdk_atom_name(targets[i]);
      if (name) mimes.emplace_back(name);
      g_free(name);
    }
    g_free(targets);
    formats = FormatsOfMimeTypes(mimes);
  }
  formats_ = formats;
  return formats;
}

std::optional<std::string> TGtkClipboardBridge::GetData(TClipboardFormat format) {
  // A stored empty result counts as an answer too: a format that could not be had is not asked for
  // again until the clipboard changes.
  if (cacheValid_)
    if (auto it = data_.find(format); it != data_.end()) return it->second;
  std::optional<std::string> bytes;
  if (IsTextFormat(format)) {
    // GTK picks among the text targets and hands back UTF-8, from which either text format of the
    // model is made.
    if (gchar* text = gtk_clipboard_wait_for_text(Desktop())) {
      std::u16string wide = UTF8ToUTF16(text);
      bytes = format == CF_TEXT ? AnsiTextBytes(wide) : UnicodeTextBytes(wide);
      g_free(text);
    }
  } else {
    Formats();  // which targets are there: some programs answer any target with the same bytes
    for (const std::string& target : MimeTypesOfFormat(format)) {
      if (std::find(offered_.begin(), offered_.end(), target) == offered_.end()) continue;
      GtkSelectionData* selection = gtk_clipboard_wait_for_contents(Desktop(), gdk_atom_intern(target.c_str(), FALSE));
      if (!selection) continue;
      gint length = gtk_selection_data_get_length(selection);
      // A negative length means the owner refused the target; zero bytes are still passed on.
      if (length >= 0)
        bytes = ModelBytesOf(format, target,
                             std::string_view(reinterpret_cast<const char*>(gtk_selection_data_get_data(selection)),
                                              static_cast<std::size_t>(length)));
      gtk_selection_data_free(selection);
      if (bytes) break;
    }
  }
  if (cacheValid_) data_[format] = bytes;
  return bytes;
}

void TGtkClipboardBridge::Publish(const std::map<TClipboardFormat, std::string>& data) {
  GtkTargetList* list = gtk_target_list_new(nullptr, 0);
  if (data.count(CF_UNICODETEXT) || data.count(CF_TEXT)) gtk_target_list_add_text_targets(list, kTextTargetInfo);
  // The format id travels as the target's info number and comes back in AnswerRequest.
  for (const auto& [format, bytes] : data)
    for (const std::string& mime : MimeTypesOfFormat(format))
      gtk_target_list_add(list, gdk_atom_intern(mime.c_str(), FALSE), 0, format);
  gint count = 0;
  GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
  gtk_target_list_unref(list);
  auto* offer = new Offer{this, data, {}};
  // Setting new data clears the previous offer first (ClearOffer runs for it).
  bool taken = count > 0 && gtk_clipboard_set_with_data(Desktop(), targets, static_cast<guint>(count), AnswerRequest,
                                                        ClearOffer, offer);
  gtk_target_table_free(targets, count);
  // An offer GTK did not take gets no ClearOffer call and is deleted here. A `count` of 0, with
  // nothing but in-process formats, also leads here. If an earlier offer of this program is still
  // up, clearing the clipboard runs ClearOffer for it, which resets offer_.
  if (!taken) {
    delete offer;
    // Nothing crosses: the desktop keeps what it had, this program reads its own content.
    if (offer_) gtk_clipboard_clear(Desktop());
  } else {
    offer_ = offer;
  }
  // Has to follow the steps above, as clearing an earlier offer sets foreign_ to true.
  foreign_ = false;
  DesktopChanged();
}

}  // namespace platform
