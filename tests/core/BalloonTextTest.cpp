/*
 * Tests how FitBalloonText shortens text to kBalloonTextLimit. A list keeps its heading, whole
 * leading names and a closing count line; text without a list is cut and marked with an ellipsis.
 */
#include "core/app/BalloonText.h"

#include <gtest/gtest.h>

#include <string>

namespace mivra {
namespace {

// Builds the heading, then `count` lines of `stem` followed by 1 to `count`, each after a CRLF.
// For example, Names(2, L"x") gives heading, "\r\nx1\r\nx2".
std::wstring Names(int count, std::wstring_view stem) {
    std::wstring text = L"以下文件未添加：";
    for (int i = 1; i <= count; ++i) text += L"\r\n" + std::wstring(stem) + std::to_wstring(i);
    return text;
}

TEST(BalloonText, ALongListShowsItsFirstNamesWholeAndACount) {
    EXPECT_EQ(FitBalloonText(Names(3, L"C:\\a")), Names(3, L"C:\\a")) << "what fits stays as it is";

    const std::wstring fitted = FitBalloonText(Names(40, L"C:\\Users\\me\\Desktop\\程序"));
    EXPECT_LE(fitted.size(), kBalloonTextLimit);
    EXPECT_TRUE(fitted.starts_with(L"以下文件未添加：\r\nC:\\Users\\me\\Desktop\\程序1\r\n")) << fitted;
    EXPECT_TRUE(fitted.ends_with(L"\r\n……共 40 项")) << fitted;
    // Every name shown is whole: the line before the count is a name of the list.
    const std::wstring names = fitted.substr(0, fitted.rfind(L"\r\n……"));
    // The last name shown sits after the final CRLF. Finding it between CRLFs in the full list
    // proves it was not cut partway through.
    const std::wstring last = names.substr(names.rfind(L"\r\n") + 2);
    EXPECT_NE(Names(40, L"C:\\Users\\me\\Desktop\\程序").find(L"\r\n" + last + L"\r\n"), std::wstring::npos) << last;
}

TEST(BalloonText, WhatHasNoListIsCutAndMarked) {
    struct Case {
        std::wstring text;
        std::wstring_view starts;
    };
    // Case one is 300 wide characters with no line break. Case two is the heading followed by a
    // single 400-character name that cannot fit whole.
    for (const Case& c : {Case{std::wstring(300, L'字'), L"字字"},
                          Case{L"以下文件未添加：\r\n" + std::wstring(400, L'x'), L"以下文件未添加：\r\nxxx"}}) {
        const std::wstring fitted = FitBalloonText(c.text);
        EXPECT_LE(fitted.size(), kBalloonTextLimit);
        EXPECT_TRUE(fitted.starts_with(c.starts)) << fitted;
        EXPECT_NE(fitted.find(L'…'), std::wstring::npos);
    }
}

}  // namespace
}  // namespace mivra
