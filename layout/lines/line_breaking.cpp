// Line-breaking classes, the pair table and the break searches.
#include "layout/lines/line_breaking.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/text/item_text.h"
#include "foundation/text/special_chars.h"
#include "platform/rtl/dictionary_breaks.h"

namespace zt {

namespace {

// A run of code units that share one class. The bounds are char16_t, so a character beyond U+FFFF
// cannot be listed, and its two surrogate units stay at the AL default. Two AL units with no space
// between them get no break from the pair table, which keeps a surrogate pair together.
struct TClassRange {
  char16_t first;
  // Inclusive, so a single unit has first equal to last, as in {0x0022, 0x0022, lbQU}.
  char16_t last;
  TZTLineBreakClass cls;
};

// Every code unit that is not AL, in ascending order. No code unit is IS.
constexpr TClassRange kClassRanges[] = {
    {0x0000, 0x0008, lbCM}, {0x0009, 0x0009, lbBA}, {0x000B, 0x000B, lbCM}, {0x000E, 0x001F, lbCM},
    {0x0022, 0x0022, lbQU}, {0x0024, 0x0024, lbGL}, {0x0025, 0x0025, lbPO}, {0x0027, 0x0027, lbQU},
    {0x0028, 0x0028, lbOP}, {0x0029, 0x0029, lbCL}, {0x002B, 0x002B, lbPR}, {0x002D, 0x002D, lbHY},
    {0x002F, 0x002F, lbSY}, {0x0030, 0x0039, lbNU}, {0x003F, 0x003F, lbEX}, {0x005B, 0x005B, lbOP},
    {0x005C, 0x005C, lbPR}, {0x005D, 0x005D, lbCL}, {0x007B, 0x007B, lbOP}, {0x007C, 0x007C, lbBA},
    {0x007D, 0x007D, lbCL}, {0x007F, 0x009F, lbCM}, {0x00A0, 0x00A0, lbGL}, {0x00A2, 0x00A2, lbPO},
    {0x00A3, 0x00A5, lbPR}, {0x00AB, 0x00AB, lbQU}, {0x00AD, 0x00AD, lbBA}, {0x00B0, 0x00B0, lbPO},
    {0x00B1, 0x00B1, lbPR}, {0x00B4, 0x00B4, lbBB}, {0x00BB, 0x00BB, lbQU}, {0x02C8, 0x02C8, lbBB},
    {0x02CC, 0x02CC, lbBB}, {0x0300, 0x034F, lbCM}, {0x0360, 0x036F, lbCM}, {0x0483, 0x0486, lbCM},
    {0x0488, 0x0489, lbCM}, {0x058A, 0x058A, lbBA}, {0x0591, 0x05A1, lbCM}, {0x05A3, 0x05B9, lbCM},
    {0x05BB, 0x05BD, lbCM}, {0x05BF, 0x05BF, lbCM}, {0x05C1, 0x05C2, lbCM}, {0x05C4, 0x05C4, lbCM},
    {0x064B, 0x0655, lbCM}, {0x0660, 0x0669, lbNU}, {0x0670, 0x0670, lbCM}, {0x06D6, 0x06E4, lbCM},
    {0x06E7, 0x06E8, lbCM}, {0x06EA, 0x06ED, lbCM}, {0x06F0, 0x06F9, lbNU}, {0x070F, 0x070F, lbCM},
    {0x0711, 0x0711, lbCM}, {0x0730, 0x074A, lbCM}, {0x07A6, 0x07B0, lbCM}, {0x0901, 0x0903, lbCM},
    {0x093C, 0x093C, lbCM}, {0x093E, 0x094D, lbCM}, {0x0951, 0x0954, lbCM}, {0x0962, 0x0963, lbCM},
    {0x0966, 0x096F, lbNU}, {0x0981, 0x0983, lbCM}, {0x09BC, 0x09BC, lbCM}, {0x09BE, 0x09C4, lbCM},
    {0x09C7, 0x09C8, lbCM}, {0x09CB, 0x09CD, lbCM}, {0x09D7, 0x09D7, lbCM}, {0x09E2, 0x09E3, lbCM},
    {0x09E6, 0x09EF, lbNU}, {0x09F2, 0x09F3, lbPR}, {0x0A02, 0x0A02, lbCM}, {0x0A3C, 0x0A3C, lbCM},
    {0x0A3E, 0x0A42, lbCM}, {0x0A47, 0x0A48, lbCM}, {0x0A4B, 0x0A4D, lbCM}, {0x0A66, 0x0A6F, lbNU},
    {0x0A70, 0x0A71, lbCM}, {0x0A81, 0x0A83, lbCM}, {0x0ABC, 0x0ABC, lbCM}, {0x0ABE, 0x0AC5, lbCM},
    {0x0AC7, 0x0AC9, lbCM}, {0x0ACB, 0x0ACD, lbCM}, {0x0AE6, 0x0AEF, lbNU}, {0x0B01, 0x0B03, lbCM},
    {0x0B3C, 0x0B3C, lbCM}, {0x0B3E, 0x0B43, lbCM}, {0x0B47, 0x0B48, lbCM}, {0x0B4B, 0x0B4D, lbCM},
    {0x0B56, 0x0B57, lbCM}, {0x0B66, 0x0B6F, lbNU}, {0x0B82, 0x0B82, lbCM}, {0x0BBE, 0x0BC2, lbCM},
    {0x0BC6, 0x0BC8, lbCM}, {0x0BCA, 0x0BCD, lbCM}, {0x0BD7, 0x0BD7, lbCM}, {0x0BE7, 0x0BEF, lbNU},
    {0x0C01, 0x0C03, lbCM}, {0x0C3E, 0x0C44, lbCM}, {0x0C46, 0x0C48, lbCM}, {0x0C4A, 0x0C4D, lbCM},
    {0x0C55, 0x0C56, lbCM}, {0x0C66, 0x0C6F, lbNU}, {0x0C82, 0x0C83, lbCM}, {0x0CBE, 0x0CC4, lbCM},
    {0x0CC6, 0x0CC8, lbCM}, {0x0CCA, 0x0CCD, lbCM}, {0x0CD5, 0x0CD6, lbCM}, {0x0CE6, 0x0CEF, lbNU},
    {0x0D02, 0x0D03, lbCM}, {0x0D3E, 0x0D43, lbCM}, {0x0D46, 0x0D48, lbCM}, {0x0D4A, 0x0D4D, lbCM},
    {0x0D57, 0x0D57, lbCM}, {0x0D66, 0x0D6F, lbNU}, {0x0D82, 0x0D83, lbCM}, {0x0DCA, 0x0DCA, lbCM},
    {0x0DCF, 0x0DD4, lbCM}, {0x0DD6, 0x0DD6, lbCM}, {0x0DD8, 0x0DDF, lbCM}, {0x0DF2, 0x0DF3, lbCM},
    {0x0E31, 0x0E31, lbCM}, {0x0E34, 0x0E3A, lbCM}, {0x0E3F, 0x0E3F, lbPR}, {0x0E47, 0x0E4E, lbCM},
    {0x0E50, 0x0E59, lbNU}, {0x0E5A, 0x0E5B, lbNS}, {0x0EB1, 0x0EB1, lbCM}, {0x0EB4, 0x0EB9, lbCM},
    {0x0EBB, 0x0EBC, lbCM}, {0x0EC8, 0x0ECD, lbCM}, {0x0ED0, 0x0ED9, lbNU}, {0x0F0B, 0x0F0B, lbBA},
    {0x0F0C, 0x0F0C, lbGL}, {0x0F18, 0x0F19, lbCM}, {0x0F20, 0x0F29, lbNU}, {0x0F35, 0x0F35, lbCM},
    {0x0F37, 0x0F37, lbCM}, {0x0F39, 0x0F39, lbCM}, {0x0F3A, 0x0F3A, lbOP}, {0x0F3B, 0x0F3B, lbCL},
    {0x0F3C, 0x0F3C, lbOP}, {0x0F3D, 0x0F3D, lbCL}, {0x0F3E, 0x0F3F, lbCM}, {0x0F71, 0x0F84, lbCM},
    {0x0F86, 0x0F87, lbCM}, {0x0F90, 0x0F97, lbCM}, {0x0F99, 0x0FBC, lbCM}, {0x0FC6, 0x0FC6, lbCM},
    {0x102C, 0x1032, lbCM}, {0x1036, 0x1039, lbCM}, {0x1040, 0x1049, lbNU}, {0x1056, 0x1059, lbCM},
    {0x1100, 0x1159, lbID}, {0x115F, 0x115F, lbID}, {0x1160, 0x11A2, lbCM}, {0x11A8, 0x11F9, lbCM},
    {0x1361, 0x1361, lbBA}, {0x1369, 0x1371, lbNU}, {0x1680, 0x1680, lbBA}, {0x169B, 0x169B, lbOP},
    {0x169C, 0x169C, lbCL}, {0x1712, 0x1714, lbCM}, {0x1732, 0x1734, lbCM}, {0x1752, 0x1753, lbCM},
    {0x1772, 0x1773, lbCM}, {0x17B4, 0x17D3, lbCM}, {0x17D4, 0x17D4, lbNS}, {0x17D5, 0x17D5, lbBA},
    {0x17D6, 0x17DA, lbNS}, {0x17DB, 0x17DB, lbPR}, {0x17E0, 0x17E9, lbNU}, {0x1806, 0x1806, lbBB},
    {0x180B, 0x180E, lbCM}, {0x1810, 0x1819, lbNU}, {0x18A9, 0x18A9, lbCM}, {0x2000, 0x2006, lbBA},
    {0x2007, 0x2007, lbGL}, {0x2008, 0x200A, lbBA}, {0x200B, 0x200B, lbZW}, {0x200C, 0x200F, lbCM},
    {0x2010, 0x2010, lbBA}, {0x2011, 0x2011, lbGL}, {0x2012, 0x2013, lbBA}, {0x2014, 0x2014, lbB2},
    {0x2018, 0x2019, lbQU}, {0x201A, 0x201A, lbOP}, {0x201B, 0x201D, lbQU}, {0x201E, 0x201E, lbOP},
    {0x201F, 0x201F, lbQU}, {0x2024, 0x2026, lbIN}, {0x2027, 0x2027, lbBA}, {0x202A, 0x202E, lbCM},
    {0x202F, 0x202F, lbGL}, {0x2030, 0x2037, lbPO}, {0x2039, 0x203A, lbQU}, {0x203C, 0x203C, lbNS},
    {0x2044, 0x2044, lbNS}, {0x2045, 0x2045, lbOP}, {0x2046, 0x2046, lbCL}, {0x205F, 0x205F, lbBA},
    {0x2060, 0x2060, lbGL}, {0x206A, 0x206F, lbCM}, {0x207D, 0x207D, lbOP}, {0x207E, 0x207E, lbCL},
    {0x208D, 0x208D, lbOP}, {0x208E, 0x208E, lbCL}, {0x20A0, 0x20A6, lbPR}, {0x20A7, 0x20A7, lbPO},
    {0x20A8, 0x20B1, lbPR}, {0x20D0, 0x20EA, lbCM}, {0x2103, 0x2103, lbPO}, {0x2109, 0x2109, lbPO},
    {0x2116, 0x2116, lbPR}, {0x2126, 0x2126, lbPO}, {0x2212, 0x2213, lbPR}, {0x2329, 0x2329, lbOP},
    {0x232A, 0x232A, lbCL}, {0x23B4, 0x23B4, lbOP}, {0x23B5, 0x23B5, lbCL}, {0x23B6, 0x23B6, lbQU},
    {0x275B, 0x275E, lbQU}, {0x2762, 0x2763, lbEX}, {0x2768, 0x2768, lbOP}, {0x2769, 0x2769, lbCL},
    {0x276A, 0x276A, lbOP}, {0x276B, 0x276B, lbCL}, {0x276C, 0x276C, lbOP}, {0x276D, 0x276D, lbCL},
    {0x276E, 0x276E, lbOP}, {0x276F, 0x276F, lbCL}, {0x2770, 0x2770, lbOP}, {0x2771, 0x2771, lbCL},
    {0x2772, 0x2772, lbOP}, {0x2773, 0x2773, lbCL}, {0x2774, 0x2774, lbOP}, {0x2775, 0x2775, lbCL},
    {0x27E6, 0x27E6, lbOP}, {0x27E7, 0x27E7, lbCL}, {0x27E8, 0x27E8, lbOP}, {0x27E9, 0x27E9, lbCL},
    {0x27EA, 0x27EA, lbOP}, {0x27EB, 0x27EB, lbCL}, {0x2983, 0x2983, lbOP}, {0x2984, 0x2984, lbCL},
    {0x2985, 0x2985, lbOP}, {0x2986, 0x2986, lbCL}, {0x2987, 0x2987, lbOP}, {0x2988, 0x2988, lbCL},
    {0x2989, 0x2989, lbOP}, {0x298A, 0x298A, lbCL}, {0x298B, 0x298B, lbOP}, {0x298C, 0x298C, lbCL},
    {0x298D, 0x298D, lbOP}, {0x298E, 0x298E, lbCL}, {0x298F, 0x298F, lbOP}, {0x2990, 0x2990, lbCL},
    {0x2991, 0x2991, lbOP}, {0x2992, 0x2992, lbCL}, {0x2993, 0x2993, lbOP}, {0x2994, 0x2994, lbCL},
    {0x2995, 0x2995, lbOP}, {0x2996, 0x2996, lbCL}, {0x2997, 0x2997, lbOP}, {0x2998, 0x2998, lbCL},
    {0x29D8, 0x29D8, lbOP}, {0x29D9, 0x29D9, lbCL}, {0x29DA, 0x29DA, lbOP}, {0x29DB, 0x29DB, lbCL},
    {0x29FC, 0x29FC, lbOP}, {0x29FD, 0x29FD, lbCL}, {0x2E80, 0x2E99, lbID}, {0x2E9B, 0x2EF3, lbID},
    {0x2F00, 0x2FD5, lbID}, {0x2FF0, 0x2FFB, lbID}, {0x3000, 0x3000, lbID}, {0x3001, 0x3002, lbCL},
    {0x3003, 0x3004, lbID}, {0x3005, 0x3005, lbNS}, {0x3006, 0x3007, lbID}, {0x3008, 0x3008, lbOP},
    {0x3009, 0x3009, lbCL}, {0x300A, 0x300A, lbOP}, {0x300B, 0x300B, lbCL}, {0x300C, 0x300C, lbOP},
    {0x300D, 0x300D, lbCL}, {0x300E, 0x300E, lbOP}, {0x300F, 0x300F, lbCL}, {0x3010, 0x3010, lbOP},
    {0x3011, 0x3011, lbCL}, {0x3012, 0x3013, lbID}, {0x3014, 0x3014, lbOP}, {0x3015, 0x3015, lbCL},
    {0x3016, 0x3016, lbOP}, {0x3017, 0x3017, lbCL}, {0x3018, 0x3018, lbOP}, {0x3019, 0x3019, lbCL},
    {0x301A, 0x301A, lbOP}, {0x301B, 0x301B, lbCL}, {0x301C, 0x301C, lbNS}, {0x301D, 0x301D, lbOP},
    {0x301E, 0x301F, lbCL}, {0x3020, 0x3029, lbID}, {0x302A, 0x302F, lbCM}, {0x3030, 0x303A, lbID},
    {0x303B, 0x303C, lbNS}, {0x303D, 0x303F, lbID}, {0x3041, 0x3041, lbNS}, {0x3042, 0x3042, lbID},
    {0x3043, 0x3043, lbNS}, {0x3044, 0x3044, lbID}, {0x3045, 0x3045, lbNS}, {0x3046, 0x3046, lbID},
    {0x3047, 0x3047, lbNS}, {0x3048, 0x3048, lbID}, {0x3049, 0x3049, lbNS}, {0x304A, 0x3062, lbID},
    {0x3063, 0x3063, lbNS}, {0x3064, 0x3082, lbID}, {0x3083, 0x3083, lbNS}, {0x3084, 0x3084, lbID},
    {0x3085, 0x3085, lbNS}, {0x3086, 0x3086, lbID}, {0x3087, 0x3087, lbNS}, {0x3088, 0x308D, lbID},
    {0x308E, 0x308E, lbNS}, {0x308F, 0x3094, lbID}, {0x3095, 0x3096, lbNS}, {0x3099, 0x309A, lbCM},
    {0x309B, 0x309E, lbNS}, {0x309F, 0x309F, lbID}, {0x30A0, 0x30A1, lbNS}, {0x30A2, 0x30A2, lbID},
    {0x30A3, 0x30A3, lbNS}, {0x30A4, 0x30A4, lbID}, {0x30A5, 0x30A5, lbNS}, {0x30A6, 0x30A6, lbID},
    {0x30A7, 0x30A7, lbNS}, {0x30A8, 0x30A8, lbID}, {0x30A9, 0x30A9, lbNS}, {0x30AA, 0x30C2, lbID},
    {0x30C3, 0x30C3, lbNS}, {0x30C4, 0x30E2, lbID}, {0x30E3, 0x30E3, lbNS}, {0x30E4, 0x30E4, lbID},
    {0x30E5, 0x30E5, lbNS}, {0x30E6, 0x30E6, lbID}, {0x30E7, 0x30E7, lbNS}, {0x30E8, 0x30ED, lbID},
    {0x30EE, 0x30EE, lbNS}, {0x30EF, 0x30F4, lbID}, {0x30F5, 0x30F6, lbNS}, {0x30F7, 0x30FA, lbID},
    {0x30FB, 0x30FB, lbNS}, {0x30FC, 0x30FC, lbID}, {0x30FD, 0x30FD, lbNS}, {0x30FE, 0x30FF, lbID},
    {0x3105, 0x312C, lbID}, {0x3131, 0x318E, lbID}, {0x3190, 0x31B7, lbID}, {0x31F0, 0x31FF, lbNS},
    {0x3200, 0x321C, lbID}, {0x3220, 0x3243, lbID}, {0x3251, 0x327B, lbID}, {0x327F, 0x32CB, lbID},
    {0x32D0, 0x32FE, lbID}, {0x3300, 0x3376, lbID}, {0x337B, 0x33DD, lbID}, {0x33E0, 0x33FE, lbID},
    {0x3400, 0x4DB5, lbID}, {0x4E00, 0x9FA5, lbID}, {0xA000, 0xA48C, lbID}, {0xA490, 0xA4C6, lbID},
    {0xAC00, 0xD7A3, lbID}, {0xF900, 0xFA2D, lbID}, {0xFA30, 0xFA6A, lbID}, {0xFB1E, 0xFB1E, lbCM},
    {0xFD3E, 0xFD3E, lbOP}, {0xFD3F, 0xFD3F, lbCL}, {0xFDFC, 0xFDFC, lbPO}, {0xFE00, 0xFE0F, lbCM},
    {0xFE20, 0xFE23, lbCM}, {0xFE30, 0xFE34, lbID}, {0xFE35, 0xFE35, lbOP}, {0xFE36, 0xFE36, lbCL},
    {0xFE37, 0xFE37, lbOP}, {0xFE38, 0xFE38, lbCL}, {0xFE39, 0xFE39, lbOP}, {0xFE3A, 0xFE3A, lbCL},
    {0xFE3B, 0xFE3B, lbOP}, {0xFE3C, 0xFE3C, lbCL}, {0xFE3D, 0xFE3D, lbOP}, {0xFE3E, 0xFE3E, lbCL},
    {0xFE3F, 0xFE3F, lbOP}, {0xFE40, 0xFE40, lbCL}, {0xFE41, 0xFE41, lbOP}, {0xFE42, 0xFE42, lbCL},
    {0xFE43, 0xFE43, lbOP}, {0xFE44, 0xFE44, lbCL}, {0xFE45, 0xFE46, lbID}, {0xFE49, 0xFE4F, lbID},
    {0xFE50, 0xFE50, lbCL}, {0xFE51, 0xFE51, lbID}, {0xFE52, 0xFE52, lbCL}, {0xFE54, 0xFE55, lbNS},
    {0xFE56, 0xFE57, lbEX}, {0xFE58, 0xFE58, lbID}, {0xFE59, 0xFE59, lbOP}, {0xFE5A, 0xFE5A, lbCL},
    {0xFE5B, 0xFE5B, lbOP}, {0xFE5C, 0xFE5C, lbCL}, {0xFE5D, 0xFE5D, lbOP}, {0xFE5E, 0xFE5E, lbCL},
    {0xFE5F, 0xFE66, lbID}, {0xFE68, 0xFE68, lbID}, {0xFE69, 0xFE69, lbPR}, {0xFE6A, 0xFE6A, lbPO},
    {0xFE6B, 0xFE6B, lbID}, {0xFEFF, 0xFEFF, lbGL}, {0xFF01, 0xFF01, lbEX}, {0xFF02, 0xFF03, lbID},
    {0xFF04, 0xFF04, lbPR}, {0xFF05, 0xFF05, lbPO}, {0xFF06, 0xFF07, lbID}, {0xFF08, 0xFF08, lbOP},
    {0xFF09, 0xFF09, lbCL}, {0xFF0A, 0xFF0B, lbID}, {0xFF0C, 0xFF0C, lbCL}, {0xFF0D, 0xFF0D, lbID},
    {0xFF0E, 0xFF0E, lbCL}, {0xFF0F, 0xFF19, lbID}, {0xFF1A, 0xFF1B, lbNS}, {0xFF1C, 0xFF1E, lbID},
    {0xFF1F, 0xFF1F, lbEX}, {0xFF20, 0xFF3A, lbID}, {0xFF3B, 0xFF3B, lbOP}, {0xFF3C, 0xFF3C, lbID},
    {0xFF3D, 0xFF3D, lbCL}, {0xFF3E, 0xFF5A, lbID}, {0xFF5B, 0xFF5B, lbOP}, {0xFF5C, 0xFF5C, lbID},
    {0xFF5D, 0xFF5D, lbCL}, {0xFF5E, 0xFF5E, lbID}, {0xFF5F, 0xFF5F, lbOP}, {0xFF60, 0xFF61, lbCL},
    {0xFF62, 0xFF62, lbOP}, {0xFF63, 0xFF64, lbCL}, {0xFF65, 0xFF65, lbNS}, {0xFF67, 0xFF70, lbNS},
    {0xFF9E, 0xFF9F, lbNS}, {0xFFE0, 0xFFE0, lbPO}, {0xFFE1, 0xFFE1, lbPR}, {0xFFE2, 0xFFE4, lbID},
    {0xFFE5, 0xFFE6, lbPR}, {0xFFF9, 0xFFFB, lbCM},
};

// Expands the ranges into a flat array, so that finding a class later takes one index and no
// search. The range {0x0030, 0x0039, lbNU}, for instance, fills ten entries. A unit listed twice
// would keep the class of the later range.
constexpr std::array<std::uint8_t, 0x10000> BuildClassTable() {
  std::array<std::uint8_t, 0x10000> table{};
  // AL has to be written out, because zero is lbOP, whose row in the pair table forbids a break
  // before every class but CM. A unit left at zero would hold on to the text after it.
  for (auto& entry : table) entry = lbAL;
  // The inner counter is 32 bits wide so that it can pass 0xFFFF. A char16_t counter would wrap to
  // 0 and never end for a range whose last unit is 0xFFFF.
  for (const TClassRange& r : kClassRanges)
    for (std::uint32_t c = r.first; c <= r.last; ++c) table[c] = r.cls;
  return table;
}

// One byte a code unit, filled at compile time.
constexpr std::array<std::uint8_t, 0x10000> kClassTable = BuildClassTable();

// Rows: class before a possible break; columns: class after it.
constexpr std::uint8_t kPairTable[ZTLineBreakClassCount][ZTLineBreakClassCount] = {
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1},  // OP
    {0, 2, 1, 1, 2, 2, 2, 2, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // CL
    {2, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},  // QU
    {1, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},  // GL
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // NS
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // EX
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // SY
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // IS
    {1, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 2, 1},  // PR
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // PO
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 2, 1},  // NU
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 2, 1},  // AL
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 2, 1},  // ID
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 1},  // IN
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // HY
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 2, 1},  // BA
    {1, 2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},  // BB
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 2, 2, 1},  // B2
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1},  // ZW
    {0, 2, 1, 1, 1, 2, 2, 2, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 2, 1},  // CM
};

}  // namespace

