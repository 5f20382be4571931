#include "platform/gdi/font_face.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using font_test::ReadBytes;

const std::string kSans = font_test::kLiberation + "LiberationSans-Regular.ttf";

// A folder of its own for the files of one test, removed afterwards.
class FontFaceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zt_font_face_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::vector<Byte>& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  fs::path dir_;
};

// The face keeps reading its file's bytes after the file is gone from the folder: the bytes
// are the file's own, and glyphs, advances and shaping still work.
TEST_F(FontFaceFiles, KeepsTheFileBytesAfterTheFileIsRemoved) {
  const std::vector<Byte> original = ReadBytes(kSans);
  ASSERT_FALSE(original.empty());
  const std::string path = Write("sans.ttf", original);
  std::shared_ptr<TFontFace> face = TFontFace::Open(path, 0);
  ASSERT_TRUE(face);
  fs::remove(path);
  const std::span<const Byte> bytes = face->FileBytes();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), original.begin(), original.end()));
  const std::uint32_t glyph = face->GlyphIndex(U'W');
  EXPECT_NE(glyph, 0u);
  EXPECT_EQ(face->AdvanceUnits(glyph), 1933);
  EXPECT_EQ(face->FamilyName(), u"Liberation Sans");
  EXPECT_TRUE(face->ShapingFont());
}

// The tables read without opening the face are those the opened face has.
TEST_F(FontFaceFiles, TablesReadAloneMatchTheOpenedFace) {
  for (const std::string& path : {kSans, font_test::kDejaVu + "DejaVuSans.ttf"}) {
    std::shared_ptr<TFontFace> face = TFontFace::Open(path, 0);
    ASSERT_TRUE(face) << path;
    TFontTables tables;
    ASSERT_TRUE(TFontFace::ReadTables(path, 0, tables)) << path;
    EXPECT_EQ(tables.ulCodePageRange[0], face->Tables().ulCodePageRange[0]) << path;
    EXPECT_EQ(tables.unitsPerEm, face->Tables().unitsPerEm) << path;
    EXPECT_EQ(tables.familyName, face->FamilyName()) << path;
    EXPECT_EQ(tables.tables.size(), face->Tables().tables.size()) << path;
  }
}

// Files that are no usable font give no face and no tables, never a crash.
TEST_F(FontFaceFiles, UnusableFilesGiveNoFace) {
  const std::vector<Byte> original = ReadBytes(kSans);
  ASSERT_GT(original.size(), 4096u);
  struct TCase {
    const char* name;
    std::vector<Byte> bytes;
    int index;
    bool tablesUnreadable;  // a cut-off file may still hold whole head/hhea/OS/2 tables
  };
  const TCase cases[] = {
      {"empty.ttf", {}, 0, true},
      {"header_only.ttf", std::vector<Byte>(original.begin(), original.begin() + 12), 0, true},
      {"truncated.ttf", std::vector<Byte>(original.begin(), original.begin() + 4096), 0, false},
      {"text.ttf", std::vector<Byte>(100, 'x'), 0, true},
      {"second_face.ttf", original, 1, true},
      {"negative_face.ttf", original, -1, true},
  };
  for (const TCase& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    TFontTables tables;
    EXPECT_FALSE(TFontFace::Open(path, c.index)) << c.name;
    if (c.tablesUnreadable) {
      EXPECT_FALSE(TFontFace::ReadTables(path, c.index, tables)) << c.name;
    }
  }
  TFontTables tables;
  EXPECT_FALSE(TFontFace::Open((dir_ / "missing.ttf").string(), 0));
  EXPECT_FALSE(TFontFace::ReadTables((dir_ / "missing.ttf").string(), 0, tables));
  EXPECT_FALSE(TFontFace::Open(dir_.string(), 0));
  EXPECT_FALSE(TFontFace::ReadTables(dir_.string(), 0, tables));
}

}  // namespace
}  // namespace platform
