// Encrypted PDF files checked by outside programs: qpdf reports the handler's revision, key
// length, permission value and rights with the user and the owner password and finds the file
// sound with either; pdftotext gives the page's text with the user password and nothing
// without it; a wrong password is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/pdf/pdf_engine_dlg.h"
#include "tests/export/core/setup_dialog_fixture.h"
#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

// The lines of `text` that start with one of `keys`, in order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::vector<std::string>& keys) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // The text after the last newline counts as a line too: `end` becomes the text's size, so the
    // next `start` lies past it and the loop stops.
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Searching backwards from position 0 can match only there, which makes this a prefix test. A
    // line that starts with two of the keys would be added twice, so the keys must not be prefixes
    // of one another.
    for (const std::string& key : keys)
      if (line.rfind(key, 0) == 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// One engine writes all the files of a test, so its settings carry over from file to file;
// WriteFile therefore hands it the encryption settings anew before each write.
class PdfEncryptionPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests can take qpdf's path for
    // granted.
    if (peer::FindTool("qpdf").empty()) GTEST_SKIP() << "qpdf is not installed";
    engine.SetBackgroundColor(platform::clNone);
  }
  // Writes a one-page file into the test's temporary folder and returns its path. The page text
  // and the title are the strings the pdftotext test looks for, so they must change together with
  // it.
  std::string WriteFile(const std::string& name, const ToxPDFEncryptionSettings& settings) {
    engine.SetEncryption(settings);
    engine.DocInfo().SetTitle(u"Quarterly figures");
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write([](TestPDFEngine& e) {
      e.Add(MakeText(u"Revenue grew by 12 percent", 96, 96));
      e.AddTOCItem(u"Figures", -1, 1, 96);
    }));
    return path;
  }
  peer::ToolResult Qpdf(const std::vector<std::string>& args) {
    std::vector<std::string> command{peer::FindTool("qpdf")};
    command.insert(command.end(), args.begin(), args.end());
    return peer::RunTool(command);
  }
  // Asks for both a clean exit and qpdf's closing message, because qpdf also ends with a nonzero
  // code when it has mere warnings.
  void ExpectSound(const std::string& path, const std::string& password) {
    const peer::ToolResult check = Qpdf({"--check", "--password=" + password, path});
    EXPECT_EQ(check.exitCode, 0) << password << "\n" << check.output << check.errors;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
  }

  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

// Encryption is switched on even with two empty passwords; such a file is still encrypted but
// opens without asking.
ToxPDFEncryptionSettings Settings(ToxPDFEncryptionLevel level, ToxUserPermissions permissions, std::string owner,
                                  std::string user) {
  ToxPDFEncryptionSettings settings;
  settings.Enabled = true;
  settings.Level = level;
  settings.UserPermissions = permissions;
  settings.OwnerPassword = std::move(owner);
  settings.UserPassword = std::move(user);
  return settings;
}

