// The picture base class and the registry of picture classes by class name (documents store
// these names).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/graphic_errors.h"
#include "platform/graphics/pixel_draw.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/object.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace platform {

class TDeviceContext;

class TGraphic : public TObject {
 public:
  virtual std::string ClassName() const = 0;

  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  // Changes the size; the default raises EInvalidGraphicOperation (pictures that cannot be
  // resized).
  virtual void SetSize(Integer width, Integer height);
  void SetWidth(Integer width) { SetSize(width, Height()); }
  void SetHeight(Integer height) { SetSize(Width(), height); }

  virtual bool Empty() const = 0;
  // The bytes the picture's pixels take decoded, 4 a pixel: what it costs a document to hold and
  // draw it. A picture that draws itself (a metafile) counts the bitmaps it carries.
  virtual Int64 PixelMemory() const { return Int64{Width()} * Height() * 4; }
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value);

  // Reads the picture from the stream's position; EInvalidGraphic (or a subclass) on bad data,
  // leaving the picture as it was.
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  // Copies `source`; EConvertError "Cannot assign a %s to a %s" when the class cannot take it.
  virtual void Assign(const TGraphic& source);
  // A new picture of the same class holding the same image.
  virtual std::unique_ptr<TGraphic> Clone() const = 0;

  // Draws the picture stretched onto `dest` (target pixels; a negative width or height
  // mirrors) of a 32- or 24-bit surface, blending by the picture's alpha or transparent colour.
  // `clip`, when given, limits the target pixels touched. On a 32-bit target the fourth byte
  // receives the coverage (alpha "over" rule). Pictures that cannot be decoded draw nothing.
  virtual void DrawOnto(TPixelSurface& target, const TRect& dest, TStretchFilter filter = TStretchFilter::Nearest,
                        const TRect* clip = nullptr) const;

  // What DrawOnto draws from: the picture as a surface (owned by the picture, valid until it
  // changes) with its transparency rule; a null surface when there is none (nothing to draw, or
  // a picture that draws itself, like a metafile).
  struct TDrawSource {
    const TPixelSurface* surface = nullptr;
    TTransparency transparency = TTransparency::Opaque;
    std::uint32_t keyColour = 0;  // 0x00BBGGRR, for KeyColour
    // Keeps `surface` alive when the picture does not hold it (one decoded for a size).
    std::shared_ptr<const TPixelSurface> holder;
  };
  virtual TDrawSource DrawSource() const { return {}; }
  // What the picture is drawn from over `width` x `height` target pixels: a picture that decodes
  // at a lower resolution (JPEG, PNG) gives a surface no larger than it needs there, so that
  // memory follows what is drawn rather than what a file's header claims. DrawSource() by default.
  virtual TDrawSource DrawSourceFor(Integer width, Integer height) const;
  // The same for a picture of which only `window` of those target pixels is shown (a picture far
  // larger than the page, cut by its clip): `*part` receives the rectangle of the picture's own
  // pixels (0 .. Width(), 0 .. Height()) that the surface holds. A picture decoded only when drawn
  // holds no more than that part; by default the whole picture (DrawSourceFor).
  virtual TDrawSource DrawSourceWithin(Integer width, Integer height, const TRect& window, TRect* part) const;
  // Draws a picture that draws itself (a metafile) stretched onto `dest` (logical units) of a
  // device context that has no pixels to compose it on, a recording above all, by its own
  // records, clipped to `dest`, the context's state as it was afterwards; false when it has none
  // to play.
  virtual bool PlayOnto(TDeviceContext* dc, const TRect& dest) const;

  // Called after every change of the image or its drawing properties (Modified lets code
  // that changed the pixels directly report it).
  std::function<void(TGraphic&)> OnChange;
  void Modified() { Changed(); }

 protected:
  void Changed();
  // Raises EConvertError "Cannot assign a <source class> to a <this class>".
  [[noreturn]] void AssignError(const TGraphic& source) const;

  bool transparent_ = false;
};

// The bytes from the stream's position to its end (at most MaxImageBytes() + 16 MiB, more is
// never part of a picture we can hold); the position moves past them.
std::string ReadStreamRest(TStream& stream);
// The same bytes without a copy when the stream is a memory stream (a view of its buffer, valid
// while the stream is unchanged); otherwise read into `holder`. The position is not moved for
// a memory stream: the caller sets it after what it used.
std::string_view StreamRestView(TStream& stream, std::string& holder);

// A picture class: its name and how to make an empty instance.
struct TGraphicClass {
  std::string name;
  std::function<std::unique_ptr<TGraphic>()> create;
};

// Registers a picture class under its name (replacing an earlier one of that name).
// "TBitmap", "TJPEGImage", "TIcon" and "TPngImage" are registered from the start.
void RegisterGraphicClass(TGraphicClass graphicClass);
// The class registered under `name` (exact match), or nullptr.
const TGraphicClass* FindGraphicClass(std::string_view name);
std::vector<std::string> RegisteredGraphicClassNames();
// A new empty picture of the class registered under `name`, or nullptr.
std::unique_ptr<TGraphic> CreateGraphicByClassName(std::string_view name);

// The picture classes the registry starts with (graphic_classes.cpp).
std::vector<TGraphicClass> StandardGraphicClasses();

}  // namespace platform
