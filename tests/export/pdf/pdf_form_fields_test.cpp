// Form fields: the field objects of each kind, their appearance streams, the radio kids of the
// pages' /Annots and the interactive form dictionary.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

// Text in the dictionaries is expected as a hexadecimal string, so parentheses and backslashes
// need no escaping there; the content streams checked below hold literal strings with escapes
// instead.
std::string H(const std::string& text) { return "<" + BinToHexStr(text) + ">"; }

// The numbers of an array that follows `key` in `text` ("/Fields [6 0 R 9 0 R ]").
std::vector<int> Refs(const std::string& text, const std::string& key) {
  // Reads "6 0 R 9 0 R ]" as 6, then skips to just after " R", then reads 9. A missing key gives
  // an empty list, which the size assertions in the tests then report. The array must be closed by
  // a bracket and hold nothing but references, as the scan does not check for other content.
  std::vector<int> refs;
  std::size_t at = text.find(key);
  if (at == std::string::npos) return refs;
  at += key.size();
  const std::size_t end = text.find(']', at);
  while (at < end) {
    while (at < end && text[at] == ' ') ++at;
    // The blank before the closing bracket ends here; without this check stoi would be handed "]"
    // and throw.
    if (at >= end) break;
    refs.push_back(std::stoi(text.substr(at)));
    // Jumping past " R" keeps the generation number from being taken for another object number.
    at = text.find(" R", at) + 2;
  }
  return refs;
}

// The number after `key` in `text`.
int RefAfter(const std::string& text, const std::string& key) {
  // Only the first occurrence of the key counts, and a number must follow it directly, or stoi
  // throws. For "12 0 R" stoi stops at the blank and gives the object number 12. A missing key
  // gives -1, which is no valid object number.
  const std::size_t at = text.find(key);
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + key.size()));
}

// The caller names the field type, so a generic lambda taking auto& can be passed as the setter.
template <typename Field>
std::unique_ptr<Field> MakeField(ToxRect rect, const std::function<void(Field&)>& set = nullptr) {
  auto field = std::make_unique<Field>();
  field->Rect = rect;
  field->Font.SetName("Arial");
  field->Font.SetSize(8);
  // The setter runs last so that a test can override the Arial 8 set above, as the ones with size
  // 0 or another face do.
  if (set) set(*field);
  return field;
}

class PdfFormFieldsTest : public ::testing::Test {
 protected:
  // Rectangles in the tests are therefore points from the top left of the page, while the file
  // counts from the bottom. On the 792-point page a top of 72 is written as 792 - 72 = 720.
  void SetUp() override {
    engine.SetReferencePoint(rpPage);
    engine.SetMeasurementUnit(muPoints);
  }
  // The form dictionary and the bodies of its fields.
  std::string Form(const PdfFile& file) { return file.Body(file.RefAfter(1, "/AcroForm ")); }
  // The bodies come in the order of the form's /Fields array, and the tests index them on the
  // understanding that this is the order in which the fields were added.
  std::vector<std::string> Fields(const PdfFile& file) {
    std::vector<std::string> bodies;
    for (const int n : Refs(Form(file), "/Fields [")) bodies.push_back(file.Body(n));
    return bodies;
  }
  FixedClock clock;
  TestExPDFEngine engine;
};

