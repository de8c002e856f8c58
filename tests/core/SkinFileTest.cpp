/*
 * Checks the reader of skin files, where a skin is text made of Key=value lines, each ended by a
 * CR. ParseSkinFile turns stored bytes back into that text through a code page before reading it,
 * while ParseSkinText takes the text directly. Either gives a SkinParse holding a Skin or a
 * SkinError. The tests derive every skin from kSkinLines with With, Without and LastLine, join it
 * with Text and store it with FileBytes. They then check colours, whole numbers, pictures, names,
 * missing lines, damaged input, the search background and the check value.
 */
#include "core/skin/SkinFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "IconvCodePage.h"
#include "core/text/Crc32.h"
#include "core/text/TextCoder.h"

namespace mivra {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::pair<std::wstring, std::wstring>>;

// One code page serves every test here, both to store skins and to read them back.
const test::IconvCodePage gbk("CP936");

// A complete skin in the order the keys are read, every colour different so
// that a value read from the wrong line shows.
const Lines kSkinLines = {
    {L"Name=", L"蓝色 Blue"},
    {L"BGColor=", L"10,50,50"},
    {L"FGColor=", L"1,2,3"},
    {L"BDColor=", L"4,5,6"},
    {L"Border=", L"2"},
    {L"TitleBarHeight=", L"28"},
    {L"TabBDColor=", L"7,8,9"},
    {L"TabFGColor=", L"10,11,12"},
    {L"TabFGColor2=", L"13,14,15"},
    {L"ItemFGColor=", L"16,17,18"},
    {L"picItem=", L"R0lGODlhAQA="},
    {L"picSearch=", L"Qk0="},
    {L"picMenu=", L"iVBORw=="},
    {L"picMini=", L"AAABAA=="},
    {L"picQuit=", L"/9j/"},
    {L"picTab=", L"R0lGOA=="},
};

// Returns a copy with the value of every line of key replaced; a key not in the list leaves the
// lines as they were.
Lines With(Lines lines, std::wstring_view key, std::wstring_view value) {
    for (auto& [k, v] : lines)
        if (k == key) v = value;
    return lines;
}

// Returns a copy without any line of key, so the reader finds no such key at all.
Lines Without(Lines lines, std::wstring_view key) {
    std::erase_if(lines, [&](const auto& line) { return line.first == key; });
    return lines;
}

// Moves the line of `key` to the end.
Lines LastLine(Lines lines, std::wstring_view key) {
    // std::rotate keeps the other lines in their order; the callers pass only keys that are in the
    // list.
    auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == key; });
    std::rotate(line, line + 1, lines.end());
    return lines;
}

// Joins each key and value and ends the line with a CR, the only break the reader looks for. With
// finalCr false the last line keeps no CR, so the reader loses it.
std::wstring Text(const Lines& lines, bool finalCr = true) {
    std::wstring text;
    for (const auto& [key, value] : lines) text += key + value + L"\r";
    if (!finalCr) text.pop_back();
    return text;
}

// Narrows each unit of the encoded text to one char, giving the bytes that ParseSkinFile expects.
std::string FileBytes(std::wstring_view skinText) {
    const std::wstring stored = EncodeText(gbk, skinText);
    return std::string(stored.begin(), stored.end());
}

// A parse must carry a skin exactly when its error is None. Every parse in these tests passes
// through here, so the rule is checked for damaged input too.
SkinError ErrorOf(const SkinParse& parse) {
    EXPECT_EQ(parse.skin.has_value(), parse.error == SkinError::None);
    return parse.error;
}

