// The TIFF engine: one multi-page file or a file per page, the ".tif" names, the layout and
// compression tag of each setting, the user stream and failures of the encoder.
#include "export/formats/graphics/tiff_engine.h"
#include "tests/export/formats/graphics_fixture.h"

namespace ox_test {
namespace {

// One image file directory: the tags the engine's settings decide.
struct TiffPage {
  std::uint32_t width = 0, height = 0, compression = 0, bits = 0, samples = 0, photometric = 0;
};

std::uint32_t LittleEndian16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes.at(at)) | (std::uint32_t{static_cast<std::uint8_t>(bytes.at(at + 1))} << 8);
}

// The directories of a little-endian TIFF, in file order.
std::vector<TiffPage> ReadTiffPages(const std::string& bytes) {
  std::vector<TiffPage> pages;
  if (bytes.substr(0, 4) != std::string("II*\0", 4)) {
    ADD_FAILURE() << "not a little-endian TIFF";
    return pages;
  }
  std::size_t at = LittleEndian32(bytes, 4);
  while (at != 0 && pages.size() < 100) {
    const std::uint32_t count = LittleEndian16(bytes, at);
    TiffPage page;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t entry = at + 2 + 12 * std::size_t{i};
      const std::uint32_t tag = LittleEndian16(bytes, entry), type = LittleEndian16(bytes, entry + 2);
      // Several 16-bit values (bits per sample of RGB) lie elsewhere: the first is taken.
      const bool inline16 = type == 3 && LittleEndian32(bytes, entry + 4) <= 2;
      const std::uint32_t value = inline16   ? LittleEndian16(bytes, entry + 8)
                                  : type == 3 ? LittleEndian16(bytes, LittleEndian32(bytes, entry + 8))
                                              : LittleEndian32(bytes, entry + 8);
      switch (tag) {
        case 256: page.width = value; break;
        case 257: page.height = value; break;
        case 258: page.bits = value; break;
        case 259: page.compression = value; break;
        case 262: page.photometric = value; break;
        case 277: page.samples = value; break;
      }
    }
    pages.push_back(page);
    at = LittleEndian32(bytes, at + 2 + 12 * std::size_t{count});
  }
  return pages;
}

class TiffEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareEngine(engine);
    engine.SetFileName(folder.File("doc"));
    RecordOutputFiles(engine, files);
  }

  void Run(Integer pages) {
    engine.BeginDoc();
    for (Integer page = 1; page <= pages; ++page) {
      if (page > 1) engine.NewPage();
      engine.Line(10, 10, 100, 10 * page);
    }
    engine.EndDoc();
  }

  zt_test::TempDir folder;
  ToxTIFFEngine engine;
  std::vector<std::string> files;
};

TEST_F(TiffEngine, MultiPageWritesOneFileWithADirectoryPerPage) {
  std::vector<Integer> asked;
  engine.OnNeedFileName = [&](platform::TObject*, std::string&, Integer page) { asked.push_back(page); };
  Run(3);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_EQ(files, std::vector<std::string>{folder.File("doc.tif")});
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"doc.tif"});
  EXPECT_EQ(asked, std::vector<Integer>{1});
  const std::vector<TiffPage> pages = ReadTiffPages(ReadFile(folder.File("doc.tif")));
  ASSERT_EQ(pages.size(), 3u);
  for (const TiffPage& page : pages) {
    EXPECT_EQ(page.width, 250u);
    EXPECT_EQ(page.height, 120u);
    EXPECT_EQ(page.compression, 5u);  // LZW ("Zip" in the dialog) at creation
  }
}

TEST_F(TiffEngine, SinglePagesWriteAFileEachEndingInTif) {
  engine.SetMultiPage(false);
  engine.SetFileExtension("tiff");
  Run(3);
  EXPECT_EQ(files, (std::vector<std::string>{folder.File("doc1.tif"), folder.File("doc2.tif"), folder.File("doc3.tif")}));
  for (const std::string& file : files) EXPECT_EQ(ReadTiffPages(ReadFile(file)).size(), 1u) << file;
}