// Covers both places a caption goes, the dictionary and the drawn streams, and compares the normal
// with the pressed look. The expected strings are exact down to the blanks, so a change in how the
// writer spaces its operators shows up here too.
TEST_F(PdfFormFieldsTest, PushButtonAppearancesAreBevelledWithTheCaptionCentredAndEscaped) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.AddFormItem(MakeField<ToxPDFPushButton>({72, 72, 172, 92}, [](auto& b) {
      b.Caption = u"Go (now)\\";
      b.DownCaption = u"Down";
      b.ButtonAction = baResetForm;
    }));
    e.AddFormItem(MakeField<ToxPDFPushButton>({72, 172, 172, 192}, [](auto& b) { b.Visible = false; }));
  }));
  const std::vector<std::string> fields = Fields(file);
  ASSERT_EQ(fields.size(), 2u);
  const std::string& button = fields[0];
  // The rectangle is written top first: 720 is 792 - 72 and 700 is 792 - 92. The empty /TU is
  // there although no hint was set.
  EXPECT_NE(button.find("/Rect [ 72.0000 720.0000 172.0000 700.0000 ] /BS << /W 2/S /B >>/TU <> /DA " +
                        H("/F0 8 Tf 0.0000 0.0000 0.0000 rg ") + " /FT /Btn /MK << /BG [ 1.0000 1.0000 1.0000 ]"),
            std::string::npos)
      << button;
  // /H /P asks the viewer for the pushed look, which is what brings the /D appearance into use.
  EXPECT_NE(button.find("/CA " + H("Go (now)\\") + ">> /H /P /AP << /N "), std::string::npos) << button;
  // A field without a name is called after its kind and its position in the form, here Btn0. Flag
  // 65536 is bit 17 of /Ff, which marks a button as a push button.
  EXPECT_NE(button.find("/T " + H("Btn0") + " /A << /S /ResetForm >>/F 4/Ff 65536\r\n"), std::string::npos) << button;

  const std::string normal = file.StreamData(RefAfter(button, "/AP << /N "));
  const std::string down = file.StreamData(RefAfter(button, " /D "));
  // A 100 by 20 point button with an 8-point font: the clip 92 by 12 at 4, 4, the caption at 6.
  EXPECT_EQ(normal.substr(0, 73), "1.0000 1.0000 1.0000 rg 0 0 100.0000 20.0000 re f 0.0000 0.0000 0.0000 RG");
  // The light edge of the bevel (1 g) starts at 2, just inside the border of width 2, and its
  // inner corner is at 4. That leaves 100 - 2 * 4 = 92 by 20 - 2 * 4 = 12 for the caption's clip.
  EXPECT_NE(normal.find(" re s 1 g 2 2 m 2 18.0000 l "), std::string::npos) << normal;
  EXPECT_NE(normal.find(" l 4 4 l f 0.502 g "), std::string::npos) << normal;
  EXPECT_NE(normal.find("q 4 4 92.0000 12.0000 re W n BT /F0 8 Tf 0.0000 0.0000 0.0000 rg  1 0 0 1 "), std::string::npos)
      << normal;
  // The baseline is (20 - 8) / 2 = 6. In this literal string both parentheses and the backslash
  // must be escaped, or the string would end early.
  EXPECT_NE(normal.find(" 6 Tm (Go \\(now\\)\\\\) Tj ET Q"), std::string::npos) << normal;
  // Pressed, the edge that was white is drawn in the grey of the shadow, and the caption moves 2
  // right and 2 down.
  EXPECT_NE(down.find(" re s 0.502 g 2 2 m 2 "), std::string::npos) << down;
  EXPECT_NE(down.find(" re W n 1 0 0 1 2 -2 cm BT /F0"), std::string::npos) << down;
  EXPECT_NE(file.Object(RefAfter(button, "/AP << /N ")).find("/Resources << /ProcSet [ /PDF /Text ] /Font << /F0 "),
            std::string::npos);

  // Not visible: no appearance referenced, yet three written just before the field.
  const std::string& hidden = fields[1];
  EXPECT_EQ(hidden.find("/AP"), std::string::npos) << hidden;
  EXPECT_NE(hidden.find("/H /N /T " + H("Btn1")), std::string::npos) << hidden;
  std::size_t forms = 0;
  // Stepping one past each match makes the next search move on. Two buttons with three appearances
  // each give 6, so the hidden button's are counted as well.
  for (std::size_t at = 0; (at = file.Bytes().find("/Subtype /Form", at)) != std::string::npos; ++at) ++forms;
  EXPECT_EQ(forms, 6u);
}

