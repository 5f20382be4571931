// The screen resolution the export pack works in, read once at start-up: every page coordinate
// and every length in settings objects and page items is in these screen pixels. Also the
// installed font names, in the order the writers search them.
#pragma once

#include <vector>

#include "platform/rtl/types.h"

namespace ox {

// Pixels per inch of the screen, and that value / 72.
extern int ScreenPixelsPerInch;
extern double ScreenPixelsPerPoint;

// Sets both values; start-up reads the screen's, tests model other screens with it.
void SetScreenResolution(int pixelsPerInch);

// The installed font names in the screen's order, except that "Arial Unicode MS" (any case), when
// installed, comes last. Made on first use.
const std::vector<platform::UnicodeString>& SystemFontList();

}  // namespace ox
