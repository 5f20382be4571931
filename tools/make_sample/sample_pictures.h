// The pictures of the sample document, drawn in code.
#pragma once

#include <memory>

#include "platform/graphics/png_image.h"

namespace zt::sample {

// A bar chart with axes and grid lines (360 x 200).
std::unique_ptr<platform::TPngImage> MakeBarChart();
// Hue across, lightness down (320 x 100).
std::unique_ptr<platform::TPngImage> MakeColorGradient();

}  // namespace zt::sample