// The two boxes differ in state, style and name, which shows the default name next to a given one
// and the default mark next to the star.
TEST_F(PdfFormFieldsTest, CheckBoxesDrawAZapfDingbatsMark) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.AddFormItem(MakeField<ToxPDFCheckBox>({72, 72, 84, 84}, [](auto& b) { b.Checked = true; }));
    e.AddFormItem(MakeField<ToxPDFCheckBox>({72, 100, 84, 112}, [](auto& b) { b.CheckStyle = csStar; b.FieldName = u"Agree"; }));
  }));
  const std::vector<std::string> fields = Fields(file);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_NE(fields[0].find("/DA " + H("/ZaDb 8 Tf 0.0000 0.0000 0.0000 rg ") + " /MK << "), std::string::npos) << fields[0];
  // The mark is a character of ZapfDingbats, not a drawn path: "4" for the default style and,
  // further down, "H" for the star.
  EXPECT_NE(fields[0].find("/CA " + H("4") + ">>"), std::string::npos) << fields[0];
  // /V, /DV and /AS must agree, and "Yes" must also be the key of the checked appearance under /N,
  // since a viewer picks the appearance by that name.
  EXPECT_NE(fields[0].find("/T " + H("ChBtn0") + " /V /Yes /DV /Yes /AS /Yes /F 4/Ff 0"), std::string::npos);
  EXPECT_NE(fields[1].find("/T " + H("Agree") + " /V /Off /DV /Off /AS /Off "), std::string::npos);
  const std::string on = file.StreamData(RefAfter(fields[0], "/N << /Yes "));
  const std::string off = file.Object(RefAfter(fields[0], " /Off "));
  // The box is 12 by 12. A border of width 1 is stroked along its centre line, so the path starts
  // at 0.5 and is 11 long to cover 0 to 12 exactly; the clip inside it is 12 - 2 = 10.
  EXPECT_EQ(on, "1.0000 1.0000 1.0000 rg 0 w 0.6 0.6 10.0000 10.0000 re f 0.0000 0.0000 0.0000 RG 1 w 0.5 0.5 11.0000 "
                "11.0000 re s q 1 1 10.0000 10.0000 re W n BT /ZaDb 8 Tf 0.0000 0.0000 0.0000 rg  1 0 0 1 0.77 1.405 "
                "Tm (4) Tj ET Q");
  EXPECT_EQ(off.find("BT"), std::string::npos);
  // The unchecked look shows no text, so its resources name no font.
  EXPECT_NE(off.find("/Resources << /ProcSet [ /PDF ] >>"), std::string::npos) << off;
  EXPECT_NE(file.StreamData(RefAfter(fields[1], "/N << /Yes ")).find("(H) Tj"), std::string::npos);
  // The form's resources name ZapfDingbats once.
  const std::string form = Form(file);
  const int zapf = RefAfter(form, "/DR << /Font << /ZaDb ");
  EXPECT_NE(file.Body(zapf).find("/BaseFont /ZapfDingbats"), std::string::npos);
  // The inner searches find the first entry after /DR; the outer one starts just behind it and
  // must find no second, although two boxes use the font.
  EXPECT_EQ(form.find("/ZaDb", form.find("/ZaDb ", form.find("/DR")) + 1), std::string::npos) << form;
}

