// The recording context's objects: creation records the first time a handle is used in the
// metafile, object indices (the lowest free one from 1), SELECTOBJECT; and the functions that
// open and close a recording.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <unordered_set>

#include "platform/gdi/font_object.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen_brush.h"
#include "platform/gdi/region.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/metafile_dib.h"

namespace platform {

// Takes the lowest free slot from 1 up and grows the vector by one when none is free: with 1 and 3
// in use it returns 2. Slot 0 is passed over, because ObjectIndex uses 0 for "no object". The
// vector must therefore already hold its slot 0, or the first push would give out 0.
std::uint32_t TMetafileDC::FreeIndex() {
  for (std::size_t i = 1; i < indexUsed_.size(); ++i) {
    if (!indexUsed_[i]) {
      indexUsed_[i] = true;
      return static_cast<std::uint32_t>(i);
    }
  }
  indexUsed_.push_back(true);
  return static_cast<std::uint32_t>(indexUsed_.size() - 1);
}

// Index 0 and indices beyond the vector are ignored, so a caller may pass one that was not handed
// out.
void TMetafileDC::ReleaseIndex(std::uint32_t index) {
  if (index > 0 && index < indexUsed_.size()) indexUsed_[index] = false;
}

// Forgets recorded objects whose handle is dead or now names another object, and writes a delete
// record for each. ObjectIndex runs it before it creates a new object, so the freed indices can be
// used again at once.
void TMetafileDC::SweepDeleted() {
  // Objects selected now or in a saved state stay: restoring the state selects them again.
  std::unordered_set<HGDIOBJ> selected;
  const auto keep = [&selected](const TDCState& state) {
    selected.insert({state.penHandle, state.brushHandle, state.fontHandle, state.paletteHandle});
  };
  keep(State());
  for (int i = 0; i < SavedStateCount(); ++i) keep(SavedState(i));
  // Deleted in the order of their indices: the records must not depend on the handle values
  // the process gave out before (the map's order does).
  std::vector<std::uint32_t> deleted;
  // erase() returns the next entry, so the iterator is advanced by hand only when the entry stays.
  for (auto it = objects_.begin(); it != objects_.end();) {
    const HGDIOBJ handle = it->first;
    // An object no longer alive went with its handle; only a live one needs the table.
    const bool gone = !selected.contains(handle) &&
                      (it->second.object.expired() || FindGdiObject(handle) != it->second.object.lock());
    // The expired() test is needed beside the comparison: when the object is dead and the handle
    // finds nothing, both sides are null and would compare equal, which would keep the entry.
    if (gone) {
      deleted.push_back(it->second.index);
      ReleaseIndex(it->second.index);
      it = objects_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(deleted.begin(), deleted.end());
  for (const std::uint32_t index : deleted) writer_.AddValue(EMR_DELETEOBJECT, index);
  // The next sweep waits until the table has doubled, which keeps the cost per created object low:
  // 3 entries left give a threshold of 8, and 10 left give 20.
  sweepAt_ = std::max<std::size_t>(8, objects_.size() * 2);
}

std::uint32_t TMetafileDC::ObjectIndex(HGDIOBJ handle) {
  // A stock handle carries its own number: clearing the base bits leaves it, and no creation
  // record or table entry is needed.
  if (IsStockHandle(handle)) return EmfStockObject(static_cast<int>(handle & ~kStockHandleBase));
  return ObjectIndex(handle, FindGdiObject(handle));
}

// Gives the index under which the object is known in the recording, writing its creation record on
// first use. The result is 0 for a missing object or a kind that has no creation record, and
// callers must then write no select record.
std::uint32_t TMetafileDC::ObjectIndex(HGDIOBJ handle, const std::shared_ptr<TGdiObject>& object) {
  if (IsStockHandle(handle)) return EmfStockObject(static_cast<int>(handle & ~kStockHandleBase));
  auto found = objects_.find(handle);
  if (found != objects_.end()) {
    // The handle value alone proves nothing, so the objects themselves are compared. A null object
    // fails the test too: its old entry is deleted below and the result is 0.
    if (object && found->second.object.lock() == object) return found->second.index;
    // The handle was deleted (and maybe given to another object) since it was recorded.
    writer_.AddValue(EMR_DELETEOBJECT, found->second.index);
    ReleaseIndex(found->second.index);
    objects_.erase(found);
  }
  if (!object) return 0;
  if (objects_.size() >= sweepAt_) SweepDeleted();
  const std::uint32_t index = CreateObjectRecord(handle, object);
  // The entry only watches the object and does not keep it alive, which is what lets a later
  // lookup or sweep notice that it was deleted.
  if (index) objects_[handle] = TRecordedObject{index, object};
  return index;
}

// Each cast relies on Kind() naming the real class. An index is taken only inside a case that
// writes a record, so the default case returns 0 without using up a slot.
std::uint32_t TMetafileDC::CreateObjectRecord(HGDIOBJ, const std::shared_ptr<TGdiObject>& object) {
  switch (object->Kind()) {
    case TGdiObjectKind::Pen: {
      const auto& pen = static_cast<const TPenObject&>(*object);
      const std::uint32_t index = FreeIndex();
      writer_.CreatePen(index, pen.ToLogPen());
      return index;
    }
    case TGdiObjectKind::ExtPen: {
      const auto& pen = static_cast<const TPenObject&>(*object);
      EXTLOGPEN32 log{};
      log.elpPenStyle = pen.style;
      // A negative width has to become 0 before the unsigned conversion, or -1 would be stored as
      // 4294967295.
      log.elpWidth = static_cast<std::uint32_t>(std::max(pen.width, 0));
      log.elpBrushStyle = pen.brushStyle;
      log.elpColor = pen.color;
      log.elpHatch = pen.hatch;
      log.elpNumEntries = static_cast<std::uint32_t>(pen.userStyle.size());
      const std::uint32_t index = FreeIndex();
      writer_.ExtCreatePen(index, log, pen.userStyle);
      return index;
    }
    case TGdiObjectKind::Brush: {
      const auto& brush = static_cast<const TBrushObject&>(*object);
      const std::uint32_t index = FreeIndex();
      // A pattern brush without pattern data is written as a plain log brush. PatternDib builds a
      // table of real colours for monochrome patterns, hence DIB_RGB_COLORS rather than palette
      // indices.
      if (brush.style == BS_PATTERN && brush.pattern) {
        const TDib dib = PatternDib(*brush.pattern);
        writer_.CreatePatternBrush(brush.pattern->monochrome ? EMR_CREATEMONOBRUSH : EMR_CREATEDIBPATTERNBRUSHPT,
                                   index, DIB_RGB_COLORS, dib.info, dib.bits);
      } else {
        writer_.CreateBrushIndirect(index, brush.ToLogBrush());
      }
      return index;
    }
    case TGdiObjectKind::Font: {
      const auto& font = static_cast<const TFontObject&>(*object);
      const std::uint32_t index = FreeIndex();
      writer_.ExtCreateFontIndirectW(index, font.LogFont());
      return index;
    }
    case TGdiObjectKind::Palette: {
      const auto& palette = static_cast<const TPaletteObject&>(*object);
      const std::uint32_t index = FreeIndex();
      writer_.CreatePalette(index, palette.entries);
      return index;
    }
    default:
      return 0;
  }
}

// The base class selects first, and a failed selection records nothing. What is written then
// depends on the kind: a region goes out as clip data, a palette and the other objects by index.
HGDIOBJ TMetafileDC::SelectObject(HGDIOBJ handle) {
  const HGDIOBJ old = TMeasureDC::SelectObject(handle);
  if (!Recording() || !old) return old;
  std::shared_ptr<TGdiObject> object = FindGdiObject(handle);
  if (!object) return old;
  if (object->Kind() == TGdiObjectKind::Region) {
    // RGN_ERROR is not zero and so passes the check on `old` above; without this test a region
    // that was refused would still be recorded.
    if (old == static_cast<HGDIOBJ>(RGN_ERROR)) return old;
    if (auto region = FindRegion(handle)) writer_.ExtSelectClipRgn(RGN_COPY, RegionToData(region->region));
    return old;
  }
  if (object->Kind() == TGdiObjectKind::Palette) {
    if (const std::uint32_t index = ObjectIndex(handle, object)) writer_.AddValue(EMR_SELECTPALETTE, index);
    return old;
  }
  if (const std::uint32_t index = ObjectIndex(handle, object)) SelectIndex(index);
  return old;
}

HPALETTE TMetafileDC::SelectPalette(HPALETTE palette, bool forceBackground) {
  const HPALETTE old = TMeasureDC::SelectPalette(palette, forceBackground);
  if (old && Recording()) {
    // ObjectIndex may write the creation record, so it has to run before the select record that
    // refers to the index.
    if (const std::uint32_t index = ObjectIndex(palette)) writer_.AddValue(EMR_SELECTPALETTE, index);
  }
  return old;
}

// ---- opening and closing ----

namespace {

std::string Utf8Of(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; *p; ++p) {
    std::uint32_t c = *p;
    // Reading p[1] stays within the string, since after a non-zero unit it is at worst the
    // terminator. The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which is written as
    // F0 9F 98 80.
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// "application\0title\0\0": up to the first double null (at most 64K units).
std::u16string DescriptionOf(const char16_t* text) {
  std::u16string out;
  if (!text) return out;
  for (std::size_t i = 0; i < 0x10000; ++i) {
    out += text[i];
    if (text[i] == 0 && i > 0 && text[i - 1] == 0) return out;
    // For an empty text the second null is supplied here instead of being read from the caller,
    // whose string may end after the first.
    if (text[i] == 0 && i == 0) {
      out += char16_t(0);
      return out;
    }
  }
  out += char16_t(0);
  return out;
}

}  // namespace

HDC CreateEnhMetaFileW(HDC reference, const char16_t* fileName, const TRect* frame, const char16_t* description) {
  TEmfWriterOptions options;
  if (frame) options.frame = *frame;
  options.description = DescriptionOf(description);
  // An empty description arrives as exactly two nulls and is treated like a null pointer: the
  // header gets no description.
  if (options.description == std::u16string(2, char16_t(0))) options.description.clear();
  // The recording always answers like the 96-ppi screen its header names, whatever the
  // reference context is.
  (void)reference;
  // The caller holds the only pointer to the recorder until CloseEnhMetaFile deletes it. The file
  // name is just stored for now; nothing is written to disk before closing.
  auto* dc = new TMetafileDC(std::move(options));
  if (fileName) dc->outputPath = Utf8Of(fileName);
  return dc;
}

// Ends the recording and turns its bytes into a metafile handle. A context that is no recorder, or
// one already finished, gives 0 and is left alone; in every other case the context is gone
// afterwards, even when the result is 0.
HENHMETAFILE CloseEnhMetaFile(HDC dc) {
  auto* recorder = dynamic_cast<TMetafileDC*>(dc);
  if (!recorder || recorder->Finished()) return 0;
  std::vector<Byte> bytes = recorder->Finish();
  // Copied because the recorder that owns the string is deleted before the path is used.
  const std::string path = recorder->outputPath;
  delete recorder;
  if (!path.empty()) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here as well, since writing to an unopened stream
    // puts it into the failed state.
    if (!file) return 0;
  }
  return CreateEnhMetaFileHandle(std::move(bytes));
}

}  // namespace platform
