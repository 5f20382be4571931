// The metafile picture: an enhanced metafile (or, when it came as one and cannot be converted
// yet, a Windows metafile) with its size. Width and Height are pixels of the 96-ppi reference;
// MMWidth and MMHeight the same size in 0.01 mm, taken from the header's frame on load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphic.h"
#include "platform/metafile/enh_metafile.h"

namespace platform {

class TMetafile : public TGraphic {
 public:
  TMetafile() = default;
  ~TMetafile() override;
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;

  std::string ClassName() const override { return "TMetafile"; }

  // Pixels at 96 ppi (MMWidth * 96 / 2540, rounded); setting them sets MMWidth/MMHeight.
  Integer Width() const override;
  Integer Height() const override;
  void SetSize(Integer width, Integer height) override;
  Integer MMWidth() const { return mmWidth_; }
  Integer MMHeight() const { return mmHeight_; }
  void SetMMWidth(Integer value);
  void SetMMHeight(Integer value);
  // Units per inch of a placeable WMF's bounding box; 0 means 1440.
  Word Inch() const { return inch_; }
  void SetInch(Word value);
  // False: SaveToStream writes a placeable WMF (see SaveToStream).
  bool Enhanced() const { return enhanced_; }
  void SetEnhanced(bool value);

  bool Empty() const override { return !emf_ && wmf_.empty(); }
  // The bitmaps the enhanced metafile's records draw, 4 bytes a pixel of each as its header
  // declares it (a kept Windows metafile counts none).
  Int64 PixelMemory() const override;

  // The metafile's own handle (created on first use, freed with the picture); 0 when there is
  // no enhanced metafile.
  HENHMETAFILE Handle() const;
  // Takes the handle over (the picture frees it); size from its frame. 0 or a handle that is
  // no metafile empties the picture.
  void SetHandle(HENHMETAFILE handle);
  std::shared_ptr<const TEnhMetaFile> EnhMetaFile() const { return emf_; }
  // The Windows metafile kept as loaded (placeable header included), when there is no EMF.
  const std::string& WmfBytes() const { return wmf_; }

  // An EMF, a placeable WMF or a plain WMF from the stream's position (left after it).
  // Placeable WMFs go through ConvertWmfToEmf; while that cannot convert, the WMF bytes are kept
  // as they are (Enhanced false). Bad data raise EInvalidGraphic "Metafile is not valid" and
  // leave the picture unchanged.
  void LoadFromStream(TStream& stream) override;
  // Enhanced: the EMF bytes. Not enhanced: a placeable WMF through ConvertEmfToPlaceableWmf;
  // while that cannot convert, the EMF bytes are written after all. A kept WMF is written as it
  // was loaded. An empty picture writes nothing.
  void SaveToStream(TStream& stream) const override;

  // Only from another TMetafile; the metafile bytes are shared, the handle is not.
  void Assign(const TGraphic& source) override;
  std::unique_ptr<TGraphic> Clone() const override;
  void Clear();

  // A metafile draws itself (through PlayEnhMetaFileOnto), so there is no surface to draw from.
  TDrawSource DrawSource() const override { return {}; }
  void DrawOnto(TPixelSurface& target, const TRect& dest, TStretchFilter filter = TStretchFilter::Nearest,
                const TRect* clip = nullptr) const override;
  // The enhanced metafile's records played onto the context, clipped to `dest`
  // (PlayEnhMetaFileOnDC); false for a kept Windows metafile.
  bool PlayOnto(TDeviceContext* dc, const TRect& dest) const override;

 private:
  void SetEnhMetaFile(std::shared_ptr<const TEnhMetaFile> emf, HENHMETAFILE ownedHandle);
  void FreeHandle() const;

  std::shared_ptr<const TEnhMetaFile> emf_;
  std::string wmf_;
  mutable HENHMETAFILE handle_ = 0;
  Integer mmWidth_ = 0;
  Integer mmHeight_ = 0;
  Word inch_ = 0;
  bool enhanced_ = true;
};

}  // namespace platform
