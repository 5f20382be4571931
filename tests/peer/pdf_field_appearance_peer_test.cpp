// Form fields whose texts lie outside the ANSI code page (Cyrillic, Greek, Chinese), in both font
// modes that leave fonts whole or out (subsets, and no embedding), checked by outside programs:
// pikepdf finds for each field a font in the form's resources, named by its /DA, that is not a
// subset and can encode every character of the field; pdftotext reads the texts back from the
// appearances the file holds and from those poppler builds itself from /V and /DA; pdftoppm shows
// their ink inside the boxes; and a value changed afterwards (as a user typing letters the
// document never showed) is drawn and read back from the same font.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

// "NAME FONT subset=yes|no embedded=yes|no encodes=yes|no" for each field: FONT the /BaseFont
// (subset tag taken off) of the /DR font that the field's /DA names, "-" when /DR lacks it;
// encodes: every character of the field's /V, /Opt and caption maps to a code of that font (the
// reverse of a composite font's ToUnicode map, WinAnsi for a simple font). Fields whose name
// starts with "any" show "*" for the font's name.
const char* const kFieldFontsScript = R"PY(
import re, sys
import pikepdf
pdf = pikepdf.open(sys.argv[1])
form = pdf.Root.AcroForm
fonts = form.DR.Font
def unicode_map(font):
    codes = set()
    data = font.ToUnicode.read_bytes().decode("latin-1")
    for block in re.findall(r"beginbfchar(.*?)endbfchar", data, re.S):
        for code, text in re.findall(r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]*)>", block):
            codes.add(bytes.fromhex(text).decode("utf-16-be"))
    for block in re.findall(r"beginbfrange(.*?)endbfrange", data, re.S):
        for first, last, text in re.findall(r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
            start = int(text, 16)
            for k in range(int(last, 16) - int(first, 16) + 1):
                codes.add(chr(start + k))
    return codes
def encodes(font, text):
    if str(font.Subtype) == "/Type0":
        known = unicode_map(font)
        return all(c in known for c in text)
    try:
        text.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False
for field in form.Fields:
    name = str(field.T)
    key = re.search(r"/(\S+)\s+[\d.]+\s+Tf", str(field.DA)).group(1)
    if "/" + key not in fonts:
        print("%s - subset=- embedded=- encodes=-" % name)
        continue
    font = fonts["/" + key]
    base = str(font.BaseFont)[1:]
    subset = re.match(r"^[A-Z]{6}\+", base) is not None
    if subset:
        base = base[7:]
    descriptor = font.DescendantFonts[0].FontDescriptor if "/DescendantFonts" in font else font.FontDescriptor
    embedded = any(k in descriptor for k in ("/FontFile", "/FontFile2", "/FontFile3"))
    texts = [str(field.get("/V", ""))] + [str(o) for o in field.get("/Opt", [])]
    if "/MK" in field and "/CA" in field.MK:
        texts.append(str(field.MK.CA))
    characters = "".join(texts).replace(" ", "")
    print("%s %s subset=%s embedded=%s encodes=%s" % (name, "*" if name.startswith("any") else base,
          "yes" if subset else "no", "yes" if embedded else "no", "yes" if encodes(font, characters) else "no"))
)PY";

// Writes argv[2] from argv[1] without /NeedAppearances, so that readers show the appearances the
// file holds instead of building their own.
const char* const kOwnAppearancesScript = R"PY(
import sys
import pikepdf
pdf = pikepdf.open(sys.argv[1])
del pdf.Root.AcroForm["/NeedAppearances"]
pdf.save(sys.argv[2])
)PY";

// Writes argv[2] from argv[1] with new values for the text fields named in argv[3..] as
// "name=value" pairs, their appearances dropped: what a viewer keeps after a user typed them.
const char* const kTypedScript = R"PY(
import sys
import pikepdf
pdf = pikepdf.open(sys.argv[1])
values = dict(a.split("=", 1) for a in sys.argv[3:])
for field in pdf.Root.AcroForm.Fields:
    name = str(field.T)
    if name in values:
        field.V = pikepdf.String(values[name])
        del field["/AP"]
pdf.save(sys.argv[2])
)PY";

