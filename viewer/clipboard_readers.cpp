#include "viewer/clipboard_readers.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "foundation/clipboard_formats.h"
#include "platform/clipboard/clipboard_payloads.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile.h"
#include "platform/ui/ui_backend.h"

namespace zt {
namespace {

platform::TClipboardModel& Board() { return platform::UiBackend().Clipboard(); }

std::unique_ptr<platform::TMemoryStream> StreamOf(std::string_view bytes) {
  auto stream = std::make_unique<platform::TMemoryStream>();
  if (!bytes.empty()) stream->WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  stream->SetPosition(0);
  return stream;
}

// An RTF document opens with "{\rtf" after any white space; other bytes offered as RTF are none.
bool OpensRTFDocument(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

}  // namespace

platform::TClipboardFormat ClipboardFormatFileGroupDescriptorW() {
  static const platform::TClipboardFormat format = platform::RegisterClipboardFormat("FileGroupDescriptorW");
  return format;
}

std::vector<platform::TClipboardFormat> TZTClipboardDataObject::Formats() const { return Board().Formats(); }
bool TZTClipboardDataObject::HasFormat(platform::TClipboardFormat format) const { return Board().HasFormat(format); }
std::optional<std::string> TZTClipboardDataObject::GetData(platform::TClipboardFormat format) const {
  return Board().GetData(format);
}

std::optional<std::string> ZTFPayloadOf(std::string_view block, std::string* error) {
  if (block.size() < 4) return std::string();
  const auto raw = static_cast<std::uint32_t>(static_cast<unsigned char>(block[0])) |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(block[1])) << 8 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(block[2])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(block[3])) << 24;
  const auto length = static_cast<std::int32_t>(raw);
  if (length < 0 || static_cast<std::uint64_t>(length) > block.size() - 4) {
    if (error)
      *error = "Zentrova Format block at offset 0: the length " + std::to_string(length) + " does not fit the " +
               std::to_string(block.size() - 4) + " bytes after it";
    return std::nullopt;
  }
  return std::string(block.substr(4, static_cast<std::size_t>(length)));
}

bool HasFormat(const platform::TDataObject& data, platform::TClipboardFormat format) {
  return format != 0 && data.HasFormat(format);
}

std::unique_ptr<platform::TMemoryStream> GetAsStream(const platform::TDataObject& data,
                                                     platform::TClipboardFormat format) {
  std::optional<std::string> block = data.GetData(format);
  if (!block) return nullptr;
  if (format == ClipboardFormatRTF() && !OpensRTFDocument(*block)) return nullptr;
  if (format != ClipboardFormatZTF()) return StreamOf(*block);
  std::optional<std::string> payload = ZTFPayloadOf(*block);
  return payload ? StreamOf(*payload) : nullptr;
}

bool GetAsTextA(const platform::TDataObject& data, platform::TClipboardFormat format, std::string& text) {
  std::optional<std::string> block = data.GetData(format);
  if (!block) return false;
  text = block->substr(0, block->find('\0'));
  return true;
}

bool GetAsTextW(const platform::TDataObject& data, platform::TClipboardFormat format, std::string& text) {
  std::optional<std::string> block = data.GetData(format);
  if (!block) return false;
  std::size_t end = 0;
  while (end + 1 < block->size() && ((*block)[end] != '\0' || (*block)[end + 1] != '\0')) end += 2;
  block->resize(end);
  text = std::move(*block);
  return true;
}

std::unique_ptr<platform::TBitmap> GetAsBitmap(const platform::TDataObject& data, bool tryDibFirst) {
  auto read = [&](platform::TClipboardFormat format) -> std::unique_ptr<platform::TBitmap> {
    std::optional<std::string> block = data.GetData(format);
    if (!block) return nullptr;
    auto bitmap = std::make_unique<platform::TBitmap>();
    try {
      bitmap->LoadFromPackedDib(reinterpret_cast<const platform::Byte*>(block->data()), block->size());
    } catch (const std::exception&) {
      return nullptr;
    }
    if (bitmap->Empty()) return nullptr;
    return bitmap;
  };
  if (tryDibFirst)
    if (auto bitmap = read(platform::CF_DIB)) return bitmap;
  return read(platform::CF_BITMAP);
}

std::unique_ptr<platform::TMetafile> GetAsMetafile(const platform::TDataObject& data, bool pictFormat) {
  for (platform::TClipboardFormat format : {platform::CF_ENHMETAFILE, platform::CF_METAFILEPICT}) {
    if (format == platform::CF_METAFILEPICT && !pictFormat) break;
    std::optional<std::string> block = data.GetData(format);
    if (!block) continue;
    auto metafile = std::make_unique<platform::TMetafile>();
    try {
      platform::TPointerStream stream(*block);
      metafile->LoadFromStream(stream);
    } catch (const std::exception&) {
      continue;
    }
    if (!metafile->Empty()) return metafile;
  }
  return nullptr;
}

std::unique_ptr<platform::TStringList> GetAsFiles(const platform::TDataObject& data) {
  std::optional<std::string> block = data.GetData(platform::CF_HDROP);
  if (!block) return nullptr;
  std::optional<std::vector<std::string>> names = platform::ReadDropFiles(*block);
  if (!names) return nullptr;
  auto files = std::make_unique<platform::TStringList>();
  for (std::string& name : *names) files->Add(std::move(name));
  return files;
}

std::optional<std::u16string> GetFileGroupDescriptorName(const platform::TDataObject& data) {
  std::optional<std::string> block = data.GetData(ClipboardFormatFileGroupDescriptorW());
  if (!block) return std::nullopt;
  return platform::ReadFileDescriptorName(*block);
}

}  // namespace zt