// Three fields in one face at different sizes: the size belongs to each field's /DA and
// appearance, so a single font object serves them all.
TEST_F(PdfFormFieldsTest, TextFieldsShareTheirFontAndShowTheirValue) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 72, 272, 92}, [](auto& f) {
      f.Value = u"Right (1)";
      f.Alignment = platform::taRightJustify;
      // Zero is a limit in its own right and is written as /MaxLen 0. The second field, which
      // leaves the property alone, has no /MaxLen.
      f.MaxLength = 0;
    }));
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 100, 272, 160}, [](auto& f) {
      f.Multiline = true;
      f.Font.SetSize(0);
      f.Value = u"first words then more words that wrap onto a second line of the box and a third one";
      f.Border = false;
    }));
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 200, 272, 220}, [](auto& f) {
      f.Password = true;
      f.Value = u"secret";
    }));
  }));
  const std::vector<std::string> fields = Fields(file);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_NE(fields[0].find("/FT /Tx /Q 2 /V " + H("Right (1)")), std::string::npos) << fields[0];
  EXPECT_NE(fields[0].find("/MaxLen 0 /F 4/Ff 0"), std::string::npos) << fields[0];
  EXPECT_EQ(fields[1].find("/MaxLen"), std::string::npos);
  // 4096 is bit 13 of /Ff, multiline; 8192 below is bit 14, password.
  EXPECT_NE(fields[1].find("/Ff 4096"), std::string::npos);
  EXPECT_NE(fields[2].find("/Ff 8192"), std::string::npos);
  // Right-aligned in /Q, yet the single line is centred.
  const std::string single = file.StreamData(RefAfter(fields[0], "/AP << /N "));
  // The clip leaves out the border of 1 on each side: 200 - 2 = 198 by 20 - 2 = 18.
  EXPECT_NE(single.find("/Tx BMC q 1 1 198.0000 18.0000 re W n BT /F0 8 Tf 0.0000 0.0000 0.0000 rg "), std::string::npos)
      << single;
  const std::size_t td = single.find(" Td (Right \\(1\\)) Tj ET Q EMC");
  ASSERT_NE(td, std::string::npos) << single;
  // The last "rg " before the Td is followed by the x offset. Centred text starts at (200 - w) /
  // 2, so 60 to 90 admits widths of 20 to 80 points; the exact width depends on the font's
  // measures. Right-aligned text of those widths would start at 120 or later.
  const double x0 = std::stod(single.substr(single.rfind("rg ", td) + 3));
  EXPECT_GT(x0, 60);
  EXPECT_LT(x0, 90);
  // Size 0 draws, and stores, 11; lines start at 2.
  const std::string multi = file.StreamData(RefAfter(fields[1], "/AP << /N "));
  EXPECT_NE(multi.find("BT /F0 11 Tf  0.0000 0.0000 0.0000 rg 1 0 0 1 2 "), std::string::npos) << multi;
  // Without a border no stroke colour is set.
  EXPECT_EQ(multi.find(" RG "), std::string::npos) << multi;
  EXPECT_NE(fields[1].find("/DA " + H("/F0 11 Tf 0.0000 0.0000 0.0000 rg ")), std::string::npos);
  // Each shown line ends in Tj, so the letter j counts the lines. This works only while the value
  // itself contains no j.
  EXPECT_GE(std::count(multi.begin(), multi.end(), 'j'), 2) << multi;
  // A password shows as stars.
  const std::string password = file.StreamData(RefAfter(fields[2], "/AP << /N "));
  // One star for each of the six characters; the value must not appear in the drawn stream.
  EXPECT_NE(password.find("(******) Tj"), std::string::npos) << password;
  EXPECT_EQ(password.find("secret"), std::string::npos);
  // One font object, one entry in the form's resources.
  const std::string form = Form(file);
  EXPECT_EQ(form.find("/F0 ", form.find("/F0 ", form.find("/DR")) + 1), std::string::npos) << form;
  EXPECT_NE(form.find("/DA " + H("/F0 12 Tf 0 g") + "/DR"), std::string::npos) << form;
}