TEST_F(PdfEncryptionPeer, QpdfReadsLevelPermissionsAndPasswords) {
  const ToxUserPermissions none;
  // The permission values follow from the granted bits. At revision 3, no rights give -3904; print
  // adds 4 and copy adds 16, hence -3884. At revision 2 the base is -64, so the same two rights
  // give -44. All rights give -4, with just the two lowest bits clear. Revision 2 has no separate
  // bits for fine printing and accessibility, so there they follow print and copy, while revision
  // 3 reports them as denied unless granted themselves.
  const struct {
    const char* name;
    ToxPDFEncryptionSettings settings;
    std::vector<std::string> report;  // qpdf's lines with the user password
  } cases[] = {
      {"r3-all-both-passwords", Settings(el128bit, kAllUserPermissions, "Boss-Key", "reader"),
       {"R = 3", "P = -4", "User password = reader", "extract for accessibility: allowed",
        "extract for any purpose: allowed", "print low resolution: allowed", "print high resolution: allowed",
        "modify document assembly: allowed", "modify forms: allowed", "modify annotations: allowed",
        "modify other: allowed", "modify anything: allowed"}},
      {"r3-print-copy-user-only", Settings(el128bit, {AllowPrint, AllowCopy}, "", "reader"),
       {"R = 3", "P = -3884", "User password = reader", "extract for accessibility: not allowed",
        "extract for any purpose: allowed", "print low resolution: allowed", "print high resolution: not allowed",
        "modify document assembly: not allowed", "modify forms: not allowed", "modify annotations: not allowed",
        "modify other: not allowed", "modify anything: not allowed"}},
      {"r3-none-owner-only", Settings(el128bit, none, "Boss-Key", ""),
       {"R = 3", "P = -3904", "User password = ", "extract for accessibility: not allowed",
        "extract for any purpose: not allowed", "print low resolution: not allowed",
        "print high resolution: not allowed", "modify document assembly: not allowed", "modify forms: not allowed",
        "modify annotations: not allowed", "modify other: not allowed", "modify anything: not allowed"}},
      {"r2-print-copy-both", Settings(el40bit, {AllowPrint, AllowCopy}, "Boss-Key", "reader"),
       {"R = 2", "P = -44", "User password = reader", "extract for accessibility: allowed",
        "extract for any purpose: allowed", "print low resolution: allowed", "print high resolution: allowed",
        "modify document assembly: not allowed", "modify forms: not allowed", "modify annotations: not allowed",
        "modify other: not allowed", "modify anything: not allowed"}},
      {"r2-all-no-passwords", Settings(el40bit, kAllUserPermissions, "", ""),
       {"R = 2", "P = -4", "User password = ", "extract for accessibility: allowed",
        "extract for any purpose: allowed", "print low resolution: allowed", "print high resolution: allowed",
        "modify document assembly: allowed", "modify forms: allowed", "modify annotations: allowed",
        "modify other: allowed", "modify anything: allowed"}},
  };
  // These prefixes pick the lines to compare and drop the rest of the report. The lines keep
  // qpdf's order, so each case must list its lines in that order, not in the order of the keys.
  const std::vector<std::string> keys{"R = ", "P = ", "User password", "extract", "print", "modify"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(std::string(c.name) + ".pdf", c.settings);
    const std::string user = c.settings.UserPassword;
    const peer::ToolResult asUser = Qpdf({"--show-encryption", "--password=" + user, path});
    EXPECT_EQ(asUser.exitCode, 0) << asUser.errors;
    // The whole list is compared, so an additional, missing or reordered line fails as well as a
    // wrong value.
    EXPECT_EQ(LinesStartingWith(asUser.output, keys), c.report) << asUser.output;
    ExpectSound(path, user);
    // The owner password (the user's when there is none) opens the file as its owner.
    const std::string owner = c.settings.OwnerPassword.empty() ? user : c.settings.OwnerPassword;
    const peer::ToolResult asOwner = Qpdf({"--show-encryption", "--password=" + owner, path});
    EXPECT_EQ(asOwner.exitCode, 0) << asOwner.errors;
    // In the case without any password this is the same command as above with an empty password,
    // and qpdf must still recognise it as the owner's.
    EXPECT_NE(asOwner.output.find("Supplied password is owner password"), std::string::npos) << asOwner.output;
    // Up to revision 3 the file stores the user password encrypted under the owner's, so qpdf can
    // recover and print it. The newline ends the match: without it, an empty user password would
    // also match "User password = reader".
    EXPECT_NE(asOwner.output.find("User password = " + user + "\n"), std::string::npos) << asOwner.output;
    ExpectSound(path, owner);
    // A file with an empty user password opens for everyone, so refusal can be tested only where
    // one is set. Without the option qpdf tries the empty password.
    if (!user.empty()) {
      EXPECT_NE(Qpdf({"--check", "--password=wrong", path}).exitCode, 0) << "a wrong password opened the file";
      EXPECT_NE(Qpdf({"--check", path}).exitCode, 0) << "no password opened the file";
    }
  }
}