// Utf-8 texts of the fields, as pdftotext gives them back.
const char* const kRussian = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80";
const char* const kOne = "\xD0\x9E\xD0\xB4\xD0\xB8\xD0\xBD";
const char* const kBeta = "\xCE\x92\xCE\xAE\xCF\x84\xCE\xB1";
const char* const kGamma = "\xCE\x93\xCE\xAC\xCE\xBC\xCE\xBC\xCE\xB1";
const char* const kSend = "\xD0\x9E\xD1\x82\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xB8\xD1\x82\xD1\x8C";
const char* const kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
const char* const kMixedText = "Nr. 5 \xE6\x97\xA5\xE6\x9C\xAC";
// Typed later: letters none of the document's texts has.
const char* const kTypedRussian = "\xD0\xA9\xD1\x83\xD0\xBA\xD0\xB0 \xD1\x91\xD0\xB6";  // Щука ёж
const char* const kTypedChinese = "\xE6\xBC\xA2\xE5\xAD\x97";                          // 漢字

// A box of the page in engine pixels (96 per inch), which pdftoppm -r 96 renders one to one.
struct Box {
  int left, top, right, bottom;
};

const Box kEdit{96, 96, 384, 128}, kCombo{96, 160, 384, 192}, kList{96, 224, 384, 288}, kButton{96, 320, 384, 352},
    kChinese{96, 384, 384, 416}, kMixed{96, 448, 384, 480};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \f");
    const std::size_t last = line.find_last_not_of(" \f");
    if (first != std::string::npos) lines.push_back(line.substr(first, last - first + 1));
  }
  return lines;
}

class PdfFieldAppearancePeer : public ::testing::TestWithParam<ToxTTFontEmbedding> {
 protected:
  void SetUp() override {
    for (const char* tool : {"qpdf", "pdftotext", "pdftoppm"})
      ASSERT_FALSE(peer::FindTool(tool).empty()) << tool << " is not installed (scripts/setup installs it)";
    engine.SetBackgroundColor(platform::clNone);
    engine.Preferences().EmbedTrueTypeFonts = GetParam();
  }

  std::string WriteFields() {
    const auto field = [](auto made, const Box& box, const char16_t* name) {
      made->Rect = {static_cast<double>(box.left), static_cast<double>(box.top), static_cast<double>(box.right),
                    static_cast<double>(box.bottom)};
      made->FieldName = name;
      made->Font.SetName("Arial");
      made->Font.SetSize(12);
      return made;
    };
    const std::string path = folder.File("fields.pdf");
    peer::WriteWholeFile(path, engine.Write([&](TestExPDFEngine& e) {
      // Page text in the fields' font: under subsets its font is a subset of these letters only.
      auto title = MakeText(u"\u0410\u043D\u043A\u0435\u0442\u0430", 96, 40, 14);
      title->Brush.SetStyle(platform::bsClear);
      e.Add(title);
      e.SetReferencePoint(rpPage);
      auto edit = field(std::make_unique<ToxPDFTextField>(), kEdit, u"edit");
      edit->Value = u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440";
      e.AddFormItem(std::move(edit));
      auto combo = field(std::make_unique<ToxPDFComboBox>(), kCombo, u"combo");
      combo->Items = {u"\u041E\u0434\u0438\u043D", u"\u0414\u0432\u0430"};
      combo->ItemIndex = 0;
      e.AddFormItem(std::move(combo));
      auto list = field(std::make_unique<ToxPDFListBox>(), kList, u"list");
      list->Items = {u"\u0392\u03AE\u03C4\u03B1", u"\u0393\u03AC\u03BC\u03BC\u03B1"};
      e.AddFormItem(std::move(list));
      auto button = field(std::make_unique<ToxPDFPushButton>(), kButton, u"button");
      button->Caption = button->DownCaption = button->RolloverCaption =
          u"\u041E\u0442\u043F\u0440\u0430\u0432\u0438\u0442\u044C";
      e.AddFormItem(std::move(button));
      auto chinese = field(std::make_unique<ToxPDFTextField>(), kChinese, u"any chinese");
      chinese->Value = u"\u65E5\u672C\u8A9E";
      e.AddFormItem(std::move(chinese));
      auto mixed = field(std::make_unique<ToxPDFTextField>(), kMixed, u"any mixed");
      mixed->Value = u"Nr. 5 \u65E5\u672C";
      e.AddFormItem(std::move(mixed));
    }));
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
    return path;
  }

