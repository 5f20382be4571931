/*
 * Turns each finished page into a BMP, JPEG or GIF file. The three FinishPage methods share one
 * path: the base FinishPage runs, PageBitmap delivers the page at the scaled size in the chosen
 * pixel format, the format's encoder writes it through WritePageOutput, and KeepPageBitmap takes
 * the bitmap back.
 */
#include "export/formats/graphics/raster_engines.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "export/formats/graphics/graphics_engine_dlgs.h"
#include "platform/graphics/gif_writer.h"
#include "platform/graphics/jpeg_image.h"

namespace ox {

ToxBMPEngine::ToxBMPEngine(platform::TComponent* AOwner) : ToxCustomGraphicsEngine(AOwner) {
  SetFileExtension("bmp");
  SetFileDescription("Windows Bitmap");
}

void ToxBMPEngine::FinishPage() {
  ToxCustomGraphicsEngine::FinishPage();
  std::unique_ptr<platform::TBitmap> bitmap = PageBitmap(ScaledWidth(), ScaledHeight(), PixelFormat(), Monochrome());
  WritePageOutput([&bitmap](platform::TStream& stream) { bitmap->SaveToStream(stream); });
  // Stays after the write: the callback reads bitmap by reference, and moving it away earlier
  // would leave a null pointer there.
  KeepPageBitmap(std::move(bitmap));
}

ToxJPEGEngine::ToxJPEGEngine(platform::TComponent* AOwner) : ToxCustomGraphicsEngine(AOwner) {
  SetFileExtension("jpg");
  SetFileDescription("JPEG File Interchange Format");
}

// Whatever the caller passes, quality_ ends up within the range TJPEGImage uses for its
// compression quality.
void ToxJPEGEngine::SetQuality(Integer value) { quality_ = std::clamp<Integer>(value, 1, 100); }

void ToxJPEGEngine::FinishPage() {
  ToxCustomGraphicsEngine::FinishPage();
  std::unique_ptr<platform::TBitmap> bitmap = PageBitmap(ScaledWidth(), ScaledHeight(), PixelFormat(), Monochrome());
  platform::TJPEGImage jpeg;
  jpeg.SetCompressionQuality(quality_);
  jpeg.SetProgressiveEncoding(progressiveEncoding_);
  jpeg.Assign(*bitmap);
  // Nothing below reads the page bitmap, only jpeg, so it goes back before the write, earlier than
  // in the BMP and GIF engines.
  KeepPageBitmap(std::move(bitmap));
  // JPEG has no one-bit form: a black-and-white page is written with one grey channel.
  jpeg.SetGrayscale(Monochrome());
  // Encodes with the settings held at this moment, so quality, progressive and greyscale must all
  // be set above it.
  jpeg.Compress();
  WritePageOutput([&jpeg](platform::TStream& stream) { jpeg.SaveToStream(stream); });
}

ToxGIFEngine::ToxGIFEngine(platform::TComponent* AOwner) : ToxCustomGraphicsEngine(AOwner) {
  SetFileExtension("gif");
  SetFileDescription("Graphics Interchange Format");
}

void ToxGIFEngine::FinishPage() {
  ToxCustomGraphicsEngine::FinishPage();
  std::unique_ptr<platform::TBitmap> bitmap = PageBitmap(ScaledWidth(), ScaledHeight(), PixelFormat(), Monochrome());
  WritePageOutput([&bitmap](platform::TStream& stream) { platform::WriteGif(bitmap->Surface(), stream); });
  KeepPageBitmap(std::move(bitmap));
}

platform::TModalResult ToxBMPEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxBMPEngineDlg>(*this); }

platform::TModalResult ToxJPEGEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxJPEGEngineDlg>(*this); }

platform::TModalResult ToxGIFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxGIFEngineDlg>(*this); }

}  // namespace ox