TEST_F(PdfEncryptionPeer, PdftotextGivesTheTextWithThePasswordsOnly) {
  const std::string pdftotext = peer::FindTool("pdftotext");
  if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const ToxPDFEncryptionLevel level : {el40bit, el128bit}) {
    // Each level gets its own file name; text128.pdf is read again after the loop.
    const std::string path =
        WriteFile(level == el40bit ? "text40.pdf" : "text128.pdf", Settings(level, kAllUserPermissions, "Boss-Key", "reader"));
    // The final "-" sends the text to standard output, where the runner collects it, instead of to
    // a file beside the PDF.
    const peer::ToolResult asUser = peer::RunTool({pdftotext, "-upw", "reader", path, "-"});
    EXPECT_EQ(asUser.exitCode, 0) << asUser.errors;
    EXPECT_NE(asUser.output.find("Revenue grew by 12 percent"), std::string::npos) << asUser.output;
    const peer::ToolResult asOwner = peer::RunTool({pdftotext, "-opw", "Boss-Key", path, "-"});
    EXPECT_EQ(asOwner.exitCode, 0) << asOwner.errors;
    EXPECT_NE(asOwner.output.find("Revenue grew by 12 percent"), std::string::npos) << asOwner.output;
    const peer::ToolResult without = peer::RunTool({pdftotext, path, "-"});
    EXPECT_NE(without.exitCode, 0);
    // The exit code alone would not show that nothing leaked, so the output is searched as well.
    EXPECT_EQ(without.output.find("Revenue"), std::string::npos);
  }
  // The information dictionary's strings decrypt too: pdfinfo reads the title.
  if (const std::string pdfinfo = peer::FindTool("pdfinfo"); !pdfinfo.empty()) {
    const peer::ToolResult info = peer::RunTool({pdfinfo, "-upw", "reader", folder.File("text128.pdf")});
    EXPECT_NE(info.output.find("Title:           Quarterly figures"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Encrypted:       yes"), std::string::npos) << info.output;
  }
}

// Needs the dialog fixture as its base, so it holds its own engine and folder, and the test looks
// for the tools itself.
class PdfEncryptionDialogPeer : public ox_test::SetupDialogTest {
 protected:
  FixedClock clock;
  TestPDFEngine engine;
  peer::TempDir folder;
};

// What a user types in the setup dialog opens the file in qpdf, typed there as UTF-8 (which qpdf
// turns into the standard's 8-bit encoding), and in poppler, which takes the password's bytes as
// given: passwords with characters of the code page beyond ASCII, at each level the dialog
// offers, with the permissions read back as the boxes were checked.
TEST_F(PdfEncryptionDialogPeer, PasswordsTypedInTheDialogOpenTheFile) {
  const std::string qpdf = peer::FindTool("qpdf"), pdfinfo = peer::FindTool("pdfinfo");
  if (qpdf.empty() || pdfinfo.empty()) GTEST_SKIP() << "qpdf or pdfinfo (poppler-utils) is not installed";
  engine.SetBackgroundColor(platform::clNone);
  for (const ToxPDFEncryptionLevel level : {el40bit, el128bit}) {
    SCOPED_TRACE(level == el40bit ? "40 Bit" : "128 Bit");
    // Nothing here sets the engine's encryption directly: what the file shows must have come
    // through the dialog.
    auto dialog = ShownFor<ToxPDFEngineDlg>(engine);
    Get<platform::TCheckBox>(*dialog, "chkEnableEncryption").SetChecked(true);
    // The enum value serves as the item index, so the combo box must list the levels in the enum's
    // order.
    Get<platform::TComboBox>(*dialog, "cbEncryptionLevel").SetItemIndex(level);
    for (const char* name : {"edOwnerPassword", "edConfirmOwnerPassword"})
      Get<platform::TEdit>(*dialog, name).SetText(u"Stra\u00DFe");
    for (const char* name : {"edUserPassword", "edConfirmUserPassword"})
      Get<platform::TEdit>(*dialog, name).SetText(u"caf\u00E9");
    // The other permission boxes stay as the dialog shows them; the expected print:yes and
    // addNotes:yes rest on their being checked.
    for (const char* name : {"chkCopy", "chkModify"}) Get<platform::TCheckBox>(*dialog, name).SetChecked(false);
    UserClick(Get<platform::TButton>(*dialog, "btnOK"));
    // Stops before a file is written if the dialog did not accept the input, for example because a
    // password and its confirmation differ.
    ASSERT_EQ(dialog->ModalResult(), platform::mrOk);
    const std::string path = folder.File(level == el40bit ? "dialog40.pdf" : "dialog128.pdf");
    peer::WriteWholeFile(path, engine.Write([](TestPDFEngine& e) { e.Add(MakeText(u"Minutes", 96, 96)); }));

    // Byte E9 is the é in the 8-bit code page; poppler gets it raw, not as the UTF-8 pair C3 A9.
    const peer::ToolResult info = peer::RunTool({pdfinfo, "-upw", "caf\xE9", path});
    EXPECT_EQ(info.exitCode, 0) << info.errors;
    EXPECT_NE(info.output.find("Encrypted:       yes (print:yes copy:no change:no addNotes:yes algorithm:RC4)"),
              std::string::npos)
        << info.output;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "e" would become part of \x9F. C3 9F is ß in UTF-8.
    const peer::ToolResult asOwner = peer::RunTool({qpdf, "--show-encryption", "--password=Stra\xC3\x9F" "e", path});
    EXPECT_EQ(asOwner.exitCode, 0) << asOwner.errors;
    EXPECT_NE(asOwner.output.find("Supplied password is owner password"), std::string::npos) << asOwner.output;
    // pdfinfo names RC4 for both levels, so the revision is what tells them apart.
    EXPECT_NE(asOwner.output.find(level == el40bit ? "R = 2" : "R = 3"), std::string::npos) << asOwner.output;
    EXPECT_NE(peer::RunTool({pdfinfo, "-upw", "cafe", path}).exitCode, 0) << "a password without its accent opened the file";
  }
}

}  // namespace
}  // namespace ox_pdf_test
