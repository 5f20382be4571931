// The generated document of the RTF benchmarks, in the shape word processors write: font, colour,
// style and list tables; headings; styled paragraphs with character runs and Unicode characters;
// bulleted and numbered list items; tables with borders and shading; and, when asked, hex
// pictures.
#pragma once

#include <cstddef>
#include <string>

namespace zt::rtf_bench {

// Builds RTF source by joining fixed fragments with running numbers, so equal arguments give
// identical bytes. The header leaves its outermost brace open; MakeDocument appends whole groups
// after it and writes the closing brace last. The other fragments refer by index to the header's
// font, colour, style and list tables, so renumbering an entry there means changing the fragments
// that use it.
inline std::string Header() {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
         "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
         "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\fnil\\fcharset2 Symbol;}}"
         "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red220\\green220\\blue220;}"
         "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\f0\\fs24 \\snext0 Normal;}"
         "{\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\b\\f1\\fs32 \\sbasedon0 \\snext0 heading 1;}"
         "{\\*\\cs10 \\additive Default Paragraph Font;}}"
         "{\\*\\listtable{\\list\\listtemplateid100\\listsimple{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0"
         "\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\f3\\fi-360\\li720}\\listid1}"
         "{\\list\\listtemplateid200{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1"
         "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid2}}"
         "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
         "{\\listoverride\\listid2\\listoverridecount0\\ls2}}"
         "{\\info{\\title Benchmark}{\\author Reader}}\\paperw11906\\paperh16838\\margl1440\\margr1440\n";
}

inline std::string Paragraph(int n) {
  std::string s = "\\pard\\plain \\s0\\ql\\li0\\ri0\\sa120\\sl276\\slmult1\\f0\\fs24 ";
  s += "Paragraph " + std::to_string(n) + " holds {\\b bold words}, {\\i italic words}, ";
  s += "{\\cf2\\ul coloured and underlined} text, a caf\\'e9 with cr\\'e8me, ";
  // `\'e9` and `\'e8` are single bytes read in the header's code page 1252.
  s += "a quote \\ldblquote like this\\rdblquote , the euro \\u8364\\'80 and more plain text that ";
  s += "fills the line as a word processor would write it.\\par\n";
  return s;
}

inline std::string Heading(int n) {
  return "\\pard\\plain \\s1\\ql\\sb240\\sa60\\keepn\\b\\f1\\fs32 Section " + std::to_string(n) + "\\par\n";
}

inline std::string ListItems(int n) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    // The list alternates between `\ls1` (bullets) and `\ls2` (decimal numbers): group 0 gives 1,
    // 2, 1 and group 1 gives 2, 1, 2.
    s += "{\\listtext\\pard\\plain \\f3 \\'b7\\tab}\\pard\\plain \\fi-360\\li720\\ls" + std::to_string(1 + (n + i) % 2) +
         "\\ilvl0\\f0\\fs24 List item " + std::to_string(i) + " of group " + std::to_string(n) + "\\par\n";
  }
  return s;
}

inline std::string Table(int n) {
  std::string row = "\\trowd\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10";
  for (int c = 1; c <= 3; ++c) {
    row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    // `\cellx` is the cell's right edge in twips, not its width: 3000, 6000, 9000. `\clcbpat4`
    // picks the light grey, as the empty first entry of the colour table is index 0.
    row += "\\clcbpat4\\cellx" + std::to_string(c * 3000);
  }
  std::string s;
  for (int r = 0; r < 3; ++r) {
    // The row definition is repeated for every row.
    s += row + "\n\\pard\\plain \\intbl\\f0\\fs20 ";
    for (int c = 0; c < 3; ++c) s += "Cell " + std::to_string(n) + "." + std::to_string(r) + "." + std::to_string(c) + "\\cell ";
    s += "\\row\n";
  }
  // `\pard` drops `\intbl`, so whatever follows, such as a picture, lies outside the table.
  return s + "\\pard\\plain\n";
}

inline std::string Picture() {
  std::string s = "{\\pict\\macpict\\picw16\\pich16\\picwgoal240\\pichgoal240\n";
  for (int line = 0; line < 8; ++line) {
    // Eight hex digits are 4 bytes, so a line holds 256 bytes and the picture 2048.
    for (int i = 0; i < 64; ++i) s += "89504e47";
    s += "\n";
  }
  return s + "}\\par\n";
}

// Groups of a heading, six paragraphs, three list items and a 3 x 3 table (and a picture every
// fourth group) until the document has `bytes` bytes.
inline std::string MakeDocument(std::size_t bytes, bool pictures) {
  std::string s = Header();
  // The size is tested only between groups, so the result can overshoot `bytes` by up to a group
  // and the brace; a limit within the header's length yields no groups.
  for (int n = 0; s.size() < bytes; ++n) {
    s += Heading(n);
    // Numbering runs on across groups: group 2 holds paragraphs 12 to 17.
    for (int p = 0; p < 6; ++p) s += Paragraph(n * 6 + p);
    s += ListItems(n);
    s += Table(n);
    if (pictures && n % 4 == 0) s += Picture();
  }
  return s + "}";
}

}  // namespace zt::rtf_bench
