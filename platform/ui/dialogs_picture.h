// The open dialog for pictures: its filter lists the file extensions of the registered
// picture classes (graphic.h).
#pragma once

#include <string>

#include "platform/ui/dialogs.h"

namespace platform {

// Ties a file extension (without the dot) to a picture class name and a description for
// the filter. The standard classes' extensions are known from the start (bmp, jpg, jpeg,
// png, ico, emf, wmf). Registering an extension again replaces its entry.
void RegisterPictureFileFormat(const std::string& extension, const std::string& description,
                               const std::string& className);

// "All (*.bmp;*.png)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp|..." over the extensions whose class
// is registered as a picture class now; empty when there is none.
std::string GraphicFilter();

class TOpenPictureDialog : public TOpenDialog {
 public:
  // The filter is GraphicFilter() as of construction.
  explicit TOpenPictureDialog(TComponent* owner = nullptr);
};

}  // namespace platform
