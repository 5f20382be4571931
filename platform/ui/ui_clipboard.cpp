/*
 * Puts a counted open and close, and conversions between text or graphics and bytes, on top of the
 * back end's clipboard model. Writing methods open through Scoped, empty the old content once,
 * then store; reading methods ask the model without opening it. The first write after the
 * outermost Open replaces the content and later ones add to it, so a caller offering several
 * formats through separate calls must hold Open around them all.
 */
#include "platform/ui/ui_clipboard.h"

#include "platform/graphics/bitmap.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/ui_backend.h"

namespace platform {
namespace {

TClipboardModel& Model() { return UiBackend().Clipboard(); }

// Opens for the duration of one call.
class Scoped {
 public:
  // If Open throws, the destructor does not run, so no Close is made for an open that failed.
  explicit Scoped(TClipboard& c) : c_(c) { c_.Open(); }
  ~Scoped() { c_.Close(); }

 private:
  TClipboard& c_;
};

}  // namespace

bool GraphicClipboardForm(const TGraphic& graphic, TClipboardFormat& format, std::string& bytes) {
  if (graphic.Empty()) return false;
  // Without this branch a metafile would be turned into a CF_DIB bitmap like the other graphics.
  if (const auto* metafile = dynamic_cast<const TMetafile*>(&graphic)) {
    const std::shared_ptr<const TEnhMetaFile> emf = metafile->EnhMetaFile();
    if (!emf) return false;
    format = CF_ENHMETAFILE;
    bytes.assign(emf->Bytes().begin(), emf->Bytes().end());
    return true;
  }
  TBitmap bitmap;
  bitmap.Assign(graphic);
  format = CF_DIB;
  bytes = bitmap.SaveToPackedDib();
  return true;
}

std::string UnicodeTextBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t c : text) {
    // Low byte first whatever the host's byte order: U+20AC is stored as AC 20.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  bytes.append(2, '\0');
  return bytes;
}

std::u16string UnicodeTextOf(std::string_view bytes) {
  std::u16string text;
  // Stops at a zero character or the end of the bytes; an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The unsigned casts prevent sign extension: where char is signed, the bytes E9 00 would
    // otherwise give 0xFFE9 instead of 0x00E9.
    char16_t c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

std::string AnsiTextBytes(std::u16string_view text) {
  std::string ansi = WideToAnsi(text);
  ansi.push_back('\0');
  return ansi;
}

// Without a terminator find answers npos, and substr then takes all the bytes.
std::u16string AnsiTextOf(std::string_view bytes) { return AnsiToWide(bytes.substr(0, bytes.find('\0'))); }

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

void TClipboard::Open() {
  if (openCount_ == 0) {
    // Throws before the count is raised, so a failed Open needs no Close.
    if (!Model().Open(this)) throw EClipboardException("Cannot open clipboard");
    emptied_ = false;
  }
  ++openCount_;
}

void TClipboard::Close() {
  // A surplus Close is ignored and cannot drive the count below zero.
  if (openCount_ == 0) return;
  if (--openCount_ == 0) Model().Close(this);
}

void TClipboard::Adding() {
  // Keeps the formats already written since the outermost Open; emptying again would discard them.
  if (emptied_) return;
  Model().Empty(this);
  emptied_ = true;
}

void TClipboard::Clear() {
  Scoped open(*this);
  Model().Empty(this);
  emptied_ = true;
}

bool TClipboard::HasFormat(TClipboardFormat format) const { return Model().HasFormat(format); }
std::vector<TClipboardFormat> TClipboard::Formats() const { return Model().Formats(); }
std::optional<std::string> TClipboard::GetData(TClipboardFormat format) const { return Model().GetData(format); }

void TClipboard::SetData(TClipboardFormat format, std::string bytes) {
  Scoped open(*this);
  Adding();
  Model().SetData(this, format, std::move(bytes));
}

std::u16string TClipboard::AsText() const {
  // Unicode comes first because the ANSI form may have lost characters outside its code page.
  if (auto unicode = GetData(CF_UNICODETEXT)) return UnicodeTextOf(*unicode);
  if (auto ansi = GetData(CF_TEXT)) return AnsiTextOf(*ansi);
  return {};
}

void TClipboard::SetAsText(const std::u16string& text) {
  Scoped open(*this);
  Adding();
  Model().SetData(this, CF_UNICODETEXT, UnicodeTextBytes(text));
  Model().SetData(this, CF_TEXT, AnsiTextBytes(text));
}

std::unique_ptr<TMemoryDataObject> TClipboard::GetDataObject() const {
  auto data = std::make_unique<TMemoryDataObject>();
  for (TClipboardFormat f : Formats())
    if (auto bytes = GetData(f)) data->SetData(f, std::move(*bytes));
  return data;
}

void TClipboard::SetDataObject(const TDataObject& data) {
  Scoped open(*this);
  Adding();
  // The old content is already gone here, so an object without formats leaves the clipboard empty.
  // A format that yields no data is skipped.
  for (TClipboardFormat f : data.Formats())
    if (auto bytes = data.GetData(f)) Model().SetData(this, f, std::move(*bytes));
}

}  // namespace platform
