// The note of a word that a soft line break cuts: what it holds reads back, what no note holds
// is none, and it stays said in a recording its metafile is played into.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/word_cut_note.h"

namespace platform {
namespace {

std::string Describe(const std::optional<TWordCutNote>& note) {
  if (!note) return "none";
  return std::string(note->Side == TWordCutNote::wcsEnd ? "end" : "start") + " '" + note->Drawn + "' '" + note->Rest +
         "'" + (note->RestWhole ? "" : "...");
}

TEST(WordCutNote, WhatANoteHoldsReadsBackAndItsLongPartsKeepTheCharactersNextToTheBreak) {
  const std::string longest(WordCutLongestPart, 'a');
  const struct {
    TWordCutNote note;
    const char* read;
  } cases[] = {
      {{TWordCutNote::wcsEnd, "http://a.org/", "index.asp?q=1&r=2", true}, "end 'http://a.org/' 'index.asp?q=1&r=2'"},
      {{TWordCutNote::wcsStart, "index.asp", "http://a.org/", false}, "start 'index.asp' 'http://a.org/'..."},
      {{TWordCutNote::wcsEnd, "", "", false}, "end '' ''..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(WordCutNoteOf(WordCutComment(c.note))), c.read);

  // The end of the text drawn last and the start of its rest; the rest goes on past the note.
  const std::optional<TWordCutNote> end =
      WordCutNoteOf(WordCutComment({TWordCutNote::wcsEnd, "x" + longest, longest + "y", true}));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Drawn, longest);
  EXPECT_EQ(end->Rest, longest);
  EXPECT_FALSE(end->RestWhole);
  const std::optional<TWordCutNote> start =
      WordCutNoteOf(WordCutComment({TWordCutNote::wcsStart, longest + "x", "y" + longest, true}));
  ASSERT_TRUE(start);
  EXPECT_EQ(start->Drawn, longest);
  EXPECT_EQ(start->Rest, longest);
  EXPECT_FALSE(start->RestWhole);
}

TEST(WordCutNote, DataThatAreNoSoundNoteAreNone) {
  const std::vector<Byte> sound = WordCutComment({TWordCutNote::wcsEnd, "ab", "cd", true});
  ASSERT_TRUE(WordCutNoteOf(sound));
  const auto changed = [&sound](std::size_t at, Byte value) {
    std::vector<Byte> data = sound;
    data[at] = value;
    return data;
  };
  std::vector<Byte> longer = sound;
  longer.push_back('e');
  std::vector<Byte> tooLong(10 + 2 * (WordCutLongestPart + 1), 'a');
  std::copy(sound.begin(), sound.begin() + 6, tooLong.begin());
  tooLong[6] = tooLong[8] = static_cast<Byte>((WordCutLongestPart + 1) & 0xFF);
  tooLong[7] = tooLong[9] = static_cast<Byte>((WordCutLongestPart + 1) >> 8);
  const std::vector<std::vector<Byte>> broken = {
      {},
      std::vector<Byte>(sound.begin(), sound.begin() + 9),   // shorter than its header
      std::vector<Byte>(sound.begin(), sound.end() - 1),     // a length past the data
      longer,                                                // bytes past the lengths
      changed(0, 'G'),                                       // another identifier
      changed(4, 2),                                         // no side
      changed(5, 2),                                         // no flag
      changed(10, ' '),                                      // a character no note holds
      changed(13, 0xE9),
      tooLong,                                               // parts longer than a note holds
  };
  for (std::size_t i = 0; i < broken.size(); ++i) EXPECT_FALSE(WordCutNoteOf(broken[i])) << i;
}

// The notes of a recording, in order.
std::vector<std::string> Notes(HDC dc) {
  const HENHMETAFILE handle = CloseEnhMetaFile(dc);
  std::vector<Byte> bytes(GetEnhMetaFileBits(handle, 0, nullptr));
  GetEnhMetaFileBits(handle, static_cast<std::uint32_t>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(handle);
  std::vector<std::string> notes;
  TEmfReader reader(bytes);
  EXPECT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
  reader.ForEachRecord([&notes](const TEmfRecord& r) {
    if (r.type == EMR_GDICOMMENT)
      if (const auto data = EmfCommentData(r)) notes.push_back(Describe(WordCutNoteOf(*data)));
    return true;
  });
  return notes;
}

TEST(WordCutNote, ARecordingKeepsItsNotesAndAPlayedMetafileHandsThemOn) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(GdiComment(dc, WordCutComment({TWordCutNote::wcsEnd, "www.", "a.org", true})));
  EXPECT_TRUE(GdiComment(dc, std::vector<Byte>{'G', 'D', 'I', 'C', 1, 0, 0, 0}));
  const HENHMETAFILE handle = CloseEnhMetaFile(dc);
  std::vector<Byte> bytes(GetEnhMetaFileBits(handle, 0, nullptr));
  GetEnhMetaFileBits(handle, static_cast<std::uint32_t>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(handle);

  HDC copy = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(PlayEnhMetaFileBytes(copy, bytes, TRect{0, 0, 100, 100}));
  EXPECT_EQ(Notes(copy), std::vector<std::string>{"end 'www.' 'a.org'"});
  // Only a recording keeps one.
  HDC screen = GetDC(0);
  EXPECT_FALSE(GdiComment(screen, WordCutComment({})));
  ReleaseDC(0, screen);
  EXPECT_FALSE(GdiComment(nullptr, WordCutComment({})));
}

}  // namespace
}  // namespace platform