// No bounds check is needed, as a char16_t cannot reach beyond the 0x10000 entries. U+000A and
// U+000D are not in the ranges and come out as AL.
TZTLineBreakClass GetLineBreakClass(char16_t ch) { return static_cast<TZTLineBreakClass>(kClassTable[ch]); }

// The order of the arguments matters, since the table is not symmetric: CL before OP gives 0, a
// direct break, while OP before CL gives 2, no break. An indirect result leaves it to the caller
// to check for a space between the two characters, as both searches below do for themselves.
TZTLineBreakAction GetLineBreakAction(TZTLineBreakClass before, TZTLineBreakClass after) {
  // A number outside the enum, cast to a class, would index past the table, so it is answered with
  // no break.
  if (before >= ZTLineBreakClassCount || after >= ZTLineBreakClassCount) return lbaProhibited;
  return static_cast<TZTLineBreakAction>(kPairTable[before][after]);
}

// Searches in whole-text offsets and converts the answer back. With Offsets {3, 7, 12} and Origin
// 5, LastIn(1, 6) wants the last offset not above 11, finds 7 and returns 7 - 5 = 2. LastIn(3, 6)
// finds the same 7 but returns -1, because 2 lies before first.
int TZTWordBreaks::LastIn(int first, int last) const {
  // FindPrevLineBreak produces such an empty interval for a text of one character, where it asks
  // for LastIn(1, 0).
  if (first > last) return -1;
  // upper_bound gives the first offset beyond the limit, so the candidate is the one before it.
  // The sum is taken in 64 bits, where Origin plus last cannot overflow.
  const auto end = std::upper_bound(Offsets.begin(), Offsets.end(), std::int64_t{Origin} + last,
                                    [](std::int64_t v, std::int32_t b) { return v < b; });
  // When end is the start of the span, the offsets all lie beyond last or there are none. This is
  // tested first because end - 1 would then point in front of the span.
  if (end == Offsets.begin() || *(end - 1) - std::int64_t{Origin} < first) return -1;
  return static_cast<int>(*(end - 1) - Origin);
}

