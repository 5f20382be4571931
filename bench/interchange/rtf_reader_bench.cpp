// RTF reading speed: a generated document of about 5 MB in the shape word processors write
// (font, colour, style and list tables; styled paragraphs with character runs and Unicode
// characters; tables with borders and shading; list paragraphs; hex pictures), read with every
// event counted.
#include <benchmark/benchmark.h>

#include <string>

#include "interchange/rtf/rtf_reader.h"
#include "platform/rtl/streams.h"

namespace {

using namespace zt;

std::string Header() {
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

std::string Paragraph(int n) {
  std::string s = "\\pard\\plain \\s0\\ql\\li0\\ri0\\sa120\\sl276\\slmult1\\f0\\fs24 ";
  s += "Paragraph " + std::to_string(n) + " holds {\\b bold words}, {\\i italic words}, ";
  s += "{\\cf2\\ul coloured and underlined} text, a caf\\'e9 with cr\\'e8me, ";
  s += "a quote \\ldblquote like this\\rdblquote , the euro \\u8364\\'80 and more plain text that ";
  s += "fills the line as a word processor would write it.\\par\n";
  return s;
}

std::string Heading(int n) {
  return "\\pard\\plain \\s1\\ql\\sb240\\sa60\\keepn\\b\\f1\\fs32 Section " + std::to_string(n) + "\\par\n";
}

std::string ListItems(int n) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    s += "{\\listtext\\pard\\plain \\f3 \\'b7\\tab}\\pard\\plain \\fi-360\\li720\\ls" + std::to_string(1 + (n + i) % 2) +
         "\\ilvl0\\f0\\fs24 List item " + std::to_string(i) + " of group " + std::to_string(n) + "\\par\n";
  }
  return s;
}

std::string Table(int n) {
  std::string row = "\\trowd\\trgaph108\\trleft-108\\trbrdrt\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10";
  for (int c = 1; c <= 3; ++c) {
    row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
    row += "\\clcbpat4\\cellx" + std::to_string(c * 3000);
  }
  std::string s;
  for (int r = 0; r < 3; ++r) {
    s += row + "\n\\pard\\plain \\intbl\\f0\\fs20 ";
    for (int c = 0; c < 3; ++c) s += "Cell " + std::to_string(n) + "." + std::to_string(r) + "." + std::to_string(c) + "\\cell ";
    s += "\\row\n";
  }
  return s + "\\pard\\plain\n";
}

std::string Picture() {
  std::string s = "{\\pict\\macpict\\picw16\\pich16\\picwgoal240\\pichgoal240\n";
  for (int line = 0; line < 8; ++line) {
    for (int i = 0; i < 64; ++i) s += "89504e47";
    s += "\n";
  }
  return s + "}\\par\n";
}

const std::string& Document() {
  static const std::string doc = [] {
    std::string s = Header();
    for (int n = 0; s.size() < 5 * 1000 * 1000; ++n) {
      s += Heading(n);
      for (int p = 0; p < 6; ++p) s += Paragraph(n * 6 + p);
      s += ListItems(n);
      s += Table(n);
      if (n % 4 == 0) s += Picture();
    }
    return s + "}";
  }();
  return doc;
}

void BM_ReadRTF(benchmark::State& state) {
  const std::string& doc = Document();
  std::size_t events = 0;
  for (auto _ : state) {
    TZTRTFReader reader;
    events = 0;
    reader.OnNewText = [&](TZTRTFReader*, const TZTAnsiString&, TZTRTFPosition) { ++events; };
    reader.OnNewUnicodeText = [&](TZTRTFReader*, const TZTUnicodeString&, TZTRTFPosition) { ++events; };
    reader.OnTable = [&](TZTRTFReader*, TZTRTFTableEventKind, bool&) { ++events; };
    reader.OnNewPicture = [&](TZTRTFReader*, TZTRTFPicture*, std::unique_ptr<platform::TGraphic>&, TZTRTFPosition,
                              const std::string&, bool& inserted) {
      ++events;
      inserted = true;
    };
    reader.OnUpdateMarker = [&](TZTRTFReader*) { ++events; };
    platform::TStringStream stream(doc);
    if (reader.ReadFromStream(stream) != rtf_ec_OK) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(events);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
  state.counters["events"] = static_cast<double>(events);
  state.counters["MB"] = static_cast<double>(doc.size()) / 1e6;
}
BENCHMARK(BM_ReadRTF)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