TEST_F(TiffEngine, EachCompressionIsWrittenAsItsNameSays) {
  struct Case {
    ToxTIFFCompressionType type;
    bool grayscale;
    std::string_view name;
    std::uint32_t tag, bits, samples, photometric;
  };
  const Case cases[] = {
      // ctLZW ("Zip" in the dialog) writes LZW, ctRLE ("Pack Bits") PackBits.
      {ctNone, false, "None", 1, 8, 3, 2},       {ctLZW, false, "Zip", 5, 8, 3, 2},
      {ctRLE, false, "Pack Bits", 32773, 1, 1, 0}, {ctCCITT3, false, "CCITT3", 3, 1, 1, 0},
      {ctCCITT4, false, "CCITT4", 4, 1, 1, 0},
      // Grayscale makes colour pages grey; bitonal pages stay bitonal.
      {ctNone, true, "None", 1, 8, 1, 1},        {ctLZW, true, "Zip", 5, 8, 1, 1},
      {ctRLE, true, "Pack Bits", 32773, 1, 1, 0}, {ctCCITT4, true, "CCITT4", 4, 1, 1, 0},
  };
  for (const Case& c : cases) {
    zt_test::TempDir dir;
    ToxTIFFEngine tiff;
    PrepareEngine(tiff);
    tiff.SetFileName(dir.File("doc"));
    tiff.SetCompressionType(c.type);
    tiff.SetGrayscale(c.grayscale);
    tiff.BeginDoc();
    tiff.EndDoc();
    EXPECT_EQ(TIFFCompressionNames[c.type], c.name);
    const std::vector<TiffPage> pages = ReadTiffPages(ReadFile(dir.File("doc.tif")));
    ASSERT_EQ(pages.size(), 1u) << c.name;
    EXPECT_EQ(pages[0].compression, c.tag) << c.name << " " << c.grayscale;
    EXPECT_EQ(pages[0].bits, c.bits) << c.name << " " << c.grayscale;
    EXPECT_EQ(pages[0].samples, c.samples) << c.name << " " << c.grayscale;
    EXPECT_EQ(pages[0].photometric, c.photometric) << c.name << " " << c.grayscale;
  }
}

TEST_F(TiffEngine, TheUserStreamReceivesTheWholeFile) {
  platform::TMemoryStream stream;
  stream.WriteString("head");
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&stream);
  Run(2);
  EXPECT_EQ(engine.EngineStatus(), esFinished);
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_TRUE(files.empty());
  const std::string bytes(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
  ASSERT_EQ(bytes.substr(0, 4), "head");
  EXPECT_EQ(ReadTiffPages(bytes.substr(4)).size(), 2u);
}

// A user stream that takes nothing.
class TRefusingStream : public platform::TMemoryStream {
 public:
  platform::Int64 Write(const void*, platform::Int64) override { return 0; }
};

TEST_F(TiffEngine, AFailingEncoderIsAFailure) {
  TRefusingStream stream;
  engine.Preferences().SetOutputToUserStream(true);
  engine.SetUserStream(&stream);
  EXPECT_THROW(Run(2), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
}

TEST_F(TiffEngine, AnUnwritableFileLeavesNothing) {
  engine.SetMultiPage(false);
  engine.OnNeedFileName = [&](platform::TObject*, std::string& name, Integer page) {
    if (page == 3) name = folder.File("missing/doc3");
  };
  EXPECT_THROW(Run(3), EFileCreateError);
  EXPECT_EQ(engine.EngineStatus(), esError);
  EXPECT_TRUE(folder.Files().empty());

  ToxTIFFEngine multi;
  PrepareEngine(multi);
  multi.SetFileName(folder.File("missing/doc"));
  multi.BeginDoc();
  EXPECT_THROW(multi.EndDoc(), EFileCreateError);
  EXPECT_TRUE(folder.Files().empty());
}

}  // namespace
}  // namespace ox_test