// Works like LastIn but has no upper limit. With Offsets {3, 7, 12} and Origin 5, FirstFrom(1)
// wants the first offset of 6 or more, finds 7 and returns 2. The answer may lie past the part
// searched; FindFirstLineBreak compares it only with positions inside its text, so such a value,
// like -1, matches nothing.
int TZTWordBreaks::FirstFrom(int first) const {
  const auto it = std::lower_bound(Offsets.begin(), Offsets.end(), std::int64_t{Origin} + first,
                                   [](std::int32_t b, std::int64_t v) { return b < v; });
  return it == Offsets.end() ? -1 : static_cast<int>(*it - Origin);
}

// Tells whether a word boundary falls exactly where two pieces of text meet. The near ends are
// joined and divided as one string, because neither piece alone shows a word that runs across the
// meeting.
bool DictionaryBreakBetween(std::u16string_view before, std::u16string_view after) {
  if (before.empty() || after.empty()) return false;
  // The letters near the meeting decide; a word is far shorter than this.
  constexpr std::size_t kReach = 64;
  // With 100 units in before, the copy starts at 36 and keeps 64. std::min covers a shorter piece,
  // whose size minus 64 would wrap around as an unsigned value.
  std::u16string around(before.substr(before.size() - std::min(before.size(), kReach)));
  // Must be taken before the second piece is appended: the length so far is the offset of the
  // first character of after in the joined string.
  const auto meeting = static_cast<std::int32_t>(around.size());
  around += after.substr(0, kReach);
  const std::vector<std::int32_t> breaks = platform::DictionaryWordBreaks(around);
  // The binary search relies on the breaks being in ascending order. Breaks elsewhere in the
  // joined string do not affect the answer.
  return std::binary_search(breaks.begin(), breaks.end(), meeting);
}