// One field of each remaining kind, none with a chosen item, so the defaults for names and shown
// values come out.
TEST_F(PdfFormFieldsTest, ChoiceFieldsNamesAndShownValues) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.AddFormItem(MakeField<ToxPDFSignatureField>({72, 20, 172, 40}, [](auto& f) { f.FieldName = u"Sign (here)"; }));
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 50, 172, 60}));
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 62, 172, 70}));
    // The signature and the two text fields take positions 0 to 2. This field is therefore at 3,
    // and its default name is Combo3: the number counts all fields of the form, not those of one
    // kind.
    e.AddFormItem(MakeField<ToxPDFComboBox>({72, 72, 172, 92}, [](auto& f) {
      f.Items = {u"a", u"b"};
      f.Editable = true;
    }));
    e.AddFormItem(MakeField<ToxPDFListBox>({72, 100, 172, 140}, [](auto& f) {
      f.Font.SetSize(12);
      f.Items = {u"zero", u"one", u"two", u"three", u"four"};
    }));
  }));
  const std::vector<std::string> fields = Fields(file);
  ASSERT_EQ(fields.size(), 5u);
  // A signature field ends after /F 4: it has no /Ff, and its /MK is empty.
  EXPECT_NE(fields[0].find("/FT /Sig /MK <<>> /T " + H("Sign (here)") + " /F 4\r\n"), std::string::npos) << fields[0];
  EXPECT_NE(fields[0].find("/P " + GetObjRef(file.Pages().at(0)) + " "), std::string::npos);
  EXPECT_NE(fields[3].find("/Opt [  " + H("a") + " " + H("b") + " ] /DA " + H("3 14.5 Td /F0 8 Tf 0.0000 0.0000 0.0000 rg ")),
            std::string::npos)
      << fields[3];
  // With no item chosen, the combo box shows "Choice" rather than one of its items. 393216 is
  // 131072 + 262144, the combo and edit flags of /Ff.
  EXPECT_NE(fields[3].find("/T " + H("Combo3") + " /V " + H("Choice") + " /DV " + H("Choice") + " /F 4/Ff 393216"),
            std::string::npos)
      << fields[3];
  EXPECT_NE(file.StreamData(RefAfter(fields[3], "/AP << /N ")).find(" rg  1 0 0 1 4 4.59 Tm (Choice) Tj ET Q EMC"),
            std::string::npos);
  EXPECT_NE(fields[4].find("/BS << /W 1/S /I >>"), std::string::npos) << fields[4];
  // A list box with no item chosen takes its first one as the value, unlike the combo box.
  EXPECT_NE(fields[4].find("/V " + H("zero") + " /DV " + H("zero") + " "), std::string::npos) << fields[4];
  // 40 points high, 12-point items: 0, 1 and 2 fit; item 3 would need 48.
  const std::string list = file.StreamData(RefAfter(fields[4], "/AP << /N "));
  // The bar of the selected item is 100 - 2 * 2 = 96 wide and starts at 40 - 2 - 12 = 26. From 40
  // each Td goes down 12, which puts the baselines at 28, 16 and 4; a fourth would be at -8, below
  // the box. The selected text is white, so the colour has to be set back before the next item.
  EXPECT_NE(list.find(" re W n 0 0 0.502 rg 2 26.0000 96.0000 12 re f BT /F0 12 Tf 0.0000 0.0000 0.0000 rg  1 0 0 1 2 "
                      "40.0000 Tm 1 g 2 -12 Td (zero) Tj 0.0000 0.0000 0.0000 rg 0 -12 Td (one) Tj 0.0000 0.0000 0.0000 "
                      "rg 0 -12 Td (two) Tj  ET Q EMC"),
            std::string::npos)
      << list;
}

