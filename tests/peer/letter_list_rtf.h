// The start of an RTF document on Letter paper with 1,800-twip side margins (its text 432 points,
// 8,640 twips, wide on a page of 612) in 12-point Times New Roman, with a decimal list "1." that
// its paragraphs take with \ls1.
#pragma once

#include <string>

namespace peer {

inline const std::string kLetterListHead =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\fs24 ";

}  // namespace peer