// This is the full chain: text encoded by FileBytes, then decoded and read by ParseSkinFile, must
// give each value from its own line.
TEST(SkinFile, ReadsEveryLineOfAnEncodedSkinFile) {
    const SkinParse parse = ParseSkinFile(gbk, FileBytes(Text(kSkinLines)));
    ASSERT_EQ(ErrorOf(parse), SkinError::None);
    const Skin& skin = *parse.skin;
    EXPECT_EQ(skin.name, L"蓝色 Blue");
    EXPECT_EQ(skin.bgColor, Rgb(10, 50, 50));
    EXPECT_EQ(skin.fgColor, Rgb(1, 2, 3));
    EXPECT_EQ(skin.borderColor, Rgb(4, 5, 6));
    EXPECT_EQ(skin.border, 2);
    EXPECT_EQ(skin.titleBarHeight, 28);
    EXPECT_EQ(skin.tabBorderColor, Rgb(7, 8, 9));
    EXPECT_EQ(skin.tabFgColor, Rgb(10, 11, 12));
    EXPECT_EQ(skin.tabActiveFgColor, Rgb(13, 14, 15));
    EXPECT_EQ(skin.itemFgColor, Rgb(16, 17, 18));
    // Pictures are plain base64 inside the encoded text: their letters keep
    // their case.
    EXPECT_EQ(skin.picItem, (Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0}));
    EXPECT_EQ(skin.picSearch, (Bytes{'B', 'M'}));
    EXPECT_EQ(skin.picMenu, (Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(skin.picMini, (Bytes{0, 0, 1, 0}));
    EXPECT_EQ(skin.picQuit, (Bytes{0xFF, 0xD8, 0xFF}));
    EXPECT_EQ(skin.picTab, (Bytes{'G', 'I', 'F', '8'}));

    // A skin called "Default" is still a skin; the caller removes it after use.
    EXPECT_EQ(ParseSkinText(Text(With(kSkinLines, L"Name=", L"Default"))).skin->name, L"Default");
}

TEST(SkinFile, ColourValues) {
    // A colour is three comma-separated decimal numbers, with blanks allowed around each; the
    // fraction is cut off and anything above 255 is capped. Color keeps red in the low byte, so
    // 10,50,50 is 10 + 256 × 50 + 65536 × 50 = 3289610.
    const std::pair<std::wstring, std::optional<Color>> cases[] = {
        {L"0,0,0", Rgb(0, 0, 0)},
        {L"255,255,255", Color(0xFFFFFF)},
        {L"10,50,50", Color(10 + 256 * 50 + 65536 * 50)},
        {L"12.7,0.2,255.9", Rgb(12, 0, 255)},   // rounded down
        {L"12.,.5,7.000", Rgb(12, 0, 7)},
        {L"300,256,1000", Rgb(255, 255, 255)},  // capped
        {L"99999999999999999999,0,0", Rgb(255, 0, 0)},
        {L" 1 , 2\t,3 ", Rgb(1, 2, 3)},
        {L"+1,-0,-0.0", Rgb(1, 0, 0)},          // zero is not negative
        {L"1,2,3,4", Rgb(1, 2, 3)},             // past the third number nothing is read
        {L"1,2,3,", Rgb(1, 2, 3)},
        {L"1,2,3,x", Rgb(1, 2, 3)},
        {L"", std::nullopt},
        {L"1,2", std::nullopt},
        {L"1,2,", std::nullopt},
        {L"1,,3", std::nullopt},
        {L"-1,0,0", std::nullopt},
        {L"0,-0.5,0", std::nullopt},
        {L"a,0,0", std::nullopt},
        {L"12abc,0,0", std::nullopt},
        {L"1 2,3,4", std::nullopt},
        {L"0x10,0,0", std::nullopt},
        {L"1e2,0,0", std::nullopt},
        {L".,0,0", std::nullopt},
        {L"+-1,0,0", std::nullopt},
        {L"1;2;3", std::nullopt},
        {L"\uff11,2,3", std::nullopt},  // full-width digit
    };
    for (const auto& [value, color] : cases) {
        // ParseColor reads only from the key up to the terminator, a CR here, so the FGColor line
        // after it never leaks into the result.
        EXPECT_EQ(ParseColor(L"BGColor=" + value + L"\rFGColor=1,2,3\r", L"BGColor="), color) << value;
        // Inside a whole skin, a value that ParseColor refuses makes the parse fail with BadColor
        // rather than fall back to a default.
        const SkinParse parse = ParseSkinText(Text(With(kSkinLines, L"BGColor=", value)));
        if (color) {
            ASSERT_EQ(ErrorOf(parse), SkinError::None) << value;
            EXPECT_EQ(parse.skin->bgColor, *color) << value;
        } else {
            EXPECT_EQ(ErrorOf(parse), SkinError::BadColor) << value;
        }
    }
    // The third argument sets the terminator; with no terminator after the numbers, or no such
    // key, there is no colour.
    EXPECT_EQ(ParseColor(L"x=1,2,3;y", L"x=", L";"), Rgb(1, 2, 3));
    EXPECT_EQ(ParseColor(L"x=1,2,3", L"x="), std::nullopt);  // no terminator
    EXPECT_EQ(ParseColor(L"x=1,2,3\r", L"y="), std::nullopt);
}

TEST(SkinFile, EveryColourLineIsChecked) {
    // A value with only two numbers is refused for every one of the seven colour keys.
    for (const auto* key : {L"BGColor=", L"FGColor=", L"BDColor=", L"TabBDColor=", L"TabFGColor=", L"TabFGColor2=",
                            L"ItemFGColor="}) {
        EXPECT_EQ(ErrorOf(ParseSkinText(Text(With(kSkinLines, key, L"1,2")))), SkinError::BadColor) << key;
    }
    // Only these five colour keys are required. FGColor= and BDColor= are left out because,
    // without their own lines, they are found inside TabFGColor= and TabBDColor=, as the next test
    // shows.
    for (const auto* key : {L"BGColor=", L"TabBDColor=", L"TabFGColor=", L"TabFGColor2=", L"ItemFGColor="})
        EXPECT_EQ(ErrorOf(ParseSkinText(Text(Without(kSkinLines, key)))), SkinError::MissingLine) << key;
}

// Keys are found by searching the skin text, so a key can match inside a longer one, and the first
// place it occurs decides which line is read.
TEST(SkinFile, KeysAreFoundAtTheirFirstOccurrence) {
    // FGColor= also ends TabFGColor= and ItemFGColor=; in the usual order it
    // comes first and each colour gets its own line.
    const Skin skin = *ParseSkinText(Text(kSkinLines)).skin;
    EXPECT_EQ(skin.fgColor, Rgb(1, 2, 3));
    EXPECT_EQ(skin.borderColor, Rgb(4, 5, 6));

    // Written after TabFGColor=, FGColor= reads the group bar's colour.
    Lines swapped = kSkinLines;
    // Exchanges FGColor= at index 2 with TabFGColor= at index 7, so TabFGColor= now comes first in
    // the text.
    std::swap(swapped[2], swapped[7]);
    ASSERT_EQ(swapped[2].first, L"TabFGColor=");
    EXPECT_EQ(ParseSkinText(Text(swapped)).skin->fgColor, Rgb(10, 11, 12));

    // Without their own lines, FGColor= and BDColor= read the group bar's.
    EXPECT_EQ(ParseSkinText(Text(Without(kSkinLines, L"FGColor="))).skin->fgColor, Rgb(10, 11, 12));
    EXPECT_EQ(ParseSkinText(Text(Without(kSkinLines, L"BDColor="))).skin->borderColor, Rgb(7, 8, 9));
}

// A line counts only when a CR ends it; Text(..., false) leaves the last line without one, so its
// key is not found.
TEST(SkinFile, LastLineWithoutCarriageReturnIsLost) {
    // picTab may be empty, so losing it is no error.
    const SkinParse lostPicture = ParseSkinText(Text(kSkinLines, false));
    ASSERT_EQ(ErrorOf(lostPicture), SkinError::None);
    EXPECT_TRUE(lostPicture.skin->picTab.empty());
    EXPECT_FALSE(lostPicture.skin->picQuit.empty());

    // Each required line, moved last and left unterminated, is missing; for Name= the name check
    // comes first and gives NoName.
    for (const auto* key : {L"ItemFGColor=", L"BGColor=", L"Border=", L"TitleBarHeight=", L"picItem="})
        EXPECT_EQ(ErrorOf(ParseSkinText(Text(LastLine(kSkinLines, key), false))), SkinError::MissingLine) << key;
    EXPECT_EQ(ErrorOf(ParseSkinText(Text(LastLine(kSkinLines, L"Name="), false))), SkinError::NoName);
}

TEST(SkinFile, ASkinNeedsAName) {
    // An empty name, no Name= line and an empty text all give NoName.
    EXPECT_EQ(ErrorOf(ParseSkinText(Text(With(kSkinLines, L"Name=", L"")))), SkinError::NoName);
    EXPECT_EQ(ErrorOf(ParseSkinText(Text(Without(kSkinLines, L"Name=")))), SkinError::NoName);
    EXPECT_EQ(ErrorOf(ParseSkinText(L"")), SkinError::NoName);
    // The name is checked before anything else.
    EXPECT_EQ(ErrorOf(ParseSkinText(Text(With(With(kSkinLines, L"Name=", L""), L"BGColor=", L"x")))),
              SkinError::NoName);
}

// Whole numbers, kept to sizes a panel can show before any arithmetic.
TEST(SkinFile, BorderAndTitleBarHeightAreWholeNumbers) {
    // A value may carry a sign and blanks around its digits, and a negative number becomes 0, as
    // the case with -3 shows. Anything beyond 2147483647, any other character, or no digit at all
    // gives BadNumber.
    const std::pair<std::wstring, std::optional<int>> cases[] = {
        {L"0", 0},          {L"5", 5},
        {L" -3\t", 0},      {L"+7", 7},
        {L"2147483647", 2147483647},
        {L"", std::nullopt},          {L" ", std::nullopt},
        {L"-", std::nullopt},         {L"5px", std::nullopt},
        {L"1.5", std::nullopt},       {L"x", std::nullopt},
        {L"1 2", std::nullopt},       {L"2147483648", std::nullopt},
        {L"99999999999999999999", std::nullopt},
    };
    for (const auto& [value, number] : cases) {
        for (const auto* key : {L"Border=", L"TitleBarHeight="}) {
            const SkinParse parse = ParseSkinText(Text(With(kSkinLines, key, value)));
            if (!number) {
                EXPECT_EQ(ErrorOf(parse), SkinError::BadNumber) << key << value;
                continue;
            }
            ASSERT_EQ(ErrorOf(parse), SkinError::None) << key << value;
            const bool border = std::wstring_view(key) == L"Border=";
            // A number that fits is then capped at kMostSkinBorder or kMostTitleBarHeight,
            // whichever belongs to the key.
            EXPECT_EQ(border ? parse.skin->border : parse.skin->titleBarHeight,
                      std::min(*number, border ? kMostSkinBorder : kMostTitleBarHeight))
                << key << value;
        }
    }
}

TEST(SkinFile, OnlyTheItemPictureIsRequired) {
    // An empty value, a lone "=", a single letter, or "=" in front of the picture text all leave
    // no item picture. Removing the line instead gives a different error, MissingLine.
    for (const auto* value : {L"", L"=", L"Q", L"=R0lGOA=="})
        EXPECT_EQ(ErrorOf(ParseSkinText(Text(With(kSkinLines, L"picItem=", value)))), SkinError::NoItemPicture)
            << value;
    EXPECT_EQ(ErrorOf(ParseSkinText(Text(Without(kSkinLines, L"picItem=")))), SkinError::MissingLine);

    // The other five pictures may be empty or have no line at all, and the skin still loads with
    // empty byte vectors.
    Lines bare = kSkinLines;
    for (const auto* key : {L"picSearch=", L"picMenu=", L"picMini="}) bare = With(bare, key, L"");
    for (const auto* key : {L"picQuit=", L"picTab="}) bare = Without(bare, key);
    const SkinParse parse = ParseSkinText(Text(bare));
    ASSERT_EQ(ErrorOf(parse), SkinError::None);
    EXPECT_TRUE(parse.skin->picSearch.empty() && parse.skin->picMenu.empty() && parse.skin->picMini.empty() &&
                parse.skin->picQuit.empty() && parse.skin->picTab.empty());
}

TEST(SkinFile, SearchBackgroundIsOneIntegerSubtraction) {
    // Borrows run across the channels: 10,50,50 gives 246,29,30.
    EXPECT_EQ(SearchBackground(Rgb(10, 50, 50)), Rgb(246, 29, 30));
    EXPECT_EQ(SearchBackground(Rgb(255, 255, 255)), Rgb(235, 235, 235));
    // Rgb(20, 20, 20) is exactly the amount subtracted, so it gives 0. A smaller packed value,
    // such as 19,20,20 or 255,255,0 whose top channel is under 20, also gives 0 rather than
    // wrapping around.
    EXPECT_EQ(SearchBackground(Rgb(20, 20, 20)), 0u);
    EXPECT_EQ(SearchBackground(Rgb(19, 20, 20)), 0u);
    EXPECT_EQ(SearchBackground(Rgb(255, 255, 0)), 0u);
    EXPECT_EQ(SearchBackground(0), 0u);
}

// SkinStampText writes the 64-bit stamp in decimal, up to the 20 digits of UINT64_MAX.
// SkinCheckValue is the CRC-32 of that text, here as eight uppercase hex digits.
TEST(SkinFile, CheckValueIsTheCrcOfTheTimeAsDecimalText) {
    EXPECT_EQ(SkinStampText(0), L"0");
    EXPECT_EQ(SkinStampText(133500000000000000ull), L"133500000000000000");
    EXPECT_EQ(SkinStampText(UINT64_MAX), L"18446744073709551615");
    EXPECT_EQ(SkinCheckValue(123456789), L"CBF43926");  // the CRC-32 check value
    const std::uint64_t stamp = 133500000012345678ull;
    // The check value equals CrcText of the stamp's text under the gbk code page, and a stamp one
    // higher gives a different value.
    EXPECT_EQ(SkinCheckValue(stamp), CrcText(gbk, SkinStampText(stamp)));
    EXPECT_NE(SkinCheckValue(stamp), SkinCheckValue(stamp + 1));
}

// These cases expect no particular error; they pass as long as each parse returns and ErrorOf
// finds its skin and error consistent.
TEST(SkinFile, DamagedFilesAreRefusedWithoutHarm) {
    const std::string file = FileBytes(Text(kSkinLines));
    // Every prefix of a valid file is parsed, from empty to one byte short.
    for (size_t n = 0; n < file.size(); ++n) ErrorOf(ParseSkinFile(gbk, file.substr(0, n)));

    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = file;
        // Each round overwrites 1 to 8 random bytes, the count cycling with the round, and the
        // fixed seed 7 repeats the same damage on every run.
        for (int flips = 1 + round % 8; flips > 0; --flips)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        ErrorOf(ParseSkinFile(gbk, damaged));

        // Up to 199 random bytes go through both entry points: as a stored file, and decoded by
        // FromAnsi as text.
        std::string noise(random() % 200, '\0');
        for (char& c : noise) c = static_cast<char>(random());
        ErrorOf(ParseSkinFile(gbk, noise));
        ErrorOf(ParseSkinText(gbk.FromAnsi(noise)));
    }
    // The skin text itself, not encoded, is no skin file.
    EXPECT_NE(ErrorOf(ParseSkinFile(gbk, gbk.ToAnsi(Text(kSkinLines)))), SkinError::None);
}

}  // namespace
}  // namespace mivra