// Under subsets page text in Arial is written in a subset of its letters; a field in Arial gets a
// composite font of its own, kept whole, with a width and a character for every glyph its map
// reaches, and its appearances show Latin and Cyrillic alike as glyphs of it.
TEST_F(PdfFormFieldsTest, FieldFontsUnderSubsetsAreWholeCompositeFontsOfTheirOwn) {
  engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.Add(MakeText(u"\u0410\u043D\u043A\u0435\u0442\u0430 (form)", 72, 20));
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 72, 272, 92}, [](auto& f) { f.Value = u"\u041F\u0440\u0438\u0432\u0435\u0442"; }));
    e.AddFormItem(MakeField<ToxPDFComboBox>({72, 100, 272, 120}, [](auto& f) {
      f.Items = {u"one", u"\u0414\u0432\u0430"};
      f.ItemIndex = 0;
    }));
  }));
  const std::vector<std::string> fields = Fields(file);
  ASSERT_EQ(fields.size(), 2u);
  const std::string form = Form(file);
  const std::size_t dr = form.find("/DR << /Font << /F");
  ASSERT_NE(dr, std::string::npos) << form;
  // 18 is the length of the searched text, so the number read is the font's index. It is read from
  // the file because the page text uses a font too, and the field's need not be number 0.
  const int index = std::stoi(form.substr(dr + 18));
  const std::string key = "/F" + std::to_string(index);
  EXPECT_NE(fields[0].find("/DA " + H(key + " 8 Tf 0.0000 0.0000 0.0000 rg ")), std::string::npos) << fields[0];
  EXPECT_NE(fields[1].find("/DA " + H("3 14.5 Td " + key + " 8 Tf 0.0000 0.0000 0.0000 rg ")), std::string::npos);
  // The page's text selects another font: a subset.
  const std::string page = file.PageContent(0);
  // The blank after the key keeps a font such as /F1 from matching /F10.
  EXPECT_EQ(page.find(key + " "), std::string::npos) << page;
  const int fontObj = RefAfter(form, key + " ");
  const std::string type0 = file.Body(fontObj);
  EXPECT_NE(type0.find("/Subtype/Type0/Name" + key + "/BaseFont/Arial/Encoding/Identity-H"), std::string::npos) << type0;
  const std::string descendant = file.Body(RefAfter(type0, "/DescendantFonts ["));
  EXPECT_NE(descendant.find("/BaseFont/Arial/"), std::string::npos) << descendant.substr(0, 200);
  // Each width is written in brackets of its own, as in "3[278]", so counting the opening brackets
  // counts the glyphs.
  EXPECT_GT(std::count(descendant.begin(), descendant.end(), '['), 1000) << "a width for every glyph of the map";
  EXPECT_NE(file.Body(RefAfter(descendant, "/FontDescriptor ")).find("/FontFile2 "), std::string::npos);
  bool taggedSubset = false;
  for (std::size_t at = 0; (at = file.Bytes().find("/BaseFont/", at)) != std::string::npos; ++at)
    taggedSubset = taggedSubset || file.Bytes().compare(at + 16, 7, "+Arial/") == 0;
  EXPECT_TRUE(taggedSubset) << "the page text's font";
  // Both appearances: glyph strings in the field's font only, "one" as well as the Cyrillic.
  for (const std::string& field : fields) {
    const int n = RefAfter(field, "/AP << /N ");
    // The closing brackets right after the reference show that this is the appearance's only font.
    EXPECT_NE(file.Object(n).find("/Font << " + key + " " + GetObjRef(fontObj) + " >>"), std::string::npos) << file.Object(n);
    const std::string content = file.StreamData(n);
    EXPECT_EQ(content.find(") Tj"), std::string::npos) << content;
    // Glyphs are shown as hexadecimal strings, either alone with Tj or inside an array with TJ;
    // the check above rules out literal strings.
    EXPECT_TRUE(content.find("> Tj") != std::string::npos || content.find("] TJ") != std::string::npos) << content;
  }
}

