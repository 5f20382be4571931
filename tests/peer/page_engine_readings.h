// A document exported through export_document by every engine that takes pages, and read back
// as outside readers draw it: each page a picture (poppler, librsvg, emf2svg, wmf2svg,
// LibreOffice for the RTF engine, the page images as they are) and, where the format carries
// text, its words. A reader that is missing or fails fails the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/svg_text_elements.h"
#include "tests/peer/tool_runner.h"

namespace peer {

using Files = std::vector<std::string>;

struct TReading {
  Files pictures;                  // the pages drawn, in order (a TIFF file holds them all)
  std::vector<std::string> texts;  // each page's text, where the format carries text
};

inline std::string RunReader(const std::vector<std::string>& args) {
  const ToolResult r = RunTool(args);
  EXPECT_TRUE(r.started) << args[0] << " is missing; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors << r.output;
  return r.output;
}

inline std::string FileStem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

inline TReading ReadPdfPages(const std::string& pdf, const TempDir& dir) {
  TReading reading;
  RunReader({"/usr/bin/pdftoppm", "-r", "96", "-png", pdf, dir.File(FileStem(pdf))});
  const int pages = PdfPages(pdf);
  for (int page = 1; page <= pages; ++page) {
    // pdftoppm pads the numbers to the width of the last one.
    std::string number = std::to_string(page);
    number.insert(0, std::to_string(pages).size() - number.size(), '0');
    reading.pictures.push_back(dir.File(FileStem(pdf) + "-" + number + ".png"));
    reading.texts.push_back(PageText(pdf, page));
  }
  return reading;
}

inline TReading ReadPdfEngine(const Files& files, const TempDir& dir) { return ReadPdfPages(files[0], dir); }

// LibreOffice's PDF of an RTF file (LibreOffice lays the positioned frames out).
inline TReading ReadRtfThroughLibreOffice(const Files& files, const TempDir& dir) {
  RunReader({FindTool("soffice"), "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
             "--convert-to", "pdf", "--outdir", dir.File("lo"), files[0]});
  return ReadPdfPages(dir.File("lo/" + FileStem(files[0]) + ".pdf"), dir);
}

inline std::string SvgDrawn(const std::string& svg, const TempDir& dir) {
  const std::string png = dir.File(FileStem(svg) + "-drawn.png");
  RunReader({"rsvg-convert", "-b", "white", "-o", png, svg});
  return png;
}

inline TReading ReadSvgPages(const Files& files, const TempDir& dir) {
  TReading reading;
  for (const std::string& svg : files) {
    reading.pictures.push_back(SvgDrawn(svg, dir));
    reading.texts.push_back(SvgTextElements(ReadWholeFile(svg)));
  }
  return reading;
}

// emf2svg and wmf2svg write the metafile as SVG, which librsvg draws.
inline TReading ReadEmfPages(const Files& files, const TempDir& dir) {
  Files svgs;
  for (const std::string& emf : files) {
    svgs.push_back(dir.File(FileStem(emf) + ".svg"));
    RunReader({"emf2svg-conv", "-i", emf, "-o", svgs.back()});
  }
  return ReadSvgPages(svgs, dir);
}

// LibreOffice draws each metafile page as a PNG picture (emf2svg leaves raster operations out:
// a picture drawn as a mask pair, ANDed then ORed, comes out opaque there).
inline TReading ReadMetafilesThroughLibreOffice(const Files& files, const TempDir& dir) {
  std::vector<std::string> command{FindTool("soffice"), "--headless", "--norestore",
                                   "-env:UserInstallation=file://" + dir.File("profile"), "--convert-to", "png",
                                   "--outdir", dir.File("lo")};
  command.insert(command.end(), files.begin(), files.end());
  RunReader(command);
  TReading reading;
  for (const std::string& metafile : files) reading.pictures.push_back(dir.File("lo/" + FileStem(metafile) + ".png"));
  return reading;
}

inline TReading ReadWmfPages(const Files& files, const TempDir& dir) {
  Files svgs;
  for (const std::string& wmf : files) {
    svgs.push_back(dir.File(FileStem(wmf) + ".svg"));
    RunReader({"wmf2svg", "-o", svgs.back(), wmf});
    // wmf2svg links its bitmaps with xlink:href without declaring the prefix.
    std::string svg = ReadWholeFile(svgs.back());
    if (const std::size_t at = svg.find("<svg"); at != std::string::npos && svg.find("xmlns:xlink") == std::string::npos) {
      svg.insert(at + 4, " xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
      WriteWholeFile(svgs.back(), svg);
    }
  }
  return ReadSvgPages(svgs, dir);
}

inline TReading ReadPagePictures(const Files& files, const TempDir&) { return {files, {}}; }

// The start of a Python script that reads the picture sys.argv[1] frame by frame (a TIFF holds
// every page): at each frame `image`, its channels `r`, `g`, `b` and the masks `red` and `blue`
// (255 where the pixel is that colour, unmixed). The script goes on indented by two spaces.
inline const std::string kFrameColoursPython =
    "import sys\n"
    "from PIL import Image, ImageChops\n"
    "def mask(high, low1, low2):\n"
    "  m = ImageChops.multiply(high.point(lambda v: 255 if v > 200 else 0), low1.point(lambda v: 255 if v < 80 else 0))\n"
    "  return ImageChops.multiply(m, low2.point(lambda v: 255 if v < 80 else 0))\n"
    "image = Image.open(sys.argv[1])\n"
    "for frame in range(getattr(image, 'n_frames', 1)):\n"
    "  image.seek(frame)\n"
    "  r, g, b = image.convert('RGB').split()\n"
    "  red, blue = mask(r, g, b), mask(b, r, g)\n";

struct TPageEngine {
  const char* name;
  int filter;  // its place in the save filter, from 1
  const char* extension;
  std::function<TReading(const Files&, const TempDir&)> read;
  bool carriesText;
};

// Every engine whose output an outside reader draws as pages.
inline const std::vector<TPageEngine>& PageEngines() {
  static const std::vector<TPageEngine> engines = {
      {"PDF", 1, "pdf", ReadPdfEngine, true},
      {"RTF", 2, "rtf", ReadRtfThroughLibreOffice, true},
      {"SVG", 5, "svg", ReadSvgPages, true},
      {"PNG", 12, "png", ReadPagePictures, false},
      {"TIFF", 13, "tif", ReadPagePictures, false},
      {"BMP", 14, "bmp", ReadPagePictures, false},
      {"JPEG", 15, "jpg", ReadPagePictures, false},
      {"EMF", 16, "emf", ReadEmfPages, true},
      {"WMF", 17, "wmf", ReadWmfPages, true},
      {"GIF", 18, "gif", ReadPagePictures, false},
  };
  return engines;
}

// "report2.png" before "report10.png".
inline bool InPageOrder(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// What export_document wrote for `document` through the save filter's `filter`th engine, in page
// order. A run that fails fails the test.
inline Files ExportPages(const std::string& document, int filter, const std::string& extension, const TempDir& out) {
  const ToolResult run =
      RunTool({ExportDocumentProgram(), "--filter", std::to_string(filter), document, out.File("report." + extension)});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  Files files;
  for (const std::string& name : out.Files())
    if (std::filesystem::path(name).extension() == "." + extension) files.push_back(out.File(name));
  std::sort(files.begin(), files.end(), InPageOrder);
  return files;
}

}  // namespace peer
