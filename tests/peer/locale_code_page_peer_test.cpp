// The text and sheet engines write in the system's ANSI code page, which follows the language of
// the user's locale: export_document, run as a user of that locale runs it (LANG set, LC_ALL and
// LC_CTYPE not), writes a Russian or Greek document's letters in that language's code page, and
// the outside programs read them back: iconv decodes the plain-text, SYLK and DIF files, gnumeric
// and LibreOffice open the Excel workbook (whose CODEPAGE record and fonts name the code page).
// Under the C locale the same letters are "?" in Windows-1252, as before.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

// `utf8` as RTF: every character beyond ASCII a \u word with "?" as its 8-bit alternative.
std::string RtfText(const std::string& utf8) {
  std::string rtf;
  for (char16_t c : platform::UTF8ToUTF16(utf8)) {
    if (c < 0x80)
      rtf += static_cast<char>(c);
    else
      rtf += "\\u" + std::to_string(static_cast<int>(c)) + "?";
  }
  return rtf;
}

struct LocaleCase {
  const char* locale;   // LANG of the run
  const char* word;     // UTF-8, a word in the language of the locale
  const char* charset;  // iconv's name of the code page the files must be in
};

const LocaleCase kLocales[] = {
    {"ru_RU.UTF-8", "Привет", "CP1251"},
    {"el_GR.UTF-8", "Καλημέρα", "CP1253"},
};

// The engines of the demo's save filter that write in the system code page, by filter number.
struct SheetFormat {
  int filter;
  const char* extension;  // lower case; the engine's own may differ in case
};
const SheetFormat kText{6, "txt"};
const SheetFormat kExcel{7, "xls"};
const SheetFormat kDif{8, "dif"};
const SheetFormat kSylk{11, "slk"};

class LocaleCodePagePeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
    for (const char* tool : {"iconv", "ssconvert"}) ASSERT_FALSE(peer::FindTool(tool).empty()) << tool << " is missing";
    peer::WriteWholeFile(dir.File("words.rtf"), Document());
  }

  static std::string Document() {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 ";
    for (const LocaleCase& c : kLocales) rtf += RtfText(c.word) + "\\par ";
    return rtf + "}";
  }

  // export_document run with the environment's locale replaced by LANG=`locale`; the file it wrote.
  std::string Export(const std::string& locale, const SheetFormat& format) {
    const std::string base = "out-" + locale + "-" + std::to_string(format.filter);
    const peer::ToolResult run =
        peer::RunTool({"env", "-u", "LC_ALL", "-u", "LC_CTYPE", "LANG=" + locale, peer::ExportDocumentProgram(), "--filter",
                       std::to_string(format.filter), dir.File("words.rtf"), dir.File(base + "." + format.extension)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const std::string& name : dir.Files()) {
      std::string extension = std::filesystem::path(name).extension().string();
      for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (name.starts_with(base) && extension == std::string(".") + format.extension) return dir.File(name);
    }
    ADD_FAILURE() << "export_document wrote no ." << format.extension << " file under " << locale;
    return {};
  }

  // The file's bytes decoded from `charset` to UTF-8 by iconv.
  static std::string Iconv(const std::string& file, const std::string& charset) {
    const peer::ToolResult decoded = peer::RunTool({"iconv", "-f", charset, "-t", "UTF-8", file});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.errors;
    return decoded.output;
  }

  peer::TempDir dir;
};

TEST_F(LocaleCodePagePeer, TextSylkAndDifFilesAreInTheCodePageOfTheLocale) {
  for (const LocaleCase& c : kLocales) {
    for (const SheetFormat& format : {kText, kSylk, kDif}) {
      SCOPED_TRACE(std::string(c.locale) + " ." + format.extension);
      const std::string file = Export(c.locale, format);
      if (file.empty()) continue;
      const std::string text = Iconv(file, c.charset);
      EXPECT_NE(text.find(c.word), std::string::npos) << text.substr(0, 600);
    }
  }
}

TEST_F(LocaleCodePagePeer, UnderTheCLocaleTheLettersAreQuestionMarksInWindows1252) {
  const std::string file = Export("C", kText);
  ASSERT_FALSE(file.empty());
  const std::string text = Iconv(file, "CP1252");
  EXPECT_NE(text.find("??????"), std::string::npos) << text.substr(0, 600);
  EXPECT_EQ(text.find("Привет"), std::string::npos);
}

// ssconvert's CSV (UTF-8) of a workbook.
std::string GnumericCsv(const std::string& file, const peer::TempDir& dir) {
  const std::string csv = dir.File(std::filesystem::path(file).stem().string() + "-gnumeric.csv");
  const peer::ToolResult run = peer::RunTool({"ssconvert", file, csv});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return peer::ReadWholeFile(csv);
}

TEST_F(LocaleCodePagePeer, GnumericAndLibreOfficeReadTheWorkbookInTheLanguageOfTheLocale) {
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.locale);
    const std::string file = Export(c.locale, kExcel);
    if (file.empty()) continue;
    const std::string csv = GnumericCsv(file, dir);
    EXPECT_NE(csv.find(c.word), std::string::npos) << csv;
  }
  const std::string soffice = peer::FindTool("soffice");
  ASSERT_FALSE(soffice.empty()) << "LibreOffice is missing";
  const std::string file = Export(kLocales[0].locale, kExcel);
  ASSERT_FALSE(file.empty());
  // CSV in UTF-8 (76), separated by commas (44), text quoted (34).
  const peer::ToolResult run =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to",
                     "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", dir.File("lo"), file});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string csv = peer::ReadWholeFile(dir.File("lo/" + std::filesystem::path(file).stem().string() + ".csv"));
  EXPECT_NE(csv.find(kLocales[0].word), std::string::npos) << csv;
}

}  // namespace
}  // namespace ox_test