// Walks from index towards the start, keeping in `after` the class of the nearest non-space on the
// right, and stops at the first pair that may be divided. For "ab cd" and index 4, c and d are AL
// and AL, an indirect pair with no space, so they hold together. Between b and c there is a space,
// so the break is allowed and the result is 2, the space itself.
int FindPrevLineBreak(const char16_t* text, int length, int index, bool atEnd, bool skipSpaces,
                      const TZTWordBreaks& words) {
  if (text == nullptr || length <= 0 || index < 0) return -1;
  if (index > length) index = length;
  // The position after the text reads as the terminating U+0000.
  auto at = [text, length](int i) -> char16_t { return i < length ? text[i] : u'\0'; };

  if (!skipSpaces && atEnd && at(index) == kSpace) {
    // Steps over the trailing space, so that the character before it becomes the right side of the
    // first pair. If that character is at index 0, nothing stands before it for a line to end on.
    --index;
    if (index <= 0) return -1;
  }
  if (skipSpaces) {
    // When index equals length, the U+0000 read there is not a space, so the scan stops at once
    // and the index keeps its place.
    int k = index;
    while (k >= 0 && at(k) == kSpace) --k;
    if (k >= 0) index = k;  // only spaces precede: the index stays
  }

  // The dictionary's last break before the character at index.
  const int word = words.LastIn(1, std::min(index, length - 1));
  // At index equal to length this is CM, the class of U+0000, and the CM column is indirect in
  // every row. Without a dictionary break, the end of the text is therefore a break only after a
  // space: "ab " with index 3 gives 2, while "ab" with index 2 gives -1.
  std::uint8_t after = kClassTable[at(index)];
  for (int j = index - 1; j >= 0; --j) {
    // Spaces leave `after` unchanged, so the pair table compares the characters on either side of
    // them.
    if (text[j] == kSpace) continue;
    const std::uint8_t before = kClassTable[text[j]];
    std::uint8_t action = kPairTable[before][after];
    // text[j] is not a space here, so one look at the unit after it tells whether spaces separate
    // the pair.
    if (action == lbaIndirect && at(j + 1) != kSpace) action = lbaProhibited;
    // A dictionary break b lies between b - 1 and b, so it is met when j + 1 equals it, and it
    // overrides even a prohibited pair. Thai letters are AL in the class table and would otherwise
    // hold together.
    if (j + 1 == word) action = lbaDirect;
    if (action != lbaProhibited) {
      // The spaces after the character stay on the line too.
      int k = j;
      while (k + 1 < index && text[k + 1] == kSpace) ++k;
      // k stops short of index, so a space at index itself is not counted as staying on the line.
      return k;
    }
    // The pair holds together, so this character becomes the right side of the next pair.
    after = before;
  }
  return -1;
}

