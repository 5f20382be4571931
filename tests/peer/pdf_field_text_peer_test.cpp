// Text of every script in the places a PDF keeps it outside the page: form field names, values,
// choice items and tooltips, button scripts, page scripts and launched file names, read back by
// qpdf (plain and encrypted) exactly as the application gave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

// One line per text found, "KEY TEXT": the fields' names, values, items and tooltips from
// qpdf's form report, then every /JS and /F of a script, launch or remote go-to action.
const char* const kTextsScript = R"PY(
import json, subprocess, sys
report = json.loads(subprocess.run(["qpdf", "--json=2", "--json-key=acroform", "--json-key=qpdf", sys.argv[1]],
                                   capture_output=True, check=True).stdout)
# qpdf gives a string that is not UTF-16 as its bytes: those read as PDFDocEncoding.
high = [0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x192, 0x2044, 0x2039, 0x203A, 0x2212, 0x2030, 0x201E,
        0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x141, 0x152, 0x160, 0x178, 0x17D, 0x131,
        0x142, 0x153, 0x161, 0x17E, 0xFFFD, 0x20AC]
def text(s):
    if not isinstance(s, str):
        return str(s)
    if s.startswith("u:"):
        return s[2:]
    if s.startswith("b:"):
        raw = bytes.fromhex(s[2:])
        if raw[:2] == b"\xfe\xff":
            return raw[2:].decode("utf-16-be")
        return "".join(chr(high[b - 0x80]) if 0x80 <= b <= 0xA0 else chr(b) for b in raw)
    return s
for f in report["acroform"]["fields"]:
    print("T %s" % text(f["fullname"]))
    if f["alternativename"] != f["fullname"]:
        print("TU %s" % text(f["alternativename"]))
    if f["value"] not in (None, ""):
        print("V %s" % text(f["value"]))
    for c in f["choices"]:
        print("Opt %s" % text(c))
def walk(value):
    if isinstance(value, dict):
        if value.get("/S") in ("/JavaScript", "/Launch", "/GoToR"):
            for entry in ("/JS", "/F"):
                if entry in value:
                    print("%s %s" % (entry[1:], text(value[entry])))
        for v in value.values():
            walk(v)
    elif isinstance(value, list):
        for v in value:
            walk(v)
for obj in report["qpdf"][1].values():
    walk(obj.get("value"))
)PY";

// The same text twice: as UTF-16 for the engine and as the UTF-8 bytes the script should print.
// The name becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
struct TextCase {
  const char* name;
  const char16_t* text;
  const char* utf8;
};