// A field with nothing to show in a face with CFF outlines has a simple font: a Type1 font whose
// program is the OpenType file, its glyphs reached through their names in WinAnsi encoding.
TEST_F(PdfFormFieldsTest, AnEmptyFieldInACffFaceHasASimpleType1Font) {
  // The preference has to be set before Write, which produces the file. The test also needs the
  // URW Bookman face to be installed.
  engine.Preferences().EmbedTrueTypeFonts = etfFull;
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    e.AddFormItem(MakeField<ToxPDFTextField>({72, 72, 272, 92}, [](auto& f) { f.Font.SetName("URW Bookman"); }));
  }));
  const std::string form = Form(file);
  const std::size_t dr = form.find("/DR << /Font << /F");
  ASSERT_NE(dr, std::string::npos) << form;
  const int fontObj = RefAfter(form, "/F" + std::to_string(std::stoi(form.substr(dr + 18))) + " ");
  const std::string font = file.Body(fontObj);
  EXPECT_NE(font.find("/Subtype /Type1/Name /F"), std::string::npos) << font;
  EXPECT_NE(font.find("/BaseFont /URWBookman /Encoding /WinAnsiEncoding"), std::string::npos) << font;
  const std::string descriptor = file.Body(RefAfter(font, "/FontDescriptor "));
  const int program = RefAfter(descriptor, "/FontFile3 ");
  // RefAfter gives -1 if there is no /FontFile3, so the test stops here instead of looking up an
  // object that does not exist.
  ASSERT_GT(program, 0) << descriptor;
  EXPECT_NE(file.Object(program).find("/Subtype/OpenType/Length "), std::string::npos) << file.Object(program);
  // "OTTO" is the signature that opens an OpenType file with CFF outlines.
  EXPECT_EQ(ToxFlateFilter().Decode(file.StreamData(program)).substr(0, 4), "OTTO");
}

// Kids are dropped one by one without disturbing the rest: of three added, the one left of the
// page disappears, and the group's value still names the right one.
TEST_F(PdfFormFieldsTest, RadioKidsAreThePagesWidgets) {
  const PdfFile file(engine.Write([](TestExPDFEngine& e) {
    // Dropped: outside any document's band, and without kids.
    e.AddFormItem(MakeField<ToxPDFRadioGroup>({0, 0, 10, 10}));
    // The index counts the kids as they were added. 2 is "L (x)", although it is only the second
    // kid left in the file.
    auto group = MakeField<ToxPDFRadioGroup>({0, 0, 0, 0}, [](auto& g) { g.ItemIndex = 2; g.FieldName = u"Size"; });
    for (const auto& [left, value] : {std::pair{72.0, u"S"}, {-5.0, u"M"}, {120.0, u"L (x)"}}) {
      auto kid = std::make_unique<ToxPDFFormField>();
      kid->Rect = {left, 72, left + 12, 84};
      kid->Value = value;
      group->AddItem(std::move(kid));
    }
    e.AddFormItem(std::move(group));
  }));
  const std::vector<std::string> fields = Fields(file);
  ASSERT_EQ(fields.size(), 1u);
  const std::string& group = fields[0];
  // A radio value is a name, not a string, so the blank and the parentheses are written as #20,
  // #28 and #29.
  EXPECT_NE(group.find("/DV /L#20#28x#29 /V /L#20#28x#29 /T " + H("Size") + " /DA "), std::string::npos) << group;
  const std::vector<int> kids = Refs(group, "/Kids [");
  ASSERT_EQ(kids.size(), 2u) << group;
  // The same objects in the same order serve as the group's kids and as the page's annotations.
  EXPECT_EQ(Refs(file.Body(file.Pages().at(0)), "/Annots ["), kids);
  // 32768 is bit 16 of /Ff, which marks the button field as a radio group.
  EXPECT_NE(group.find("]/Ff 32768\r\n"), std::string::npos) << group;
  const std::string first = file.Body(kids[0]), second = file.Body(kids[1]);
  EXPECT_NE(first.find("/Rect [72.0000 720.0000 84.0000 708.0000]/Parent "), std::string::npos) << first;
  EXPECT_NE(first.find("/AS /Off/F 4/AP <</N <</S "), std::string::npos) << first;
  // The selected kid's /AS, its key under /N and the group's /V must be the same escaped name, or
  // the viewer would not show it as chosen. The kid for "S" stays at /Off.
  EXPECT_NE(second.find("/AS /L#20#28x#29/F 4/AP <</N <</L#20#28x#29 "), std::string::npos) << second;
  EXPECT_NE(file.StreamData(RefAfter(second, "/N <</L#20#28x#29 ")).find("/ZaDb 8 Tf"), std::string::npos);
}

}  // namespace
}  // namespace ox_pdf_test
