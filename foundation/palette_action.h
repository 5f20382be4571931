// What pictures and backgrounds do when the screen works with a palette.
#pragma once

namespace zt {

enum TZTPaletteAction { ztpaDoNothing, ztpaAssignPalette, ztpaCreateCopies, ztpaCreateCopiesEx };

}  // namespace zt