// Passes no dictionary breaks on, so the pair table alone decides for raw text.
int FindFirstLineBreak(std::string_view rawText, char16_t prevChar, bool afterSpace, char16_t& lastChar) {
  // The division rounds down to whole units: 7 bytes leave 6, which are three characters. The
  // decoded string is kept in a local because the view passed on points into it.
  const std::u16string text = RawToUnicode(rawText.substr(0, rawText.size() / 2 * 2));
  return FindFirstLineBreak(std::u16string_view(text), prevChar, afterSpace, lastChar);
}

// Walks forward and tests each non-space against the one before it, with prevChar as the left side
// of the first pair. For "ab cd" without a prevChar, a and b hold together, and c is separated
// from b by a space, so a break is found at 3. Stepping back over the space gives 2, the length of
// "ab".
int FindFirstLineBreak(std::u16string_view text, char16_t prevChar, bool afterSpace, char16_t& lastChar,
                       const TZTWordBreaks& words) {
  const int count = static_cast<int>(text.size());
  if (count == 0) return 0;
  // The dictionary's first break inside the text.
  const int word = words.FirstFrom(1);
  auto at = [text](int i) -> char16_t { return text[static_cast<std::size_t>(i)]; };

  std::uint8_t before;
  int start;
  if (prevChar != 0) {
    // With a known predecessor the first character is tested as well, so a break can be found
    // right in front of the text.
    before = kClassTable[prevChar];
    start = 0;
  } else {
    // Without a predecessor the first unit can only be the left side of a pair, and a space there
    // is read as AL. afterSpace is dropped, so -1 is not returned in this case.
    before = kClassTable[at(0)];
    start = 1;
    afterSpace = false;
  }
  // Stays 0 on the returns inside the loop, which tells two results of 0 apart: a break at the
  // very start leaves 0 here, while text of spaces only sets U+0020.
  lastChar = 0;
  // space describes the gap in front of the current character and is cleared after each non-space.
  // afterSpace keeps its value until the first non-space has been passed.
  bool space = afterSpace;
  for (int j = start; j < count; ++j) {
    const char16_t ch = at(j);
    if (ch == kSpace) {
      space = true;
      continue;
    }
    const std::uint8_t after = kClassTable[ch];
    std::uint8_t action = kPairTable[before][after];
    if (action == lbaIndirect && !space) action = lbaProhibited;
    // word is never 0, so the dictionary cannot put a break in front of the text. That place is
    // decided by the pair of prevChar and the first character.
    if (j == word) action = lbaDirect;
    if (action != lbaProhibited) {
      // No non-space character of this item passed yet: the break lies before the item.
      if (afterSpace) return -1;
      while (j > 0 && at(j - 1) == kSpace) --j;
      // j now stands on the first of the spaces before the break, or on the character after the
      // break when there are none, so it equals the number of characters kept.
      return j;
    }
    afterSpace = false;
    before = after;
    space = false;
  }

  // No break was found, so the end of the text without its trailing spaces is reported: "ab  "
  // gives 2, with b in lastChar.
  for (int j = count - 1; j >= 0; --j) {
    if (at(j) != kSpace) {
      lastChar = at(j);
      return j + 1;
    }
  }
  lastChar = kSpace;
  return 0;
}

}  // namespace zt