  // The page's text lines as pdftotext reads them (annotation appearances included).
  static std::vector<std::string> Text(const std::string& path) {
    const peer::ToolResult result = peer::RunTool({peer::FindTool("pdftotext"), "-enc", "UTF-8", path, "-"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return Lines(result.output);
  }

  // The dark pixels (below half grey) inside each box, rendered at 96 pixels per inch.
  static std::vector<int> Ink(const std::string& path, const std::vector<Box>& boxes) {
    const peer::ToolResult render =
        peer::RunTool({peer::FindTool("pdftoppm"), "-r", "96", "-f", "1", "-l", "1", "-gray", path});
    EXPECT_EQ(render.exitCode, 0) << render.errors;
    const std::string& pgm = render.output;  // "P5 816 1056 255" and one byte per pixel
    const std::size_t data = pgm.find("255\n") + 4;
    std::vector<int> counts;
    for (const Box& box : boxes) {
      int count = 0;
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
          const std::size_t at = data + static_cast<std::size_t>(y) * 816 + static_cast<std::size_t>(x);
          if (at < pgm.size()) count += static_cast<unsigned char>(pgm[at]) < 128;
        }
      counts.push_back(count);
    }
    return counts;
  }

  FixedClock clock;
  TestExPDFEngine engine;
  peer::TempDir folder;
};

// Inside the borders and bevels; the list box below its highlighted first item.
const std::vector<Box> kTextAreas = {{100, 100, 380, 124}, {100, 164, 380, 188}, {100, 244, 380, 284},
                                     {104, 328, 376, 345}, {100, 388, 380, 412}, {100, 452, 380, 476}};

bool Holds(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != std::end(lines);
}

TEST_P(PdfFieldAppearancePeer, FieldFontsAreWholeAndEncodeEveryCharacter) {
  const std::string path = WriteFields();
  const std::vector<std::string> expected = {
      "edit Arial subset=no embedded=yes encodes=yes",   "combo Arial subset=no embedded=yes encodes=yes",
      "list Arial subset=no embedded=yes encodes=yes",   "button Arial subset=no embedded=yes encodes=yes",
      "any chinese * subset=no embedded=yes encodes=yes", "any mixed * subset=no embedded=yes encodes=yes",
  };
  EXPECT_EQ(Lines(peer::Python(kFieldFontsScript, path)), expected);
}

TEST_P(PdfFieldAppearancePeer, AppearancesShowTheTextsAsGiven) {
  const std::string path = WriteFields();
  const std::string own = folder.File("own.pdf");
  peer::RunTool({peer::kPython, "-c", kOwnAppearancesScript, path, own});
  // The file's own appearances, then those poppler builds from /V and /DA (/NeedAppearances).
  for (const std::string& file : {own, path}) {
    const std::vector<std::string> lines = Text(file);
    for (const char* text : {kRussian, kOne, kBeta, kGamma, kSend, kJapanese, kMixedText})
      EXPECT_TRUE(Holds(lines, text)) << text << " in " << file << ":\n" << ::testing::PrintToString(lines);
    const std::vector<int> ink = Ink(file, kTextAreas);
    for (std::size_t k = 0; k < ink.size(); ++k) EXPECT_GT(ink[k], 30) << "field " << k << " of " << file;
  }
}

TEST_P(PdfFieldAppearancePeer, LettersTypedLaterAreDrawn) {
  const std::string path = WriteFields();
  const std::string typed = folder.File("typed.pdf");
  const peer::ToolResult edit = peer::RunTool({peer::kPython, "-c", kTypedScript, path, typed,
                                               std::string("edit=") + kTypedRussian,
                                               std::string("any chinese=") + kTypedChinese});
  ASSERT_EQ(edit.exitCode, 0) << edit.errors;
  const std::vector<std::string> lines = Text(typed);
  EXPECT_TRUE(Holds(lines, kTypedRussian)) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Holds(lines, kTypedChinese)) << ::testing::PrintToString(lines);
  const std::vector<int> ink = Ink(typed, {kTextAreas[0], kTextAreas[4]});
  EXPECT_GT(ink[0], 30);
  EXPECT_GT(ink[1], 30);
}

INSTANTIATE_TEST_SUITE_P(FontModes, PdfFieldAppearancePeer, ::testing::Values(etfSubset, etfNone),
                         [](const auto& info) { return std::string(info.param == etfSubset ? "Subsets" : "NotEmbedded"); });

}  // namespace
}  // namespace ox_pdf_test
