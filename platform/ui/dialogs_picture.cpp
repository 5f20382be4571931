/*
 * Keeps one process-wide list, guarded by a mutex, that ties file extensions to picture class
 * names, and builds the open dialog's filter text from it. Registration edits the list, while
 * GraphicFilter picks the entries whose class can be found at that moment and formats them. The
 * dialog takes that text once, in its constructor, so later registrations do not reach a dialog
 * that already exists.
 */
#include "platform/ui/dialogs_picture.h"

#include <mutex>
#include <vector>

#include "platform/graphics/graphic.h"

namespace platform {
namespace {

struct PictureFileFormat {
  std::string extension, description, className;
};

struct Formats {
  std::mutex mutex;
  std::vector<PictureFileFormat> list{
      {"bmp", "Bitmaps", "TBitmap"},
      {"jpg", "JPEG Image File", "TJPEGImage"},
      {"jpeg", "JPEG Image File", "TJPEGImage"},
      {"png", "Portable Network Graphics", "TPngImage"},
      {"ico", "Icons", "TIcon"},
      {"emf", "Enhanced Metafiles", "TMetafile"},
      {"wmf", "Metafiles", "TMetafile"},
  };
};

Formats& Known() {
  static Formats formats;
  return formats;
}

}  // namespace

void RegisterPictureFileFormat(const std::string& extension, const std::string& description,
                               const std::string& className) {
  Formats& f = Known();
  std::lock_guard lock(f.mutex);
  // Extensions compare exactly, case included, and a match is overwritten in place so it keeps its
  // position in the filter.
  for (PictureFileFormat& format : f.list)
    if (format.extension == extension) {
      format = {extension, description, className};
      return;
    }
  f.list.push_back({extension, description, className});
}

std::string GraphicFilter() {
  std::vector<PictureFileFormat> usable;
  {
    Formats& f = Known();
    std::lock_guard lock(f.mutex);
    // The lock is held across FindGraphicClass, so nothing that runs there may call back into this
    // list on the same thread: std::mutex is not recursive.
    for (const PictureFileFormat& format : f.list)
      if (FindGraphicClass(format.className)) usable.push_back(format);
  }
  if (usable.empty()) return {};
  std::string all, entries;
  for (const PictureFileFormat& format : usable) {
    std::string mask = "*." + format.extension;
    all += (all.empty() ? "" : ";") + mask;
    entries += "|" + format.description + " (" + mask + ")|" + mask;
  }
  return "All (" + all + ")|" + all + entries;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) { SetFilter(GraphicFilter()); }

}  // namespace platform