// Each case strains the string encoding differently. The emoji lies beyond 16 bits and needs a
// surrogate pair in UTF-16; the euro sign has different codes in PDFDocEncoding and the Windows
// code page; parentheses and backslashes delimit and escape PDF literal strings, and the last one
// pairs a backslash with an unbalanced parenthesis.
const TextCase kCases[] = {
    {"Latin", u"Gr\u00FC\u00DFe, Zo\u00EB", "Gr\xC3\xBC\xC3\x9F" "e, Zo\xC3\xAB"},
    {"Cyrillic", u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440",
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80"},
    {"CJK", u"\u65E5\u672C\u8A9E", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
    {"Emoji", u"ok \U0001F44D", "ok \xF0\x9F\x91\x8D"},
    {"Euro", u"5 \u20AC", "5 \xE2\x82\xAC"},
    {"Escapes", u"a (b) \\ c\\)", "a (b) \\ c\\)"},
};

class PdfFieldTextPeer : public ::testing::TestWithParam<TextCase> {
 protected:
  void SetUp() override {
    if (peer::FindTool("qpdf").empty()) GTEST_SKIP() << "qpdf is not installed";
    engine.SetBackgroundColor(platform::clNone);
  }

  FixedClock clock;
  TestExPDFEngine engine;
  peer::TempDir folder;
};

TEST_P(PdfFieldTextPeer, QpdfReadsEveryTextAsGiven) {
  const UnicodeString text = GetParam().text;
  const std::string utf8 = GetParam().utf8;
  // Takes the pointer by its concrete type and returns it, so callers can still set members of the
  // particular field. The text is appended to the name, which tests the name itself, while the
  // prefix keeps the four names distinct.
  const auto field = [&](auto made, double top, const UnicodeString& name) {
    made->Rect = {96, top, 288, top + 24};
    made->FieldName = name + text;
    made->Font.SetName("Arial");
    made->Font.SetSize(12);
    return made;
  };
  // Runs once for each file and builds new fields every time, since AddFormItem takes them over by
  // move.
  const auto draw = [&](TestExPDFEngine& e) {
    e.SetReferencePoint(rpPage);
    auto edit = field(std::make_unique<ToxPDFTextField>(), 96, u"edit ");
    edit->Value = text;
    e.AddFormItem(std::move(edit));
    auto combo = field(std::make_unique<ToxPDFComboBox>(), 144, u"combo ");
    combo->Items = {text, u"other"};
    combo->ItemIndex = 0;
    e.AddFormItem(std::move(combo));
    auto list = field(std::make_unique<ToxPDFListBox>(), 192, u"list ");
    list->Items = {text};
    e.AddFormItem(std::move(list));
    auto button = field(std::make_unique<ToxPDFPushButton>(), 240, u"button ");
    // The script prints a tooltip only where it differs from the field's full name, so just this
    // button yields a TU line.
    button->AltFeildName = u"tip " + text;
    button->Caption = text;
    button->ButtonAction = baJavaScript;
    button->Script = u"app.alert('" + text + u"');";
    e.AddFormItem(std::move(button));
    e.DocEventJSAction().BeforePrint = u"// doc " + text;
    // One page event carries two actions, which gives the F line for the file name and a JS line
    // for the script.
    e.AddPageEventAction(MakePageEvent(1, MakeAction<ToxLaunchAction>([&](auto& a) { a.FileName = text + u".txt"; }),
                                       MakeAction<ToxJavaScriptAction>([&](auto& a) { a.Script = u"// " + text; })));
  };
  // Repeated lines count: V stands here three times, for the edit, the combo box and the list,
  // whose value is expected although draw sets no index for it. The button's caption has no line
  // because the script does not print captions.
  const std::vector<std::string> expected = {
      "T edit " + utf8,   "V " + utf8,         "T combo " + utf8,          "V " + utf8,
      "Opt " + utf8,      "Opt other",         "T list " + utf8,           "V " + utf8,
      "Opt " + utf8,      "T button " + utf8,  "TU tip " + utf8,           "JS app.alert('" + utf8 + "');",
      "F " + utf8 + ".txt", "JS // " + utf8,      "JS // doc " + utf8,
  };
  // The plain file must come first: the engine keeps its encryption settings, and nothing switches
  // them off again.
  for (const bool encrypted : {false, true}) {
    if (encrypted) {
      engine.Encryption().Enabled = true;
      engine.Encryption().Level = el128bit;
      // With just an owner password set, the file should open without one, so neither the check
      // nor the script passes a password.
      engine.Encryption().OwnerPassword = "owner-key";
    }
    const std::string path = folder.File(encrypted ? "texts-encrypted.pdf" : "texts.pdf");
    peer::WriteWholeFile(path, engine.Write(draw));
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", path});
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
    std::vector<std::string> lines;
    const std::string out = peer::Python(kTextsScript, path);
    // Keeps lines that end in a newline, as each print of the script does; the empty rest after
    // the last one is dropped.
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(out.substr(start, end - start));
    // The script meets the actions in the order of the file's objects, which is no part of the
    // test, so both lists are sorted. Sorting keeps duplicates, so a lost value still shows.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(lines, sorted) << (encrypted ? "encrypted" : "plain");
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PdfFieldTextPeer, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ox_pdf_test
